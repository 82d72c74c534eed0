<?php
// Staff form login: GET shows the form with its token; POST answers 302 to the dashboard,
// 302 back to the login for wrong credentials, or the page again with an error box.

declare(strict_types=1);

session_open(STAFF_SESSION);

if (!is_post()) {
    $error = ($_GET['error'] ?? '') === 'credenciales' ? 'Correo o contraseña incorrectos' : '';
    login_page(csrf_token(), $error);
}

if (request_too_large()) {
    login_page(csrf_token(), REQUEST_TOO_LARGE . '.');
}
try {
    $email = post_str('email');
    $password = post_raw('password');
    $csrf = post_raw('csrf');
} catch (DomainException $e) {
    // A field of the wrong shape, not UTF-8 or too long: said in the page's error box.
    login_page(csrf_token(), $e->getMessage());
}
if (!csrf_valid($csrf)) {
    login_page(csrf_token(), 'La página de inicio de sesión caducó. Vuelve a intentarlo.', $email);
}
if ($email === '' || $password === '') {
    login_page(csrf_token(), 'Escribe tu correo y tu contraseña.', $email);
}

$intento = intento_abrir('staff', $email);
if ($intento === null) {
    login_page(csrf_token(), DEMASIADOS_INTENTOS, $email);
}
$user = q_one('SELECT * FROM usuarios WHERE email = ?', [$email]);
if ($user !== null && $user['password_hash'] === null) {
    login_page(csrf_token(), 'Tu cuenta aún no está activada. Usa el código de invitación que te enviamos por correo para crear tu contraseña.', $email);
}
// Same work whether or not the account exists.
if (!clave_correcta($user['password_hash'] ?? null, $password)) {
    header('Location: /login.php?error=credenciales', true, 302);
    exit;
}

intento_exito($intento);
session_sign_in('uid', (int) $user['id'], $user['password_hash']);
header('Location: /dashboard.php', true, 302);
exit;
