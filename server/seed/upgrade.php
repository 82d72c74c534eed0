<?php
// Run by server/serve on every start with an existing database: php upgrade.php --today YYYY-MM-DD
// Adds what newer versions of the server need (tables, indexes), then moves every date of the
// data by whole weeks so that it is dated around --today again: a folder seeded weeks ago shows
// this week's classes, and classes stay on their groups' weekdays.

declare(strict_types=1);

require __DIR__ . '/../lib/bootstrap.php';

// [table, column] of every date and time stamp that belongs to the data (not codes or outbox).
const COLUMNAS_FECHA = [['personas', 'fecha_nacimiento'], ['personas', 'creado_en'], ['personas', 'portal_activado_en'],
    ['grupos', 'fecha_inicio'], ['grupos', 'graduado_en'], ['grupos', 'creado_en'], ['estudiantes', 'matriculado_en'],
    ['clases', 'fecha'], ['asistencias', 'fecha'], ['asistencias', 'registrado_en'], ['castings', 'fecha_casting'],
    ['castings', 'creado_en'], ['fotos', 'creado_en'], ['usuarios', 'creado_en']];

$opts = getopt('', ['today:']);
$hoy = (string) ($opts['today'] ?? date('Y-m-d'));
if (!is_date($hoy)) {
    fwrite(STDERR, "upgrade: --today wants a date YYYY-MM-DD\n");
    exit(2);
}

db()->exec("CREATE TABLE IF NOT EXISTS ajustes (clave TEXT PRIMARY KEY, valor TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS intentos (id INTEGER PRIMARY KEY, clave TEXT NOT NULL, momento INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS intentos_clave ON intentos (clave, momento);");
if (q_val("SELECT 1 FROM pragma_table_info('personas') WHERE name = 'correo_contacto'") === null) {
    db()->exec("ALTER TABLE personas ADD COLUMN correo_contacto TEXT NOT NULL DEFAULT ''");
}
// Attempts were once keyed by what was typed, of any length; the digests replace them.
q('DELETE FROM intentos WHERE length(clave) <> 64');
try {
    db()->exec('CREATE UNIQUE INDEX IF NOT EXISTS fotos_una_principal ON fotos (persona_id, tipo) WHERE es_principal = 1');
} catch (PDOException) {
    // Older data with two principal photos somewhere keeps working without the index.
}

$dia = q_val("SELECT valor FROM ajustes WHERE clave = 'dia_datos'");
if ($dia === null || !is_date((string) $dia)) {
    fwrite(STDERR, "serve: this data folder does not say which day it was seeded for, so its dates stay as they are;\n"
        . "       if the data looks stale, start again with scripts/demo --reset (or delete the data folder)\n");
    exit(0);
}
// Whole weeks, rounded down: the data's day is at most six days before --today, never after it
// (no attendance in the future).
$dias = (int) round((strtotime($hoy . ' 12:00:00') - strtotime($dia . ' 12:00:00')) / 86400);
$semanas = (int) floor($dias / 7);
if ($semanas === 0) {
    exit(0);
}
$mover = 7 * $semanas;
in_transaction(static function () use ($mover): void {
    // Two steps through a far year, so that moving (grupo, fecha) pairs never meets a pair not moved yet.
    foreach ([$mover + 400000, -400000] as $paso) {
        $mod = sprintf('%+d days', $paso);
        foreach (COLUMNAS_FECHA as [$tabla, $col]) {
            q("UPDATE $tabla SET $col = CASE WHEN length($col) = 10 THEN date($col, ?) ELSE datetime($col, ?) END
                WHERE $col IS NOT NULL AND length($col) IN (10, 19) AND julianday($col) IS NOT NULL", [$mod, $mod]);
        }
    }
    q("UPDATE ajustes SET valor = date(valor, ?) WHERE clave = 'dia_datos'", [sprintf('%+d days', $mover)]);
});
fprintf(STDERR, "serve: data moved %+d days, now dated around %s\n", $mover,
    (string) q_val("SELECT valor FROM ajustes WHERE clave = 'dia_datos'"));
