<?php
// A person's polaroid or book photos (query persona_id, tipo).

declare(strict_types=1);

require_method('GET');
require_staff();
$personaId = to_int(get_str('persona_id'));
$tipo = get_str('tipo') === '' ? 'polaroid' : get_str('tipo');
if ($personaId === null || !persona_existe($personaId)) {
    fail('La persona no existe');
}
if (!isset(FOTO_LIMITES[$tipo])) {
    fail('Tipo de foto no válido');
}
ok(['tipo' => $tipo, 'limite' => FOTO_LIMITES[$tipo], 'fotos' => fotos_de($personaId, $tipo)]);
