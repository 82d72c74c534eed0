<?php
// Sends a new invitation code (72 hours) to a staff account that has not set its password.

declare(strict_types=1);

require_method('POST');
$user = require_staff();
require_admin($user, 'enviar invitaciones');
$u = q_one('SELECT * FROM usuarios WHERE id = ?', [to_int(post_str('usuario_id')) ?? 0]);
if ($u === null) {
    fail('El usuario no existe');
}
if ($u['password_hash'] !== null) {
    fail('Esta cuenta ya está activa; si olvidó su contraseña puede recuperarla desde el inicio de sesión.');
}
staff_invitar($u);
ok(['msg' => 'Invitación enviada a ' . $u['email']]);
