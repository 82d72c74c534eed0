<?php
// Deletes a staff account; nobody deletes their own, and one administrator always remains.

declare(strict_types=1);

require_method('POST');
$user = require_staff();
require_admin($user, 'eliminar usuarios');
$u = q_one('SELECT * FROM usuarios WHERE id = ?', [to_int(post_str('id')) ?? 0]);
if ($u === null) {
    fail('El usuario no existe');
}
if ((int) $u['id'] === (int) $user['id']) {
    fail('No puedes eliminar tu propia cuenta');
}
in_transaction(static function () use ($u): void {
    $rolActual = q_val('SELECT rol FROM usuarios WHERE id = ?', [$u['id']]);
    if ($rolActual === 'admin'
        && (int) q_val("SELECT COUNT(*) FROM usuarios WHERE rol = 'admin' AND password_hash IS NOT NULL AND id <> ?", [$u['id']]) === 0) {
        throw new DomainException('Debe quedar al menos un administrador activo');
    }
    q('DELETE FROM usuarios WHERE id = ?', [$u['id']]);
    q("UPDATE codigos SET usado = 1 WHERE email = ? AND proposito LIKE 'staff_%'", [$u['email']]);
});
upload_remove('perfiles', $u['foto_perfil']);
ok(['msg' => 'Usuario eliminado']);
