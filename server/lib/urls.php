<?php
// Absolute addresses of stored files, on the host and port the client used.

declare(strict_types=1);

function public_base(): string
{
    $host = $_SERVER['HTTP_HOST'] ?? '';
    if (preg_match('/^[A-Za-z0-9.\-]+(:\d{1,5})?$|^\[[0-9A-Fa-f:.]+\](:\d{1,5})?$/', $host) !== 1) {
        $host = ($_SERVER['SERVER_NAME'] ?? '127.0.0.1') . ':' . ($_SERVER['SERVER_PORT'] ?? '80');
    }
    return 'http://' . $host;
}

function foto_url(string $archivo): string
{
    return $archivo === '' ? '' : public_base() . '/uploads/fotos/' . $archivo;
}
