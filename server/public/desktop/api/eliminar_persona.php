<?php
// Deletes a person with their photos, enrolment, attendance marks and grades.

declare(strict_types=1);

require_method('POST');
$user = require_staff();
require_admin($user, 'eliminar personas');
$id = to_int(post_str('id'));
if ($id === null || !persona_existe($id)) {
    fail('La persona no existe');
}
$archivos = q_all('SELECT archivo FROM fotos WHERE persona_id = ?', [$id]);
q('DELETE FROM personas WHERE id = ?', [$id]);
foreach ($archivos as $f) {
    upload_remove('fotos', $f['archivo']);
}
ok(['msg' => 'Persona eliminada']);
