<?php
// One person's full record, as the staff reads it.

declare(strict_types=1);

require_method('GET');
require_staff();
$id = to_int(get_str('id'));
$row = $id === null ? null : persona_row($id);
if ($row === null) {
    fail('La persona no existe');
}
// The address on file before the portal was activated with another one stays with the agency.
ok(['persona' => persona_completa($row) + ['correo_contacto' => $row['correo_contacto']]]);
