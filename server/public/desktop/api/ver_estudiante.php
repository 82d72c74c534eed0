<?php
// A student's file in one group: attended dates, classes held so far, grades.

declare(strict_types=1);

require_method('GET');
require_staff();
$id = to_int(get_str('id'));
$est = $id === null ? null : q_one("SELECT e.*, p.nombres || ' ' || p.apellidos AS nombre FROM estudiantes e
    JOIN personas p ON p.id = e.persona_id WHERE e.id = ?", [$id]);
if ($est === null) {
    fail('El estudiante no existe');
}
$grupoId = to_int(get_str('grupo_id')) ?: (int) $est['grupo_id'];
$hoy = today_text();
$asistencias = q_all('SELECT a.fecha FROM asistencias a JOIN asistencia_presentes ap ON ap.asistencia_id = a.id
    WHERE a.grupo_id = ? AND ap.estudiante_id = ? AND a.fecha <= ? ORDER BY a.fecha DESC', [$grupoId, $id, $hoy]);
$total = (int) q_val('SELECT COUNT(*) FROM asistencias WHERE grupo_id = ? AND fecha <= ?', [$grupoId, $hoy]);
$notas = q_all('SELECT semestre, area, item, nota FROM notas WHERE estudiante_id = ? ORDER BY semestre, area, item', [$id]);
ok([
    'estudiante' => ['id' => (int) $est['id'], 'nombre' => $est['nombre'], 'persona_id' => (int) $est['persona_id'],
        'grupo_id' => $est['grupo_id'] === null ? null : (int) $est['grupo_id'], 'graduado' => (int) $est['graduado'] === 1],
    'asistencias' => array_column($asistencias, 'fecha'),
    'total_clases' => $total,
    'notas' => array_map(static fn ($n) => ['semestre' => (int) $n['semestre'], 'area' => $n['area'],
        'item' => (int) $n['item'], 'nota' => (float) $n['nota']], $notas),
]);
