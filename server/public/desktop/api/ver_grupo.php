<?php
// A group with its students, the classes of its calendar, attendance and grades.

declare(strict_types=1);

require_method('GET');
require_staff();
$id = to_int(get_str('id'));
$g = $id === null ? null : grupo_row($id);
if ($g === null) {
    fail('El grupo no existe');
}

$estudiantes = q_all("SELECT e.id, e.persona_id, p.nombres || ' ' || p.apellidos AS nombre, f.archivo
    FROM estudiantes e JOIN personas p ON p.id = e.persona_id
    LEFT JOIN fotos f ON f.persona_id = p.id AND f.tipo = 'polaroid' AND f.es_principal = 1
    WHERE e.grupo_id = ? ORDER BY p.apellidos, p.nombres", [$id]);
$clases = q_all("SELECT * FROM clases WHERE calendario = ? ORDER BY fecha = '', fecha, numero_clase", [$g['calendario']]);
$asistencias = [];
foreach (q_all('SELECT id, fecha FROM asistencias WHERE grupo_id = ? ORDER BY fecha', [$id]) as $a) {
    $presentes = q_all('SELECT estudiante_id FROM asistencia_presentes WHERE asistencia_id = ? ORDER BY orden', [$a['id']]);
    $asistencias[] = ['fecha' => $a['fecha'], 'presentes' => array_map(static fn ($r) => (int) $r['estudiante_id'], $presentes)];
}
$notas = q_all("SELECT n.*, p.nombres || ' ' || p.apellidos AS estudiante_nombre FROM notas n
    JOIN estudiantes e ON e.id = n.estudiante_id JOIN personas p ON p.id = e.persona_id
    WHERE e.grupo_id = ? ORDER BY n.estudiante_id, n.semestre, n.area, n.item", [$id]);

ok([
    'grupo' => grupo_record($g),
    'estudiantes' => array_map(static fn ($e) => ['id' => (int) $e['id'], 'nombre' => $e['nombre'],
        'persona_id' => (int) $e['persona_id'], 'persona_foto' => foto_url((string) $e['archivo'])], $estudiantes),
    'clases' => array_map('clase_record', $clases),
    'asistencias' => $asistencias,
    'notas' => array_map(static fn ($n) => ['estudiante_id' => (int) $n['estudiante_id'],
        'estudiante_nombre' => $n['estudiante_nombre'], 'semestre' => (int) $n['semestre'], 'area' => $n['area'],
        'item' => (int) $n['item'], 'nota' => (float) $n['nota']], $notas),
]);
