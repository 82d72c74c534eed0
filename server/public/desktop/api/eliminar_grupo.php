<?php
// Deletes a group without students, with its attendance records.

declare(strict_types=1);

require_method('POST');
$user = require_staff();
require_admin($user, 'eliminar grupos');
$id = to_int(post_str('id'));
if ($id === null || q_val('SELECT 1 FROM grupos WHERE id = ?', [$id]) === null) {
    fail('El grupo no existe');
}
// Counted and deleted in one transaction, so an enrolment arriving meanwhile is not lost.
in_transaction(static function () use ($id): void {
    $n = (int) q_val('SELECT COUNT(*) FROM estudiantes WHERE grupo_id = ?', [$id]);
    if ($n > 0) {
        throw new DomainException("El grupo tiene $n estudiantes. Retíralos desde Personas antes de eliminarlo.");
    }
    q('DELETE FROM grupos WHERE id = ?', [$id]);
});
ok(['msg' => 'Grupo eliminado']);
