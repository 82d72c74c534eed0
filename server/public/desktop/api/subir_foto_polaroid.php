<?php
// Adds a photo (multipart: persona_id, tipo, file part "foto"), within 4 polaroids and 12 book photos.

declare(strict_types=1);

require_method('POST');
$user = require_staff(uploads: true);
require_admin($user, 'subir fotos');
$personaId = to_int(post_str('persona_id'));
$tipo = post_str('tipo') === '' ? 'polaroid' : post_str('tipo');
if ($personaId === null || !persona_existe($personaId)) {
    fail('La persona no existe');
}
if (!isset(FOTO_LIMITES[$tipo])) {
    fail('Tipo de foto no válido');
}
$limite = FOTO_LIMITES[$tipo];
$hay = (int) q_val('SELECT COUNT(*) FROM fotos WHERE persona_id = ? AND tipo = ?', [$personaId, $tipo]);
if ($hay >= $limite) {
    fail("Máximo $limite fotos en $tipo. Elimina una primero.");
}
[$name, $error] = upload_store_image('foto', 'fotos');
if ($name === null) {
    fail($error);
}
ok(['msg' => 'Foto agregada', 'foto' => foto_agregar($personaId, $tipo, $name)]);
