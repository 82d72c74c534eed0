<?php
// Creates a staff account, either with an invitation code (invitar = 1) or with the
// password chosen by the administrator.

declare(strict_types=1);

require_method('POST');
$user = require_staff();
require_admin($user, 'crear usuarios');
$nombre = post_str('nombre');
$email = strtolower(post_str('email'));
$rol = post_str('rol');
$password = post_raw('password');
$invitar = post_str('invitar') === '1';
if ($nombre === '') {
    fail('El nombre es requerido');
}
if (!is_email($email)) {
    fail('Correo inválido');
}
if (!isset(roles_table()[$rol])) {
    fail('Debes seleccionar un rol');
}
if (!$invitar && strlen($password) < 8) {
    fail('La contraseña debe tener mínimo 8 caracteres');
}
$hash = $invitar ? null : password_hash($password, PASSWORD_DEFAULT);
$id = in_transaction(static function () use ($nombre, $email, $rol, $hash, $invitar): int {
    if (q_val('SELECT 1 FROM usuarios WHERE email = ?', [$email]) !== null) {
        throw new DomainException('Ya existe un usuario con ese correo');
    }
    q('INSERT INTO usuarios (nombre, email, rol, password_hash, creado_en) VALUES (?, ?, ?, ?, ?)',
        [$nombre, $email, $rol, $hash, now_text()]);
    $id = (int) db()->lastInsertId();
    if ($invitar) {
        staff_invitar(['nombre' => $nombre, 'email' => $email]);
    }
    return $id;
});
ok(['msg' => 'Usuario creado', 'id' => $id, 'invitacion' => $invitar]);
