<?php
// One SQLite connection per request, prepared statements only.

declare(strict_types=1);

function db(): PDO
{
    if (!isset($GLOBALS['velmora_db'])) {
        $path = getenv('VELMORA_DB') ?: data_dir() . '/velmora.sqlite';
        $pdo = new PDO('sqlite:' . $path);
        $pdo->setAttribute(PDO::ATTR_ERRMODE, PDO::ERRMODE_EXCEPTION);
        $pdo->setAttribute(PDO::ATTR_DEFAULT_FETCH_MODE, PDO::FETCH_ASSOC);
        // Several workers share the file: wait for a writer instead of failing at once.
        $pdo->exec('PRAGMA busy_timeout = 10000');
        $pdo->exec('PRAGMA foreign_keys = ON');
        $GLOBALS['velmora_db'] = $pdo;
    }
    return $GLOBALS['velmora_db'];
}

function db_close(): void
{
    $GLOBALS['velmora_db'] = null;
}

function q(string $sql, array $params = []): PDOStatement
{
    $st = db()->prepare($sql);
    $st->execute($params);
    return $st;
}

function q_all(string $sql, array $params = []): array
{
    return q($sql, $params)->fetchAll();
}

function q_one(string $sql, array $params = []): ?array
{
    $row = q($sql, $params)->fetch();
    return $row === false ? null : $row;
}

function q_val(string $sql, array $params = []): mixed
{
    $v = q($sql, $params)->fetchColumn();
    return $v === false ? null : $v;
}

// Runs $work as one write transaction. BEGIN IMMEDIATE takes the write lock before the first
// read, so a count and the insert that depends on it cannot interleave with another worker's;
// the other workers wait (busy timeout) instead of failing. Nested calls join the outer one.
function in_transaction(callable $work): mixed
{
    if (($GLOBALS['velmora_tx_depth'] ?? 0) > 0) {
        return $work();
    }
    $pdo = db();
    $pdo->exec('BEGIN IMMEDIATE');
    $GLOBALS['velmora_tx_depth'] = 1;
    try {
        $result = $work();
        $pdo->exec('COMMIT');
        return $result;
    } catch (Throwable $e) {
        $pdo->exec('ROLLBACK');
        throw $e;
    } finally {
        $GLOBALS['velmora_tx_depth'] = 0;
    }
}

function now_text(): string
{
    return date('Y-m-d H:i:s');
}

function today_text(): string
{
    // The seed dates its data around the day it is given (serve --today).
    return $GLOBALS['velmora_hoy'] ?? date('Y-m-d');
}
