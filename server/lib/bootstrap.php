<?php
// Loaded by the router before any endpoint.

declare(strict_types=1);

foreach (['config', 'db', 'http', 'session', 'staff_auth', 'urls', 'dias_semana', 'personas', 'grupos',
          'fotos', 'uploads', 'codes', 'outbox', 'login_page', 'request_log', 'portal_session',
          'portal_acceso', 'portal_datos', 'portal_cuenta', 'intentos'] as $lib) {
    require_once __DIR__ . '/' . $lib . '.php';
}
