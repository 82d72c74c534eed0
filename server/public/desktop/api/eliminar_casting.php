<?php
// Deletes a casting.

declare(strict_types=1);

require_method('POST');
$user = require_staff();
require_admin($user, 'eliminar castings');
$id = to_int(post_str('id'));
if ($id === null || q('DELETE FROM castings WHERE id = ?', [$id])->rowCount() === 0) {
    fail('El casting no existe');
}
ok(['msg' => 'Casting eliminado']);
