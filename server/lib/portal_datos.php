<?php
// What the signed-in person reads in the portal: their record, classes and photos.

declare(strict_types=1);

function portal_me(array $p): never
{
    ok(['persona' => portal_persona_record((int) $p['id'])]);
}

// Current group and attendance in it, most recent class first.
function portal_academico(array $p): never
{
    $est = q_one('SELECT e.id, e.grupo_id FROM estudiantes e WHERE e.persona_id = ?', [$p['id']]);
    $grupo = null;
    $asistencias = [];
    if ($est !== null && $est['grupo_id'] !== null) {
        $g = grupo_row((int) $est['grupo_id']);
        $grupo = ['id' => (int) $g['id'], 'nombre' => $g['nombre'], 'dias_semana' => $g['dias_semana'],
            'calendario' => $g['calendario'], 'semestre' => $g['semestre'], 'graduado' => (int) $g['graduado'] === 1];
        $rows = q_all('SELECT a.fecha, EXISTS (SELECT 1 FROM asistencia_presentes ap WHERE ap.asistencia_id = a.id
                AND ap.estudiante_id = ?) AS presente FROM asistencias a WHERE a.grupo_id = ? ORDER BY a.fecha DESC',
            [$est['id'], $est['grupo_id']]);
        $asistencias = array_map(static fn ($r) => ['fecha' => $r['fecha'], 'presente' => (int) $r['presente'] === 1], $rows);
    }
    ok(['es_estudiante' => (int) $p['es_estudiante'] === 1, 'grupo' => $grupo, 'asistencias' => $asistencias]);
}

function portal_fotos(array $p): never
{
    $tipo = get_str('tipo');
    if (!isset(FOTO_LIMITES[$tipo])) {
        fail('Tipo de foto no válido');
    }
    ok(['tipo' => $tipo, 'fotos' => fotos_de((int) $p['id'], $tipo)]);
}
