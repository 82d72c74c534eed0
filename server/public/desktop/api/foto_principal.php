<?php
// Makes one photo the principal one of its kind.

declare(strict_types=1);

require_method('POST');
$user = require_staff();
require_admin($user, 'cambiar la foto principal');
$foto = q_one('SELECT * FROM fotos WHERE id = ? AND persona_id = ?',
    [to_int(post_str('foto_id')) ?? 0, to_int(post_str('persona_id')) ?? 0]);
if ($foto === null) {
    fail('La foto no existe');
}
foto_hacer_principal($foto);
ok(['msg' => 'Foto principal actualizada']);
