<?php
// Registers (or replaces) the attendance of one class date of a group: grupo_id, fecha,
// presentes[] = enrolment ids. Teachers and administrators may do it.

declare(strict_types=1);

require_method('POST');
require_staff();

$grupoId = to_int(post_str('grupo_id'));
$fecha = post_str('fecha');
$presentes = $_POST['presentes'] ?? [];
$g = $grupoId === null ? null : grupo_row($grupoId);
if ($g === null) {
    fail('El grupo no existe');
}
if (!is_date($fecha)) {
    fail('La fecha debe tener la forma AAAA-MM-DD');
}
if ($fecha > today_text()) {
    fail('No se puede registrar la asistencia de una clase futura');
}
if (!grupo_tiene_clase($g, $fecha)) {
    fail('El grupo no tiene clase ese día');
}
if (!is_array($presentes)) {
    fail('Lista de presentes no válida');
}
$ids = [];
foreach ($presentes as $p) {
    $n = is_string($p) ? to_int(trim($p)) : null;
    if ($n === null) {
        fail('Lista de presentes no válida');
    }
    $ids[$n] = true;
}
// Present may be a student of the group, or one already marked on that date who has moved since.
$previa = q_one('SELECT id FROM asistencias WHERE grupo_id = ? AND fecha = ?', [$grupoId, $fecha]);
foreach (array_keys($ids) as $est) {
    $valido = q_val('SELECT 1 FROM estudiantes WHERE id = ? AND grupo_id = ?', [$est, $grupoId]) !== null
        || ($previa !== null && q_val('SELECT 1 FROM asistencia_presentes WHERE asistencia_id = ? AND estudiante_id = ?',
            [$previa['id'], $est]) !== null);
    if (!$valido) {
        fail("El estudiante $est no pertenece a este grupo");
    }
}
in_transaction(static function () use ($grupoId, $fecha, $ids): void {
    // Read again inside the transaction: two registrations of the same class replace each other.
    $previa = q_one('SELECT id FROM asistencias WHERE grupo_id = ? AND fecha = ?', [$grupoId, $fecha]);
    if ($previa !== null) {
        q('DELETE FROM asistencias WHERE id = ?', [$previa['id']]);
    }
    q('INSERT INTO asistencias (grupo_id, fecha, registrado_en) VALUES (?, ?, ?)', [$grupoId, $fecha, now_text()]);
    $aid = (int) db()->lastInsertId();
    $orden = 0;
    foreach (array_keys($ids) as $est) {
        q('INSERT INTO asistencia_presentes (asistencia_id, estudiante_id, orden) VALUES (?, ?, ?)', [$aid, $est, $orden++]);
    }
});
ok(['msg' => 'Asistencia registrada', 'presentes' => count($ids)]);
