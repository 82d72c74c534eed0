<?php
// JSON answers and reading of request fields.

declare(strict_types=1);

// Text stored by older versions may not be UTF-8; it goes out with U+FFFD in place of the bad bytes.
const JSON_SALIDA = JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES | JSON_INVALID_UTF8_SUBSTITUTE;

function json_out(array|object $data, int $status = 200): never
{
    http_response_code($status);
    header('Content-Type: application/json; charset=utf-8');
    header('Cache-Control: no-store');
    echo json_encode($data, JSON_SALIDA);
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

// Answers {"ok": true, $key: [...]} with one element per row, read and written one row at a time.
// The answer is put together in a temporary file, not in memory: however much is stored, the
// worker holds one row, and the answer still carries its Content-Length.
function ok_lista(string $key, PDOStatement $rows, callable $element): never
{
    $out = fopen('php://temp/maxmemory:' . (4 << 20), 'w+b');
    fwrite($out, '{"ok":true,' . json_encode($key) . ':[');
    $separator = '';
    while (($row = $rows->fetch()) !== false) {
        fwrite($out, $separator . json_encode($element($row), JSON_SALIDA));
        $separator = ',';
    }
    fwrite($out, ']}');
    $size = ftell($out);
    rewind($out);
    // The router's buffer would hold the whole answer again.
    while (ob_get_level() > 0) {
        ob_end_clean();
    }
    http_response_code(200);
    header('Content-Type: application/json; charset=utf-8');
    header('Cache-Control: no-store');
    header('Content-Length: ' . $size);
    fpassthru($out);
    fclose($out);
    exit;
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

const REQUEST_TOO_LARGE = 'La solicitud es demasiado grande';

// Whether PHP dropped or cut the form before the script ran: a body over post_max_size leaves
// $_POST and $_FILES empty, and fields past max_input_vars (or nested too deep) are left out.
// Without this the missing token would be reported as a stale one.
function request_too_large(): bool
{
    if (!is_post()) {
        return false;
    }
    $length = (int) ($_SERVER['CONTENT_LENGTH'] ?? 0);
    if ($length > ini_bytes((string) ini_get('post_max_size')) && $_POST === [] && $_FILES === []) {
        return true;
    }
    // PHP reports the cut as a warning at request start-up; the router keeps it before anything else runs.
    $startup = (string) ($GLOBALS['velmora_startup_error']['message'] ?? '');
    return preg_match('/Input variables exceeded|Input variable nesting level exceeded|Multipart body parts limit exceeded|POST Content-Length of/',
        $startup) === 1;
}

// "20M" -> bytes, as php.ini writes sizes.
function ini_bytes(string $value): int
{
    $value = trim($value);
    $n = (int) $value;
    return match (strtoupper(substr($value, -1))) {
        'G' => $n << 30,
        'M' => $n << 20,
        'K' => $n << 10,
        default => $n,
    };
}

// A form field trimmed, "" when missing. A list, text that is not UTF-8 or too long for the field
// is refused naming the field (lib/campos.php).
function post_str(string $key): string
{
    return campo_leido($_POST, $key);
}

// A form field exactly as sent (passwords are never trimmed), checked the same way.
function post_raw(string $key): string
{
    return campo_leido($_POST, $key, raw: true);
}

function get_str(string $key): string
{
    return campo_leido($_GET, $key);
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
