<?php
// One line per request in DIR/requests.log: time, method, path with query, status.

declare(strict_types=1);

function request_log_start(): void
{
    $method = $_SERVER['REQUEST_METHOD'] ?? '-';
    $target = $_SERVER['REQUEST_URI'] ?? '/';
    register_shutdown_function(static function () use ($method, $target): void {
        // The router buffers the whole answer; its length lets clients tell a complete answer
        // from a dropped connection.
        if (!headers_sent() && ob_get_level() > 0) {
            header('Content-Length: ' . ob_get_length());
        }
        $status = http_response_code();
        $t = microtime(true);
        $line = sprintf("%s.%03d %s %s %d\n", date('Y-m-d\TH:i:s', (int) $t),
            (int) (($t - floor($t)) * 1000), $method, str_replace(["\n", "\r", ' '], ['', '', '%20'], $target),
            $status === false ? 200 : $status);
        file_put_contents(data_dir() . '/requests.log', $line, FILE_APPEND | LOCK_EX);
    });
}
