<?php
// The portal API: one address, the action in `accion`, its own session cookie APP_SESSID.
// Without a live portal session a GET answers 401 and a POST "No autenticado"; every POST
// carries the token of the action "csrf".

declare(strict_types=1);

// accion => [method, needs a signed-in person, handler]
$acciones = [
    'csrf' => ['GET', false, 'portal_csrf'],
    'me' => ['GET', true, 'portal_me'],
    'academico' => ['GET', true, 'portal_academico'],
    'fotos' => ['GET', true, 'portal_fotos'],
    'login' => ['POST', false, 'portal_login'],
    'activar' => ['POST', false, 'portal_activar'],
    'documento' => ['POST', false, 'portal_documento'],
    'recuperar_solicitar' => ['POST', false, 'portal_recuperar_solicitar'],
    'recuperar_cambiar' => ['POST', false, 'portal_recuperar_cambiar'],
    'logout' => ['POST', false, 'portal_logout'],
    'perfil' => ['POST', true, 'portal_perfil'],
    'password' => ['POST', true, 'portal_password'],
    'eliminar_cuenta' => ['POST', true, 'portal_eliminar_cuenta'],
];

// A cut form has lost its action too: say what happened instead of "unknown action".
if (request_too_large()) {
    fail(REQUEST_TOO_LARGE);
}
$accion = is_post() ? post_str('accion') : get_str('accion');
if (!isset($acciones[$accion])) {
    fail('Acción desconocida', 404);
}
[$method, $needsPerson, $handler] = $acciones[$accion];
require_method($method);

session_open(PORTAL_SESSION);
$persona = portal_current();
if ($needsPerson && $persona === null) {
    session_write_close();
    fail(NO_AUTENTICADO, is_post() ? 200 : 401);
}
if (is_post() && !csrf_valid(post_raw('csrf'))) {
    session_write_close();
    fail(CSRF_ERROR);
}
// Only these actions change the session itself.
if (!in_array($accion, ['csrf', 'login', 'activar', 'logout', 'password', 'eliminar_cuenta'], true)) {
    session_write_close();
}
$needsPerson ? $handler($persona) : $handler();
