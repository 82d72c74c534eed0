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
q('UPDATE fotos SET es_principal = (id = ?) WHERE persona_id = ? AND tipo = ?', [$foto['id'], $foto['persona_id'], $foto['tipo']]);
ok(['msg' => 'Foto principal actualizada']);
