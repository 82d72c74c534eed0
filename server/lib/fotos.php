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

function fotos_cuenta(int $personaId, string $tipo): int
{
    return (int) q_val('SELECT COUNT(*) FROM fotos WHERE persona_id = ? AND tipo = ?', [$personaId, $tipo]);
}

function fotos_limite_texto(string $tipo): string
{
    $limite = FOTO_LIMITES[$tipo];
    return "Máximo $limite fotos en $tipo. Elimina una primero.";
}

// Adds a stored file as the person's photo within the limit of its kind; the photo becomes
// principal when the kind has none. The count, the insert and the principal mark are one
// transaction, so parallel uploads can neither pass the limit nor make two principals.
// A refusal throws DomainException with the text for the user.
function foto_agregar(int $personaId, string $tipo, string $archivo): array
{
    return in_transaction(static function () use ($personaId, $tipo, $archivo): array {
        if (fotos_cuenta($personaId, $tipo) >= FOTO_LIMITES[$tipo]) {
            throw new DomainException(fotos_limite_texto($tipo));
        }
        $principal = q_val('SELECT 1 FROM fotos WHERE persona_id = ? AND tipo = ? AND es_principal = 1',
            [$personaId, $tipo]) === null;
        q('INSERT INTO fotos (persona_id, tipo, archivo, es_principal, creado_en) VALUES (?, ?, ?, ?, ?)',
            [$personaId, $tipo, $archivo, $principal ? 1 : 0, now_text()]);
        return foto_record(q_one('SELECT * FROM fotos WHERE id = ?', [(int) db()->lastInsertId()]));
    });
}

// Makes one photo the principal of its kind: first every mark goes, then the new one is set,
// in one transaction (the unique index on principal photos allows no moment with two).
function foto_hacer_principal(array $foto): void
{
    in_transaction(static function () use ($foto): void {
        q('UPDATE fotos SET es_principal = 0 WHERE persona_id = ? AND tipo = ? AND es_principal = 1',
            [$foto['persona_id'], $foto['tipo']]);
        if (q('UPDATE fotos SET es_principal = 1 WHERE id = ?', [$foto['id']])->rowCount() === 0) {
            throw new DomainException('La foto no existe');
        }
    });
}

// Keeps exactly one principal photo per kind while any photo is left (inside a transaction).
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
    in_transaction(static function () use ($foto): void {
        q('DELETE FROM fotos WHERE id = ?', [$foto['id']]);
        fotos_reparar_principal((int) $foto['persona_id'], $foto['tipo']);
    });
    upload_remove('fotos', $foto['archivo']);
}
