<?php
// The twelve grades of one student in one semester: estudiante_id, semestre (1-3),
// n[area][item] for the three areas and items 1-4; an empty grade removes it.

declare(strict_types=1);

const AREAS = ['cognitivo', 'procedimental', 'actitudinal'];
const AREA_NOMBRES = ['cognitivo' => 'Cognitivo', 'procedimental' => 'Procedimental', 'actitudinal' => 'Actitudinal'];

require_method('POST');
require_staff();

$estId = to_int(post_str('estudiante_id'));
$semestre = to_int(post_str('semestre'));
if ($estId === null || q_val('SELECT 1 FROM estudiantes WHERE id = ?', [$estId]) === null) {
    fail('El estudiante no existe');
}
if ($semestre === null || $semestre < 1 || $semestre > 3) {
    fail('El semestre debe ser 1, 2 o 3');
}
$n = $_POST['n'] ?? [];
if (!is_array($n) || array_diff(array_keys($n), AREAS) !== []) {
    fail('Notas no válidas');
}
$valores = [];
foreach (AREAS as $area) {
    $items = $n[$area] ?? [];
    if (!is_array($items)) {
        fail('Notas no válidas');
    }
    foreach ($items as $item => $texto) {
        // PHP turns only a plain decimal key into a number: "1abc" and "01" stay text and are refused.
        if (!is_int($item) || $item < 1 || $item > 4 || !is_string($texto) || strlen($texto) > LARGO_MEDIDA) {
            fail('Notas no válidas');
        }
        $texto = str_replace(',', '.', trim($texto));
        if ($texto === '') {
            $valores[] = [$area, $item, null];
            continue;
        }
        if (!is_numeric($texto) || (float) $texto < 0 || (float) $texto > 5) {
            fail('La nota ' . AREA_NOMBRES[$area][0] . $item . ' debe ser un número entre 0 y 5');
        }
        $valores[] = [$area, $item, round((float) $texto, 2)];
    }
}
in_transaction(static function () use ($estId, $semestre, $valores): void {
    foreach ($valores as [$area, $item, $nota]) {
        if ($nota === null) {
            q('DELETE FROM notas WHERE estudiante_id = ? AND semestre = ? AND area = ? AND item = ?', [$estId, $semestre, $area, $item]);
        } else {
            q('INSERT INTO notas (estudiante_id, semestre, area, item, nota) VALUES (?, ?, ?, ?, ?)
                ON CONFLICT (estudiante_id, semestre, area, item) DO UPDATE SET nota = excluded.nota',
                [$estId, $semestre, $area, $item, $nota]);
        }
    }
});
$notas = [];
foreach (AREAS as $area) {
    $notas[$area] = new stdClass();
}
foreach (q_all('SELECT area, item, nota FROM notas WHERE estudiante_id = ? AND semestre = ?', [$estId, $semestre]) as $r) {
    $notas[$r['area']]->{(string) $r['item']} = (float) $r['nota'];
}
ok(['msg' => 'Notas guardadas', 'notas' => $notas]);
