<?php
// Deterministic randomness for the seed: the same size gives the same data.

declare(strict_types=1);

function pick(array $list): mixed
{
    return $list[mt_rand(0, count($list) - 1)];
}

function chance(float $p): bool
{
    return mt_rand() / mt_getrandmax() < $p;
}

function between(float $lo, float $hi): float
{
    return $lo + (mt_rand() / mt_getrandmax()) * ($hi - $lo);
}

function days_from_today(int $days): string
{
    return date('Y-m-d', strtotime(today_text() . " $days days"));
}

// A time stamp that many days (and seconds) before the seed's day, from noon.
function hace(int $dias, int $segundos = 0): string
{
    return date('Y-m-d H:i:s', strtotime(today_text() . " 12:00:00 -$dias days -$segundos seconds"));
}

function ascii_slug(string $s): string
{
    $s = strtolower(strip_accents($s));
    return preg_replace('/[^a-z0-9]+/', '', $s);
}

function telefono_movil(): string
{
    return pick(['300', '301', '304', '310', '311', '312', '313', '314', '315', '316', '317', '318', '320', '321', '350'])
        . mt_rand(1000000, 9999999);
}
