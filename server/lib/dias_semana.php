<?php
// Weekday texts of groups ("Lunes, Miércoles", "lun y mie", "Sáb"), read the same way
// the desktop client reads them.

declare(strict_types=1);

const DIAS = [1 => 'Lunes', 2 => 'Martes', 3 => 'Miércoles', 4 => 'Jueves', 5 => 'Viernes', 6 => 'Sábado', 7 => 'Domingo'];

function strip_accents(string $s): string
{
    return strtr($s, ['á' => 'a', 'é' => 'e', 'í' => 'i', 'ó' => 'o', 'ú' => 'u', 'Á' => 'A', 'É' => 'E',
        'Í' => 'I', 'Ó' => 'O', 'Ú' => 'U', 'ñ' => 'n', 'Ñ' => 'N']);
}

// Weekday numbers (1 Monday .. 7 Sunday) named in the text.
function parse_dias(string $text): array
{
    $t = strtolower(strip_accents($text));
    $found = [];
    foreach (DIAS as $n => $name) {
        if (str_contains($t, strtolower(strip_accents($name)))) {
            $found[$n] = true;
        }
    }
    foreach (['lun' => 1, 'mar' => 2, 'mie' => 3, 'jue' => 4, 'vie' => 5, 'sab' => 6, 'dom' => 7] as $abbr => $n) {
        if (preg_match('/\b' . $abbr . '\b/', $t) === 1) {
            $found[$n] = true;
        }
    }
    $days = array_keys($found);
    sort($days);
    return $days;
}

function format_dias(array $days): string
{
    sort($days);
    return implode(', ', array_map(static fn (int $d) => DIAS[$d], $days));
}

function weekday_of(string $date): int
{
    return (int) date('N', strtotime($date . ' 12:00:00'));
}

// Whether the group meets on that date: on one of its days and not before its start.
function grupo_tiene_clase(array $grupo, string $fecha): bool
{
    $days = parse_dias((string) $grupo['dias_semana']);
    if ($days !== [] && !in_array(weekday_of($fecha), $days, true)) {
        return false;
    }
    return $grupo['fecha_inicio'] === '' || $fecha >= $grupo['fecha_inicio'];
}
