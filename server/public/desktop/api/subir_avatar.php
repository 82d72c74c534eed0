<?php
// The staff member's profile picture (multipart, one file part "foto").

declare(strict_types=1);

require_method('POST');
$user = require_staff(uploads: true);
[$name, $error] = upload_store_image('foto', 'perfiles');
if ($name === null) {
    fail($error);
}
q('UPDATE usuarios SET foto_perfil = ? WHERE id = ?', [$name, $user['id']]);
if ($user['foto_perfil'] !== '') {
    upload_remove('perfiles', $user['foto_perfil']);
}
ok(['msg' => 'Foto de perfil actualizada', 'foto_perfil' => $name, 'url' => public_base() . '/uploads/perfiles/' . $name]);
