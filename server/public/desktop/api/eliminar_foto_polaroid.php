<?php
// Deletes one photo of a person; when it was the principal one, the first remaining
// photo of its kind becomes principal.

declare(strict_types=1);

require_method('POST');
$user = require_staff();
require_admin($user, 'eliminar fotos');
$foto = q_one('SELECT * FROM fotos WHERE id = ? AND persona_id = ?',
    [to_int(post_str('foto_id')) ?? 0, to_int(post_str('persona_id')) ?? 0]);
if ($foto === null) {
    fail('La foto no existe');
}
foto_eliminar($foto);
ok(['msg' => 'Foto eliminada', 'fotos' => fotos_de((int) $foto['persona_id'], $foto['tipo'])]);
