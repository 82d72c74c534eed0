<?php
// Absolute addresses of stored files, under the server's configured public address (serve
// --public-url): never built from what a request claims in its Host header.

declare(strict_types=1);

function public_base(): string
{
    $url = getenv('VELMORA_PUBLIC_URL');
    if ($url === false || $url === '') {
        throw new RuntimeException('VELMORA_PUBLIC_URL is not set');
    }
    return rtrim($url, '/');
}

function foto_url(string $archivo): string
{
    return $archivo === '' ? '' : public_base() . '/uploads/fotos/' . $archivo;
}
