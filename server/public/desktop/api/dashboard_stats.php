<?php
// Counters of the academy and agency, and the classes of today and the next 7 days.

declare(strict_types=1);

require_method('GET');
require_staff();

$hoy = today_text();
$grupos = q_all('SELECT * FROM grupos WHERE graduado = 0 ORDER BY nombre');
$agenda = [];
for ($i = 0; $i <= 7; $i++) {
    $fecha = date('Y-m-d', strtotime("$hoy +$i days"));
    foreach ($grupos as $g) {
        if (parse_dias($g['dias_semana']) === [] || !grupo_tiene_clase($g, $fecha)) {
            continue;
        }
        $clases = q_all('SELECT numero_clase, enfoque, titulo FROM clases WHERE calendario = ? AND fecha = ? ORDER BY numero_clase',
            [$g['calendario'], $fecha]);
        $entry = ['es_hoy' => $i === 0, 'fecha' => $fecha, 'dia' => DIAS[weekday_of($fecha)], 'grupo' => $g['nombre'],
            'grupo_id' => (int) $g['id'],
            'temas' => array_map(static fn ($c) => ['enfoque' => $c['enfoque'], 'titulo' => $c['titulo']], $clases)];
        if ($clases !== []) {
            $entry['numero_clase'] = (int) $clases[0]['numero_clase'];
        }
        $agenda[] = $entry;
    }
}

ok([
    'estudiantes_activos' => (int) q_val('SELECT COUNT(*) FROM estudiantes e JOIN grupos g ON g.id = e.grupo_id WHERE g.graduado = 0'),
    'grupos_activos' => count($grupos),
    'grupos_graduados' => (int) q_val('SELECT COUNT(*) FROM grupos WHERE graduado = 1'),
    'total_modelos' => (int) q_val('SELECT COUNT(*) FROM personas WHERE es_modelo = 1'),
    'total_personas' => (int) q_val('SELECT COUNT(*) FROM personas'),
    'agenda' => $agenda,
]);
