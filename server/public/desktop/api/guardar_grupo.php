<?php
// Creates (id 0) or edits a group. Graduating a group marks its students graduated.

declare(strict_types=1);

require_method('POST');
$user = require_staff();
require_admin($user, 'crear o editar grupos');

$id = to_int(post_str('id'));
$nombre = post_str('nombre');
$calendario = post_str('calendario');
$semestre = post_str('semestre');
$dias = post_str('dias_semana');
$mensualidad = post_str('mensualidad') === '' ? 0 : to_int(str_replace(['.', ','], '', post_str('mensualidad')));
$inicio = post_str('fecha_inicio');
$antes = $id ? q_one('SELECT * FROM grupos WHERE id = ?', [$id]) : null;

if ($id === null || ($id !== 0 && $antes === null)) {
    fail('El grupo no existe');
}
if ($nombre === '') {
    fail('El nombre es requerido');
}
if (!in_array($calendario, ['A', 'B'], true)) {
    fail('El calendario debe ser A o B');
}
if (!in_array($semestre, ['I', 'II', 'III', 'C'], true)) {
    fail('El semestre debe ser I, II, III o C');
}
if ($mensualidad === null) {
    fail('La mensualidad debe ser un número');
}
if ($inicio !== '' && !is_date($inicio)) {
    fail('La fecha de inicio debe tener la forma AAAA-MM-DD');
}
$graduado = $antes === null ? 0 : (post_str('graduado') === '1' ? 1 : (post_str('graduado') === '0' ? 0 : (int) $antes['graduado']));

$msg = in_transaction(static function () use ($id, $nombre, $calendario, $semestre, $dias, $mensualidad, $inicio, $graduado, $antes): string {
    if ($antes === null) {
        q('INSERT INTO grupos (nombre, calendario, semestre, dias_semana, mensualidad, fecha_inicio, creado_en)
            VALUES (?, ?, ?, ?, ?, ?, ?)', [$nombre, $calendario, $semestre, $dias, $mensualidad, $inicio, now_text()]);
        return 'Grupo creado';
    }
    q('UPDATE grupos SET nombre = ?, calendario = ?, semestre = ?, dias_semana = ?, mensualidad = ?, fecha_inicio = ?,
        graduado = ?, graduado_en = CASE WHEN ? = 1 THEN COALESCE(graduado_en, ?) ELSE NULL END WHERE id = ?',
        [$nombre, $calendario, $semestre, $dias, $mensualidad, $inicio, $graduado, $graduado, today_text(), $id]);
    if ($graduado !== (int) $antes['graduado']) {
        $n = q('UPDATE estudiantes SET graduado = ? WHERE grupo_id = ?', [$graduado, $id])->rowCount();
        return $graduado === 1 ? "Grupo graduado: $n estudiantes quedan como graduados" : 'El grupo vuelve a estar activo';
    }
    return 'Grupo actualizado';
});
ok(['msg' => $msg, 'id' => $id === 0 ? (int) db()->lastInsertId() : $id]);
