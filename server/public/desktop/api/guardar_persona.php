<?php
// Creates (id 0) or updates a person from the person form. Roles come as roles[];
// a student's group as grupo_id ("" = no group).

declare(strict_types=1);

require_method('POST');
$user = require_staff();
require_admin($user, 'crear o editar personas');

$id = to_int(post_str('id'));
if ($id === null) {
    fail('Persona no válida');
}
if ($id !== 0 && !persona_existe($id)) {
    fail('La persona no existe');
}
$v = [];
foreach (PERSONA_TEXTOS as $k) {
    $v[$k] = post_str($k);
}
// Roles come as a flat list roles[]. Any other shape ("roles=modelo", "roles[a][b]=...") would
// otherwise be read as no roles at all and save the person without them.
$roles = $_POST['roles'] ?? [];
if (!is_array($roles) || array_filter($roles, static fn ($r) => !is_string($r)) !== []
    || array_filter(array_keys($roles), 'is_string') !== []) {
    fail('Los roles deben enviarse como roles[]');
}
$roles = array_values($roles);

if ($v['nombres'] === '') {
    fail('El nombre es obligatorio');
}
if (array_diff($roles, ['modelo', 'estudiante']) !== []) {
    fail('Rol no válido');
}
if ($v['fecha_nacimiento'] !== '' && (!is_date($v['fecha_nacimiento']) || $v['fecha_nacimiento'] > today_text())) {
    fail('La fecha de nacimiento no es válida');
}
if ($v['tipo_identificacion'] !== '' && !in_array($v['tipo_identificacion'], TIPOS_IDENTIFICACION, true)) {
    fail('El tipo de identificación no es válido');
}
if ($v['division'] === '') {
    $v['division'] = 'Mujer';
}
if (!in_array($v['division'], DIVISIONES, true)) {
    fail('La división no es válida');
}
if ($v['disponibilidad_tiempo'] !== '' && !in_array($v['disponibilidad_tiempo'], DISPONIBILIDADES, true)) {
    fail('La disponibilidad de tiempo no es válida');
}
if ($v['correo'] !== '' && !is_email($v['correo'])) {
    fail('El correo no es válido');
}
if ($v['acudiente_correo'] !== '' && !is_email($v['acudiente_correo'])) {
    fail('El correo del acudiente no es válido');
}
$estudiante = in_array('estudiante', $roles, true);
$grupoTexto = post_str('grupo_id');
$grupoId = $grupoTexto === '' ? 0 : to_int($grupoTexto);
if ($grupoId === null || ($grupoId !== 0 && q_val('SELECT 1 FROM grupos WHERE id = ?', [$grupoId]) === null)) {
    fail('El grupo no existe');
}
if (!$estudiante) {
    $grupoId = 0;
}
$actual = $id === 0 ? null : q_val('SELECT grupo_id FROM estudiantes WHERE persona_id = ?', [$id]);
if ($grupoId !== 0 && (int) $actual !== $grupoId && ($refusal = grupo_admite($grupoId)) !== null) {
    fail($refusal);
}

$v['es_modelo'] = in_array('modelo', $roles, true) ? 1 : 0;
$v['es_estudiante'] = $estudiante ? 1 : 0;
$v['es_new_face'] = post_str('es_new_face') === '1' ? 1 : 0;
$v['disponibilidad_viajar'] = post_str('disponibilidad_viajar') === '1' ? 1 : 0;
$v['es_menor_edad'] = es_menor(['fecha_nacimiento' => $v['fecha_nacimiento'],
    'es_menor_edad' => post_str('es_menor_edad') === '1' ? 1 : 0]) ? 1 : 0;

$nueva = $id === 0;
$id = in_transaction(static function () use ($id, $v, $grupoId, $actual): int {
    // Checked inside the transaction: two forms saved at once cannot both take the document.
    if ($v['numero_identificacion'] !== ''
        && q_val('SELECT 1 FROM personas WHERE numero_identificacion = ? AND id <> ?', [$v['numero_identificacion'], $id]) !== null) {
        throw new DomainException('Ya existe una persona con ese número de documento');
    }
    $cols = array_keys($v);
    if ($id === 0) {
        $v['creado_en'] = now_text();
        $cols[] = 'creado_en';
        q('INSERT INTO personas (' . implode(', ', $cols) . ') VALUES (' . implode(', ', array_fill(0, count($cols), '?')) . ')',
            array_values($v));
        $id = (int) db()->lastInsertId();
    } else {
        q('UPDATE personas SET ' . implode(', ', array_map(static fn ($c) => "$c = ?", $cols)) . ' WHERE id = ?',
            array_merge(array_values($v), [$id]));
    }
    if ($grupoId !== (int) $actual) {
        $error = mover_persona($id, $grupoId);
        if ($error !== null) {
            throw new DomainException($error);
        }
    }
    return $id;
});
ok(['msg' => $nueva ? 'Persona creada' : 'Cambios guardados', 'id' => $id]);
