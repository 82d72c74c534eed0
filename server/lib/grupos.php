<?php
// Groups, enrolments and the class calendar they follow.

declare(strict_types=1);

function grupo_record(array $g): array
{
    return [
        'id' => (int) $g['id'],
        'nombre' => $g['nombre'],
        'calendario' => $g['calendario'],
        'semestre' => $g['semestre'],
        'dias_semana' => $g['dias_semana'],
        'mensualidad' => (int) $g['mensualidad'],
        'fecha_inicio' => $g['fecha_inicio'],
        'graduado' => (int) $g['graduado'] === 1,
        'total_estudiantes' => (int) ($g['total_estudiantes'] ?? 0),
    ];
}

function grupos_select(string $where = ''): string
{
    return "SELECT g.*, (SELECT COUNT(*) FROM estudiantes e WHERE e.grupo_id = g.id) AS total_estudiantes
        FROM grupos g $where";
}

function grupo_row(int $id): ?array
{
    return q_one(grupos_select('WHERE g.id = ?'), [$id]);
}

// Puts a person into a group (0 = out of any group). The enrolment row is kept, so
// attendance and grades stay with the person. Returns null, or the refusal text.
function mover_persona(int $personaId, int $grupoId): ?string
{
    $p = q_one('SELECT id, es_estudiante FROM personas WHERE id = ?', [$personaId]);
    if ($p === null) {
        return 'La persona no existe';
    }
    $est = q_one('SELECT id, grupo_id FROM estudiantes WHERE persona_id = ?', [$personaId]);
    $actual = $est === null || $est['grupo_id'] === null ? 0 : (int) $est['grupo_id'];
    if ($grupoId === 0) {
        if ($actual === 0) {
            return 'No está matriculada en ningún grupo';
        }
        q('UPDATE estudiantes SET grupo_id = NULL, graduado = 0 WHERE id = ?', [$est['id']]);
        return null;
    }
    if ($actual === $grupoId) {
        return null;
    }
    $total = (int) q_val('SELECT COUNT(*) FROM estudiantes WHERE grupo_id = ?', [$grupoId]);
    if ($total >= GROUP_CAPACITY) {
        return 'El grupo está lleno (' . GROUP_CAPACITY . ' estudiantes)';
    }
    if ($est === null) {
        q('INSERT INTO estudiantes (persona_id, grupo_id, matriculado_en) VALUES (?, ?, ?)',
            [$personaId, $grupoId, now_text()]);
    } else {
        q('UPDATE estudiantes SET grupo_id = ?, graduado = 0, matriculado_en = ? WHERE id = ?',
            [$grupoId, now_text(), $est['id']]);
    }
    q('UPDATE personas SET es_estudiante = 1 WHERE id = ?', [$personaId]);
    return null;
}

// Refusal text when a group cannot take new students, else null.
function grupo_admite(int $grupoId): ?string
{
    $g = q_one('SELECT graduado FROM grupos WHERE id = ?', [$grupoId]);
    if ($g === null) {
        return 'El grupo no existe';
    }
    return (int) $g['graduado'] === 1 ? 'No se puede matricular en un grupo graduado' : null;
}

// Class dates of the group's calendar on which the group meets, oldest first.
function fechas_de_clase(array $grupo, ?string $hasta = null): array
{
    $rows = q_all("SELECT DISTINCT fecha FROM clases WHERE calendario = ? AND fecha <> '' ORDER BY fecha",
        [$grupo['calendario']]);
    $out = [];
    foreach ($rows as $r) {
        if (($hasta === null || $r['fecha'] <= $hasta) && grupo_tiene_clase($grupo, $r['fecha'])) {
            $out[] = $r['fecha'];
        }
    }
    return $out;
}

function clase_record(array $c): array
{
    return ['id' => (int) $c['id'], 'calendario' => $c['calendario'], 'fecha' => $c['fecha'],
        'numero_clase' => (int) $c['numero_clase'], 'semestre' => $c['semestre'], 'titulo' => $c['titulo'],
        'enfoque' => $c['enfoque']];
}
