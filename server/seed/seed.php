<?php
// Creates and fills a new database: php seed.php --size N --accounts FILE [--today YYYY-MM-DD]
// The data is dated around --today (the real date by default); the day is kept in `ajustes`
// so that a later start can move the data to another day (upgrade.php).
// Written to a temporary file first and renamed at the end, so an interrupted seed
// leaves no half-filled database behind.

declare(strict_types=1);

require __DIR__ . '/../lib/bootstrap.php';
foreach (['rand', 'data', 'images', 'staff', 'people', 'academy', 'castings', 'photos'] as $part) {
    require __DIR__ . '/' . $part . '.php';
}

$opts = getopt('', ['size:', 'accounts:', 'today:']);
$size = max(10, (int) ($opts['size'] ?? 300));
$hoy = (string) ($opts['today'] ?? date('Y-m-d'));
if (!is_date($hoy)) {
    fwrite(STDERR, "seed: --today wants a date YYYY-MM-DD\n");
    exit(2);
}
$GLOBALS['velmora_hoy'] = $hoy;
$accounts = parse_ini_file((string) ($opts['accounts'] ?? __DIR__ . '/../config/demo_accounts.ini'), true);
if ($accounts === false) {
    fwrite(STDERR, "seed: cannot read the accounts file\n");
    exit(1);
}

$started = microtime(true);
$final = data_dir() . '/velmora.sqlite';
$tmp = $final . '.seeding';
@unlink($tmp);
putenv('VELMORA_DB=' . $tmp);

db()->exec(file_get_contents(__DIR__ . '/../lib/schema.sql'));
db()->exec('PRAGMA synchronous = OFF');

$pool = photo_pool($size);
mt_srand(20250601 + $size);
in_transaction(static function () use ($accounts, $size, $pool): void {
    seed_staff($accounts);
    $people = seed_people($accounts, $size);
    seed_academy($people, $accounts);
    seed_castings();
    seed_photos($people, $pool);
    q("INSERT INTO ajustes (clave, valor) VALUES ('dia_datos', ?)", [today_text()]);
});
$count = (int) q_val('SELECT COUNT(*) FROM personas');
// Readers and the writer of the running server do not block each other in WAL mode.
db()->exec('PRAGMA journal_mode = WAL');
db_close();
rename($tmp, $final);
fprintf(STDERR, "seed: %d people in %.2f s, dated around %s\n", $count, microtime(true) - $started, $hoy);
