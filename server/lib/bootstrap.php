<?php
// Loaded by the router before any endpoint.

declare(strict_types=1);

// Files of the data folder (database, outbox, photos, logs) are for the server's user alone,
// whatever umask the server was started with.
umask(0077);

foreach (['config', 'campos', 'db', 'http', 'session', 'staff_auth', 'urls', 'dias_semana', 'personas', 'grupos',
          'fotos', 'uploads', 'codes', 'outbox', 'login_page', 'request_log', 'portal_session',
          'portal_acceso', 'portal_datos', 'portal_cuenta', 'intentos', 'castings', 'claves'] as $lib) {
    require_once __DIR__ . '/' . $lib . '.php';
}
