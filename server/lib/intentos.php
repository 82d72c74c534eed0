<?php
// Limits on guessing: failed sign-ins, document look-ups, activations, code checks and code
// requests are kept in SQLite per account and per client address. Within attempt_window()
// seconds an account takes attempt_limit() of them and an address three times as many (several
// people may share one). A refused request is not counted, so a lock ends by itself once the
// oldest failures leave the window.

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
    $claves = ['ip:' . ($_SERVER['REMOTE_ADDR'] ?? '')];
    if ($cuenta !== '') {
        $claves[] = $tipo . ':' . $cuenta;
    }
    return in_transaction(static function () use ($claves): ?array {
        $ahora = time();
        $desde = $ahora - attempt_window();
        foreach ($claves as $clave) {
            $limite = str_starts_with($clave, 'ip:') ? 3 * attempt_limit() : attempt_limit();
            if ((int) q_val('SELECT COUNT(*) FROM intentos WHERE clave = ? AND momento > ?', [$clave, $desde]) >= $limite) {
                return null;
            }
        }
        q('DELETE FROM intentos WHERE momento <= ?', [$desde]);
        $ids = [];
        foreach ($claves as $clave) {
            q('INSERT INTO intentos (clave, momento) VALUES (?, ?)', [$clave, $ahora]);
            $ids[] = (int) db()->lastInsertId();
        }
        return ['ids' => $ids, 'cuenta' => $claves[1] ?? null];
    });
}

// The attempt succeeded: it does not count, and the account's earlier failures are forgotten.
function intento_exito(array $intento): void
{
    in_transaction(static function () use ($intento): void {
        foreach ($intento['ids'] as $id) {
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
