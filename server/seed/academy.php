<?php
// Groups with their hour range in the name, over a year of classes on calendars A and B,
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

// The class calendars. A calendar has classes only on the days its groups meet, one series per
// day set, numbered within the semester, so that a Saturday group reads "Clase #1, #2, #3". The
// groups of one calendar are chosen with day sets that do not overlap; a group whose text names no
// day ("L-V", empty) takes every class of its calendar, as the program reads it.
function seed_classes(array $definiciones): void
{
    foreach (['A', 'B'] as $cal) {
        $series = [];
        foreach ($definiciones as $d) {
            $dias = parse_dias($d['dias']);
            if ($d['calendario'] !== $cal || $dias === []) {
                continue;
            }
            $key = implode(',', $dias);
            $series[$key] ??= ['dias' => $dias, 'solo_c' => true, 'desde' => $d['desde']];
            $series[$key]['solo_c'] = $series[$key]['solo_c'] && $d['semestre'] === 'C';
            $series[$key]['desde'] = max($series[$key]['desde'], $d['desde']);
        }
        foreach ($series as $serie) {
            $numero = 0;
            $sem = null;
            // A short course (semester "C") has its own series from its first day: #1, #2, …
            for ($d = $serie['solo_c'] ? -$serie['desde'] : -CALENDAR_DAYS_BACK; $d <= CALENDAR_DAYS_AHEAD; $d++) {
                $fecha = days_from_today($d);
                if (!in_array(weekday_of($fecha), $serie['dias'], true)) {
                    continue;
                }
                $s = $serie['solo_c'] ? 'C' : semestre_en($cal, $fecha);
                if ($s !== $sem) {
                    [$sem, $numero] = [$s, 0];
                }
                $numero++;
                insert_clase($cal, $s, $numero, $fecha);
            }
        }
    }
    // One class of calendar B still without a date: every group of B lists it.
    insert_clase('B', semestre_en('B', today_text()), 1, '', 'Ensayo general (fecha por definir)');
}

function insert_clase(string $cal, string $sem, int $numero, string $fecha, ?string $titulo = null): void
{
    $pasarela = ($numero + ($cal === 'B' ? 1 : 0)) % 2 === 0;
    $temas = $pasarela ? TEMAS_PASARELA : TEMAS_EXPRESION;
    q('INSERT INTO clases (calendario, semestre, numero_clase, titulo, enfoque, fecha) VALUES (?, ?, ?, ?, ?, ?)',
        [$cal, $sem, $numero, $titulo ?? $temas[intdiv($numero, 2) % count($temas)], $pasarela ? 'Pasarela' : 'Expresión',
            $fecha]);
}

// The groups. `desde`: days since the start (with `sin_inicio` the start date is not recorded;
// the students joined that many days ago); `graduado`: days since graduation, null while active;
// `semestre`: null follows the calendar, "C" is a short course. The weekday texts keep the forms
// staff typed in older records: "SÁBADOS", "Lun-Vie" (read as Monday and Friday only), "L-V"
// and "" (no day named: every class of the calendar), "mié", "Dom".
function definiciones_grupos(): array
{
    $g = static fn (string $nombre, string $cal, string $dias, int $desde, ?int $graduado, array $edades,
        ?string $semestre = null, bool $sinInicio = false): array => ['nombre' => $nombre, 'calendario' => $cal,
        'dias' => $dias, 'desde' => $desde, 'graduado' => $graduado, 'edades' => $edades,
        'semestre' => $semestre, 'sin_inicio' => $sinInicio];
    return [
        $g('Pasarela Sábados 9-12', 'A', 'Sábado', 200, null, [18, 99]),
        $g('Modelaje Infantil Sábados 2-5', 'A', 'SÁBADOS', 150, null, [5, 12]),
        $g('Pasarela Lunes y Miércoles 4-6', 'A', 'Lunes, Miércoles', 120, null, [18, 99]),
        $g('Expresión y Cámara Martes y Jueves 6-8', 'B', 'martes y jueves', 90, null, [18, 99]),
        $g('Teens Lunes a Viernes 3-6', 'B', 'Lun-Vie', 180, null, [13, 17]),
        $g('Intensivo Mañanas 8-11', 'B', 'L-V', 45, null, [16, 99]),
        $g('Élite Domingos 10-1', 'A', 'Dom', 240, null, [16, 99]),
        $g('Fotografía y Pose Jueves 2-4', 'A', 'Jueves', 60, null, [14, 99]),
        $g('Promoción Enero Sábados 9-12', 'A', 'Sábado', 400, 70, [16, 99]),
        $g('Pasarela Avanzada Miércoles 5-7', 'B', 'mié', 330, 40, [18, 99]),
        $g('Curso Corto Sábados 3-5', 'B', 'Sábado', 50, null, [16, 99], 'C'),
        $g('Taller Abierto de Pasarela', 'A', '', 30, null, [14, 99], null, true),
    ];
}

function seed_academy(array $people, array $accounts): void
{
    $definiciones = definiciones_grupos();
    seed_classes($definiciones);
    $grupos = [];
    foreach ($definiciones as $i => $d) {
        $alta = days_from_today(-$d['desde']);
        $inicio = $d['sin_inicio'] ? '' : $alta;
        $fin = $d['graduado'] === null ? null : days_from_today(-$d['graduado']);
        $semestre = $d['semestre'] ?? semestre_en($d['calendario'], $fin ?? today_text());
        q('INSERT INTO grupos (nombre, calendario, semestre, dias_semana, mensualidad, fecha_inicio, graduado, graduado_en, creado_en)
            VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)', [$d['nombre'], $d['calendario'], $semestre, $d['dias'],
            [180000, 220000, 250000, 280000][$i % 4], $inicio, $fin === null ? 0 : 1, $fin, $alta . ' 08:00:00']);
        $grupos[] = ['id' => (int) db()->lastInsertId(), 'calendario' => $d['calendario'], 'dias_semana' => $d['dias'],
            'fecha_inicio' => $inicio, 'alta' => $alta, 'fin' => $fin, 'edades' => $d['edades'], 'alumnos' => []];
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
            [$id, $g['id'], $g['fin'] === null ? 0 : 1, $g['alta'] . ' 09:00:00']);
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
        if ($fecha < $g['alta']) {
            continue;   // a group without a recorded start: only since its students joined
        }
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
    $dias = (int) ((strtotime($g['fin'] ?? today_text()) - strtotime($g['alta'])) / 86400);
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
