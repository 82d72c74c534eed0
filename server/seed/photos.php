<?php
// Photos of the seeded people: copies (hard links where possible) of a pool of drawn pictures.

declare(strict_types=1);

// Draws the pool once; small seeds draw fewer pictures so that tests start fast.
function photo_pool(int $size): array
{
    $dir = data_dir() . '/uploads/pool';
    if (!is_dir($dir)) {
        mkdir($dir, 0700, true);
    }
    $count = $size < 100 ? 3 : 12;
    $pool = ['polaroid' => [], 'book' => []];
    for ($i = 0; $i < $count; $i++) {
        $pool['polaroid'][] = $p = "$dir/polaroid_$i.jpg";
        draw_polaroid($i, $p);
        $pool['book'][] = $b = "$dir/book_$i.jpg";
        draw_book($i, $b);
    }
    return $pool;
}

function pool_copy(string $source): string
{
    $name = bin2hex(random_bytes(16)) . '.jpg';
    $target = upload_dir('fotos') . '/' . $name;
    if (!@link($source, $target)) {
        copy($source, $target);
    }
    return $name;
}

// Fixed numbers of photos for the people the README names: [book, polaroid].
const FOTOS_FIJAS = ['modelo' => [7, 4], 'estudiante' => [2, 3], 'pendiente' => [0, 2], 'menor' => [0, 2],
    'book_lleno' => [12, 2], 'extranjera' => [3, 1], 'decimales' => [2, 1]];

// Photos for the first 400 people with a role (and the named ones); the rest of a large seed has none.
function seed_photos(array $people, array $pool): void
{
    $done = 0;
    foreach ($people as $id => $p) {
        $fijas = FOTOS_FIJAS[$p['fija'] ?? ''] ?? null;
        if ($done >= 400 && $fijas === null) {
            continue;
        }
        if ($p['fija'] !== null) {
            [$book, $polaroid] = $fijas ?? [0, 0];
        } else {
            $book = $p['modelo'] ? (chance(0.8) ? mt_rand(2, 9) : 0) : 0;
            $polaroid = $p['modelo'] ? mt_rand(0, 4) : ($p['estudiante'] && chance(0.35) ? mt_rand(1, 4) : 0);
        }
        foreach (['book' => $book, 'polaroid' => $polaroid] as $tipo => $n) {
            for ($i = 0; $i < $n; $i++) {
                foto_agregar($id, $tipo, pool_copy(pick($pool[$tipo])));
            }
        }
        if ($book + $polaroid > 0) {
            $done++;
        }
    }
}
