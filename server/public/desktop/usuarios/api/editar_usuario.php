<?php
// Edits a staff account; an empty password keeps the stored one, a new one ends the account's
// sessions (except the administrator's own, when editing themselves). At least one
// administrator always remains.

declare(strict_types=1);

require_method('POST');
$user = require_staff();
require_admin($user, 'editar usuarios');
$u = q_one('SELECT * FROM usuarios WHERE id = ?', [to_int(post_str('id')) ?? 0]);
$nombre = post_str('nombre');
$email = strtolower(post_str('email'));
$rol = post_str('rol');
$password = post_raw('password');
if ($u === null) {
    fail('El usuario no existe');
}
if ($nombre === '') {
    fail('El nombre es requerido');
}
if (!is_email($email)) {
    fail('Correo inválido');
}
if (!isset(roles_table()[$rol])) {
    fail('Debes seleccionar un rol');
}
if ($password !== '' && strlen($password) < 8) {
    fail('La contraseña debe tener mínimo 8 caracteres');
}
$hash = $password === '' ? null : password_hash($password, PASSWORD_DEFAULT);
// The checks and the change are one transaction: two administrators demoting each other at
// the same moment cannot leave the agency without one.
in_transaction(static function () use ($u, $nombre, $email, $rol, $hash): void {
    if (q_val('SELECT 1 FROM usuarios WHERE email = ? AND id <> ?', [$email, $u['id']]) !== null) {
        throw new DomainException('Ya existe un usuario con ese correo');
    }
    $rolActual = q_val('SELECT rol FROM usuarios WHERE id = ?', [$u['id']]);
    if ($rolActual === 'admin' && $rol !== 'admin'
        && (int) q_val("SELECT COUNT(*) FROM usuarios WHERE rol = 'admin' AND password_hash IS NOT NULL AND id <> ?", [$u['id']]) === 0) {
        throw new DomainException('Debe quedar al menos un administrador activo');
    }
    q('UPDATE usuarios SET nombre = ?, email = ?, rol = ?, password_hash = COALESCE(?, password_hash) WHERE id = ?',
        [$nombre, $email, $rol, $hash, $u['id']]);
});
if ($hash !== null && (int) $u['id'] === (int) $user['id']) {
    session_clave_cambiada($hash);
}
ok(['msg' => 'Usuario actualizado']);
