<?php
// Polaroid and book photos of a person, with one principal photo per kind.

declare(strict_types=1);

const FOTO_LIMITES = ['polaroid' => 4, 'book' => 12];

function foto_record(array $f): array
{
    return ['id' => (int) $f['id'], 'url' => foto_url($f['archivo']), 'es_principal' => (int) $f['es_principal'] === 1,
        'tipo' => $f['tipo']];
}

function fotos_de(int $personaId, string $tipo): array
{
    $rows = q_all('SELECT * FROM fotos WHERE persona_id = ? AND tipo = ? ORDER BY id', [$personaId, $tipo]);
    return array_map('foto_record', $rows);
}

// Adds a stored file as the person's photo; the first of its kind becomes principal.
function foto_agregar(int $personaId, string $tipo, string $archivo): array
{
    $hay = (int) q_val('SELECT COUNT(*) FROM fotos WHERE persona_id = ? AND tipo = ?', [$personaId, $tipo]);
    q('INSERT INTO fotos (persona_id, tipo, archivo, es_principal, creado_en) VALUES (?, ?, ?, ?, ?)',
        [$personaId, $tipo, $archivo, $hay === 0 ? 1 : 0, now_text()]);
    return foto_record(q_one('SELECT * FROM fotos WHERE id = ?', [(int) db()->lastInsertId()]));
}

// Keeps exactly one principal photo per kind while any photo is left.
function fotos_reparar_principal(int $personaId, string $tipo): void
{
    $hay = q_val('SELECT 1 FROM fotos WHERE persona_id = ? AND tipo = ? AND es_principal = 1', [$personaId, $tipo]);
    if ($hay === null) {
        q('UPDATE fotos SET es_principal = 1 WHERE id = (SELECT MIN(id) FROM fotos WHERE persona_id = ? AND tipo = ?)',
            [$personaId, $tipo]);
    }
}

function foto_eliminar(array $foto): void
{
    q('DELETE FROM fotos WHERE id = ?', [$foto['id']]);
    fotos_reparar_principal((int) $foto['persona_id'], $foto['tipo']);
    upload_remove('fotos', $foto['archivo']);
}
