<?php
// Front controller of the built-in web server: logs the request, serves stored pictures,
// and runs the endpoint file that the route table names.

declare(strict_types=1);

// A form that PHP cut or dropped at start-up leaves only this warning behind (see request_too_large).
$GLOBALS['velmora_startup_error'] = error_get_last();

require __DIR__ . '/../lib/bootstrap.php';

// Buffered, so that the log line is written before the answer leaves.
ob_start();
request_log_start();

$path = parse_url($_SERVER['REQUEST_URI'] ?? '/', PHP_URL_PATH);
$path = is_string($path) ? $path : '/';

if ($path === '/') {
    header('Location: /login.php', true, 302);
    exit;
}
if (str_starts_with($path, '/uploads/')) {
    serve_upload($path);
}

$routes = require __DIR__ . '/../lib/routes.php';
if (!isset($routes[$path])) {
    fail('Recurso no encontrado', 404);
}
try {
    require __DIR__ . '/' . $routes[$path];
} catch (DomainException $e) {
    // A business rule refused the change inside a transaction that was rolled back.
    fail($e->getMessage());
} catch (Throwable $e) {
    error_log('velmora: ' . $e->getMessage() . ' at ' . $e->getFile() . ':' . $e->getLine());
    fail('Error interno del servidor', 500);
}
