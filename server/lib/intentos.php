<?php
// Limits on guessing: failed sign-ins and checks of the current password, document look-ups,
// activations, code checks and code requests are kept in SQLite per account and per client
// address. Within attempt_window() seconds an account takes attempt_limit() of them and an
// address three times as many (several people may share one). A refused request is not counted,
// so a lock ends by itself once the oldest failures leave the window. Keys are stored as a
// fixed-size digest of what was typed, and rows older than the window are deleted.

declare(strict_types=1);

const DEMASIADOS_INTENTOS = 'Demasiados intentos. Intenta de nuevo en unos minutos.';

function attempt_limit(): int
{
    $n = getenv('VELMORA_ATTEMPT_LIMIT');
    return ($n !== false && ctype_digit($n) && (int) $n > 0) ? (int) $n : 10;
}

function attempt_window(): int
{
    $s = getenv('VELMORA_ATTEMPT_WINDOW');
    return ($s !== false && ctype_digit($s) && (int) $s > 0) ? (int) $s : 600;
}

// Opens an attempt against the client's address and the account ("staff", "portal",
// "documento", "codigo", "solicitud" with the address or number it names). Returns null when
// either is locked; otherwise the attempt is already counted as a failure (so that parallel
// tries count too) and the returned handle lets intento_exito() take it back.
function intento_abrir(string $tipo, string $cuenta): ?array
{
    $cuenta = strtolower(trim($cuenta));
    // [key, limit]: the address first, then the account.
    $claves = [[intento_clave('ip:' . ($_SERVER['REMOTE_ADDR'] ?? '')), 3 * attempt_limit()]];
    if ($cuenta !== '') {
        $claves[] = [intento_clave($tipo . ':' . $cuenta), attempt_limit()];
    }
    return in_transaction(static function () use ($claves): ?array {
        $ahora = time();
        $desde = $ahora - attempt_window();
        q('DELETE FROM intentos WHERE momento <= ?', [$desde]);
        foreach ($claves as [$clave, $limite]) {
            if ((int) q_val('SELECT COUNT(*) FROM intentos WHERE clave = ? AND momento > ?', [$clave, $desde]) >= $limite) {
                return null;
            }
        }
        $ids = [];
        foreach ($claves as [$clave]) {
            q('INSERT INTO intentos (clave, momento) VALUES (?, ?)', [$clave, $ahora]);
            $ids[] = (int) db()->lastInsertId();
        }
        return ['ids' => $ids, 'cuenta' => $claves[1][0] ?? null];
    });
}

// Whatever was typed (a 15 MB "e-mail" too) takes 64 characters.
function intento_clave(string $texto): string
{
    return hash('sha256', $texto);
}

// The attempt succeeded: the account's failures are forgotten. The attempt itself no longer
// counts, except against the address when $cuentaEnLaDireccion: a document look-up that finds
// somebody still counts there, so that numbers cannot be walked through.
function intento_exito(array $intento, bool $cuentaEnLaDireccion = false): void
{
    $ids = $cuentaEnLaDireccion ? array_slice($intento['ids'], 1) : $intento['ids'];
    in_transaction(static function () use ($intento, $ids): void {
        foreach ($ids as $id) {
            q('DELETE FROM intentos WHERE id = ?', [$id]);
        }
        if ($intento['cuenta'] !== null) {
            q('DELETE FROM intentos WHERE clave = ?', [$intento['cuenta']]);
        }
    });
}

// For JSON endpoints: the attempt, or the refusal.
function intento_o_rechazo(string $tipo, string $cuenta): array
{
    $intento = intento_abrir($tipo, $cuenta);
    if ($intento === null) {
        fail(DEMASIADOS_INTENTOS);
    }
    return $intento;
}
