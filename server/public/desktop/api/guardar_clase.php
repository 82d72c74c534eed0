<?php
// Creates (id 0) or edits a class of calendar A or B.

declare(strict_types=1);

require_method('POST');
$user = require_staff();
require_admin($user, 'crear o editar clases');

$id = to_int(post_str('id'));
$calendario = post_str('calendario');
$fecha = post_str('fecha');
$numero = to_int(post_str('numero_clase'));
$semestre = post_str('semestre');
$titulo = post_str('titulo');
$enfoque = post_str('enfoque');
if ($id === null || ($id !== 0 && q_val('SELECT 1 FROM clases WHERE id = ?', [$id]) === null)) {
    fail('La clase no existe');
}
if (!in_array($calendario, ['A', 'B'], true)) {
    fail('El calendario debe ser A o B');
}
if ($fecha !== '' && !is_date($fecha)) {
    fail('La fecha debe tener la forma AAAA-MM-DD');
}
if ($numero === null || $numero < 1) {
    fail('El número de clase debe ser mayor que 0');
}
if ($semestre === '' || $titulo === '') {
    fail('Completa todos los campos');
}
if ($id === 0) {
    q('INSERT INTO clases (calendario, semestre, numero_clase, titulo, enfoque, fecha) VALUES (?, ?, ?, ?, ?, ?)',
        [$calendario, $semestre, $numero, $titulo, $enfoque, $fecha]);
    ok(['msg' => 'Clase creada', 'id' => (int) db()->lastInsertId()]);
}
q('UPDATE clases SET calendario = ?, semestre = ?, numero_clase = ?, titulo = ?, enfoque = ?, fecha = ? WHERE id = ?',
    [$calendario, $semestre, $numero, $titulo, $enfoque, $fecha, $id]);
ok(['msg' => 'Clase actualizada', 'id' => $id]);
