<?php
// Groups with their hour range in the name, a year of classes on calendars A and B,
// enrolments, attendance of past classes and grades.

declare(strict_types=1);

const SEMESTER_DAYS = 122;
const CALENDAR_DAYS_BACK = 420;
const CALENDAR_DAYS_AHEAD = 100;

// Semester label and running class number of a calendar on a date.
function semestre_en(string $calendario, string $fecha): string
{
    $anchor = days_from_today(-CALENDAR_DAYS_BACK + ($calendario === 'B' ? 60 : 0));
    $days = (int) ((strtotime($fecha) - strtotime($anchor)) / 86400);
    return ['I', 'II', 'III'][intdiv(max(0, $days), SEMESTER_DAYS) % 3];
}

function seed_classes(): void
{
    foreach (['A', 'B'] as $cal) {
        $numero = 0;
        $sem = null;
        for ($d = -CALENDAR_DAYS_BACK; $d <= CALENDAR_DAYS_AHEAD; $d++) {
            $fecha = days_from_today($d);
            $s = semestre_en($cal, $fecha);
            if ($s !== $sem) {
                [$sem, $numero] = [$s, 0];
            }
            $numero++;
            $pasarela = ($numero + ($cal === 'B' ? 1 : 0)) % 2 === 0;
            $temas = $pasarela ? TEMAS_PASARELA : TEMAS_EXPRESION;
            q('INSERT INTO clases (calendario, semestre, numero_clase, titulo, enfoque, fecha) VALUES (?, ?, ?, ?, ?, ?)',
                [$cal, $s, $numero, $temas[intdiv($numero, 2) % count($temas)], $pasarela ? 'Pasarela' : 'Expresión', $fecha]);
        }
    }
}

// [nombre, calendario, días, días desde el inicio, días desde la graduación (null = activo), edades]
function definiciones_grupos(): array
{
    return [
        ['Pasarela Sábados 9-12', 'A', 'Sábado', 200, null, [18, 99]],
        ['Modelaje Infantil Sábados 2-5', 'A', 'Sábado', 150, null, [5, 12]],
        ['Pasarela Lunes y Miércoles 4-6', 'A', 'Lunes, Miércoles', 120, null, [18, 99]],
        ['Expresión y Cámara Martes y Jueves 6-8', 'B', 'martes y jueves', 90, null, [18, 99]],
        ['Teens Viernes 3-6', 'B', 'Viernes', 180, null, [13, 17]],
        ['Intensivo Mañanas 8-11', 'B', 'Lunes, Martes, Miércoles, Jueves, Viernes', 45, null, [16, 99]],
        ['Élite Domingos 10-1', 'A', 'Dom', 240, null, [16, 99]],
        ['Fotografía y Pose Jueves 2-4', 'B', 'Jueves', 60, null, [14, 99]],
        ['Promoción Enero Sábados 9-12', 'A', 'Sábado', 400, 70, [16, 99]],
        ['Pasarela Avanzada Miércoles 5-7', 'B', 'Miércoles', 330, 40, [18, 99]],
    ];
}

function seed_academy(array $people, array $accounts): void
{
    seed_classes();
    $grupos = [];
    foreach (definiciones_grupos() as $i => [$nombre, $cal, $dias, $desde, $graduado, $edades]) {
        $inicio = days_from_today(-$desde);
        $fin = $graduado === null ? null : days_from_today(-$graduado);
        q('INSERT INTO grupos (nombre, calendario, semestre, dias_semana, mensualidad, fecha_inicio, graduado, graduado_en, creado_en)
            VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)', [$nombre, $cal, semestre_en($cal, $fin ?? today_text()), $dias,
            [180000, 220000, 250000, 280000][$i % 4], $inicio, $fin === null ? 0 : 1, $fin, $inicio . ' 08:00:00']);
        $grupos[] = ['id' => (int) db()->lastInsertId(), 'calendario' => $cal, 'dias_semana' => $dias,
            'fecha_inicio' => $inicio, 'fin' => $fin, 'edades' => $edades, 'alumnos' => []];
    }
    matricular($people, $grupos);
    foreach ($grupos as $g) {
        seed_attendance($g);
        seed_grades($g);
    }
}

// Fills each group (up to 26) with students of its ages; the demo student goes to the first one.
function matricular(array $people, array &$grupos): void
{
    foreach ($people as $id => $p) {
        if (!$p['estudiante']) {
            continue;
        }
        $edad = $p['edad'] ?? 20;
        $options = [];
        foreach ($grupos as $gi => $g) {
            if (count($g['alumnos']) < 26 && $edad >= $g['edades'][0] && $edad <= $g['edades'][1]) {
                $options[] = $gi;
            }
        }
        if ($p['fija'] === 'estudiante' || $p['fija'] === 'pendiente') {
            $options = [0];
        } elseif ($options === [] || chance(0.12)) {
            continue;   // registered, not enrolled yet
        }
        $gi = pick($options);
        $g = &$grupos[$gi];
        q('INSERT INTO estudiantes (persona_id, grupo_id, graduado, matriculado_en) VALUES (?, ?, ?, ?)',
            [$id, $g['id'], $g['fin'] === null ? 0 : 1, $g['fecha_inicio'] . ' 09:00:00']);
        $g['alumnos'][(int) db()->lastInsertId()] = between(0.6, 0.98);
        unset($g);
    }
}

function seed_attendance(array $g): void
{
    if ($g['alumnos'] === []) {
        return;
    }
    $hasta = $g['fin'] ?? days_from_today(-1);
    foreach (fechas_de_clase($g, $hasta) as $fecha) {
        if (chance(0.07)) {
            continue;   // a class nobody registered
        }
        q('INSERT INTO asistencias (grupo_id, fecha, registrado_en) VALUES (?, ?, ?)', [$g['id'], $fecha, $fecha . ' 20:00:00']);
        $aid = (int) db()->lastInsertId();
        $orden = 0;
        foreach ($g['alumnos'] as $est => $constancia) {
            if (chance($constancia)) {
                q('INSERT INTO asistencia_presentes (asistencia_id, estudiante_id, orden) VALUES (?, ?, ?)', [$aid, $est, $orden++]);
            }
        }
    }
}

function seed_grades(array $g): void
{
    $dias = (int) ((strtotime($g['fin'] ?? today_text()) - strtotime($g['fecha_inicio'])) / 86400);
    $semestres = min(3, 1 + intdiv($dias, SEMESTER_DAYS));
    foreach (array_keys($g['alumnos']) as $est) {
        $nivel = between(2.8, 4.7);
        for ($s = 1; $s <= $semestres; $s++) {
            $completo = $s < $semestres || $g['fin'] !== null;
            foreach (['cognitivo', 'procedimental', 'actitudinal'] as $area) {
                for ($item = 1; $item <= ($completo ? 4 : 2); $item++) {
                    $nota = round(max(1.0, min(5.0, $nivel + between(-0.6, 0.6))), 1);
                    q('INSERT INTO notas (estudiante_id, semestre, area, item, nota) VALUES (?, ?, ?, ?, ?)',
                        [$est, $s, $area, $item, $nota]);
                }
            }
        }
    }
}
