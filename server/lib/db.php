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

function in_transaction(callable $work): mixed
{
    $pdo = db();
    $pdo->exec('BEGIN IMMEDIATE');
    try {
        $result = $work();
        $pdo->exec('COMMIT');
        return $result;
    } catch (Throwable $e) {
        $pdo->exec('ROLLBACK');
        throw $e;
    }
}

function now_text(): string
{
    return date('Y-m-d H:i:s');
}

function today_text(): string
{
    return date('Y-m-d');
}
