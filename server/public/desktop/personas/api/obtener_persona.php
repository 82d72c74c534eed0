<?php
// One person's full record.

declare(strict_types=1);

require_method('GET');
require_staff();
$id = to_int(get_str('id'));
$row = $id === null ? null : persona_row($id);
if ($row === null) {
    fail('La persona no existe');
}
ok(['persona' => persona_completa($row)]);
