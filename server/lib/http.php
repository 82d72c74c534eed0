<?php
// JSON answers and reading of request fields.

declare(strict_types=1);

function json_out(array|object $data, int $status = 200): never
{
    http_response_code($status);
    header('Content-Type: application/json; charset=utf-8');
    header('Cache-Control: no-store');
    echo json_encode($data, JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES | JSON_INVALID_UTF8_SUBSTITUTE);
    exit;
}

function ok(array $extra = []): never
{
    json_out(['ok' => true] + $extra);
}

function fail(string $error, int $status = 200): never
{
    json_out(['ok' => false, 'error' => $error], $status);
}

function require_method(string $method): void
{
    if ($_SERVER['REQUEST_METHOD'] !== $method) {
        header('Allow: ' . $method);
        fail('Método no permitido', 405);
    }
}

function is_post(): bool
{
    return $_SERVER['REQUEST_METHOD'] === 'POST';
}

// A form field trimmed; arrays and missing fields read as "".
function post_str(string $key): string
{
    $v = $_POST[$key] ?? '';
    return is_string($v) ? trim($v) : '';
}

// A form field exactly as sent (passwords are never trimmed).
function post_raw(string $key): string
{
    $v = $_POST[$key] ?? '';
    return is_string($v) ? $v : '';
}

function get_str(string $key): string
{
    $v = $_GET[$key] ?? '';
    return is_string($v) ? trim($v) : '';
}

// Decimal text to a non-negative integer; anything else is null.
function to_int(string $s): ?int
{
    return ($s !== '' && strlen($s) <= 9 && ctype_digit($s)) ? (int) $s : null;
}

function is_email(string $s): bool
{
    return preg_match('/^[^@\s]+@[^@\s]+\.[^@\s]+$/u', $s) === 1;
}

function is_date(string $s): bool
{
    if (preg_match('/^(\d{4})-(\d{2})-(\d{2})$/', $s, $m) !== 1) {
        return false;
    }
    return checkdate((int) $m[2], (int) $m[3], (int) $m[1]);
}

function is_multipart(): bool
{
    return str_starts_with(strtolower($_SERVER['CONTENT_TYPE'] ?? ''), 'multipart/form-data');
}

function h(string $s): string
{
    return htmlspecialchars($s, ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8');
}
