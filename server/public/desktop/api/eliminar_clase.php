<?php
// Deletes a class of the calendar.

declare(strict_types=1);

require_method('POST');
$user = require_staff();
require_admin($user, 'eliminar clases');
$id = to_int(post_str('id'));
if ($id === null || q('DELETE FROM clases WHERE id = ?', [$id])->rowCount() === 0) {
    fail('La clase no existe');
}
ok(['msg' => 'Clase eliminada']);
