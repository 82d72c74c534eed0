<?php
// Creates (id 0) or edits a casting.

declare(strict_types=1);

require_method('POST');
$user = require_staff();
require_admin($user, 'crear o editar castings');

$id = to_int(post_str('id'));
$c = [];
foreach (['titulo', 'descripcion', 'fecha_casting', 'hora_desde', 'hora_hasta', 'ciudad', 'lugar', 'estado', 'tipo'] as $k) {
    $c[$k] = post_str($k);
}
$cupos = post_str('cupos') === '' ? 0 : to_int(post_str('cupos'));
$antes = $id ? q_one('SELECT estado, tipo FROM castings WHERE id = ?', [$id]) : null;
if ($id === null || ($id !== 0 && $antes === null)) {
    fail('El casting no existe');
}
if ($c['titulo'] === '') {
    fail('El título es requerido');
}
if ($c['estado'] === '') {
    $c['estado'] = 'borrador';
}
if (!casting_valor_admitido($c['estado'], ESTADOS_CASTING, $antes['estado'] ?? null)) {
    fail('El estado debe ser borrador, publicado o cerrado');
}
if ($c['tipo'] !== '' && !casting_valor_admitido($c['tipo'], TIPOS_CASTING, $antes['tipo'] ?? null)) {
    fail('El tipo de casting no es válido');
}
if ($c['fecha_casting'] !== '' && !is_date($c['fecha_casting'])) {
    fail('La fecha debe tener la forma AAAA-MM-DD');
}
if ($cupos === null) {
    fail('Los cupos deben ser un número');
}
$c['cupos'] = $cupos;
$cols = array_keys($c);
if ($id === 0) {
    q('INSERT INTO castings (' . implode(', ', $cols) . ', creado_en) VALUES (' . str_repeat('?, ', count($cols)) . '?)',
        array_merge(array_values($c), [now_text()]));
    ok(['msg' => 'Casting creado', 'id' => (int) db()->lastInsertId()]);
}
q('UPDATE castings SET ' . implode(', ', array_map(static fn ($k) => "$k = ?", $cols)) . ' WHERE id = ?',
    array_merge(array_values($c), [$id]));
ok(['msg' => 'Casting actualizado', 'id' => $id]);
