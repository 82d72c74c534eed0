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
// A quick look first spares decoding a picture that cannot be kept; the count that decides is
// taken again together with the insert.
if (fotos_cuenta($personaId, $tipo) >= FOTO_LIMITES[$tipo]) {
    fail(fotos_limite_texto($tipo));
}
[$name, $error] = upload_store_image('foto', 'fotos');
if ($name === null) {
    fail($error);
}
try {
    $foto = foto_agregar($personaId, $tipo, $name);
} catch (Throwable $e) {
    upload_remove('fotos', $name);
    throw $e;
}
ok(['msg' => 'Foto agregada', 'foto' => $foto]);
