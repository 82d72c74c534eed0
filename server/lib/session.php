<?php
// PHP sessions in the data folder: PHPSESSID for staff, APP_SESSID for the portal.
// A session expires after session_lifetime() seconds without a request.

declare(strict_types=1);

const STAFF_SESSION = 'PHPSESSID';
const PORTAL_SESSION = 'APP_SESSID';

function session_open(string $name): void
{
    $dir = data_dir() . '/sessions';
    if (!is_dir($dir)) {
        @mkdir($dir, 0700, true);
    }
    ini_set('session.save_path', $dir);
    ini_set('session.use_strict_mode', '1');
    ini_set('session.use_only_cookies', '1');
    ini_set('session.cookie_httponly', '1');
    ini_set('session.cookie_samesite', 'Lax');
    ini_set('session.gc_maxlifetime', (string) (session_lifetime() + 60));
    session_name($name);
    session_set_cookie_params(['path' => '/', 'httponly' => true, 'samesite' => 'Lax']);
    session_start();
}

// The signed-in id kept under $key, or null when absent or idle for too long.
// An expired session is emptied so that nothing of it can be used again.
function session_subject(string $key): ?int
{
    $id = $_SESSION[$key] ?? null;
    if (!is_int($id)) {
        return null;
    }
    if (time() - (int) ($_SESSION['last'] ?? 0) > session_lifetime()) {
        $_SESSION = [];
        return null;
    }
    $_SESSION['last'] = time();
    return $id;
}

// Starts a fresh signed-in session: new id (no fixation), new token, the mark of the password.
function session_sign_in(string $key, int $id, string $passwordHash): void
{
    session_regenerate_id(true);
    $_SESSION = [$key => $id, 'last' => time(), 'csrf' => new_token(), 'clave' => clave_marca($passwordHash)];
}

// Whether the session signed in with the account's current password (see clave_marca).
function session_clave_vigente(?string $passwordHash): bool
{
    $marca = $_SESSION['clave'] ?? null;
    return $passwordHash !== null && is_string($marca) && hash_equals(clave_marca($passwordHash), $marca);
}

// After a password change made in this session: this one stays signed in, the others end.
function session_clave_cambiada(string $passwordHash): void
{
    if (session_status() !== PHP_SESSION_ACTIVE) {
        session_start();
    }
    $_SESSION['clave'] = clave_marca($passwordHash);
    session_write_close();
}

// Ends the session and tells the browser to drop its cookie.
function session_end(): void
{
    $_SESSION = [];
    $name = session_name();
    session_destroy();
    setcookie($name, 'deleted', ['expires' => 1, 'path' => '/', 'httponly' => true, 'samesite' => 'Lax']);
}

function new_token(): string
{
    return bin2hex(random_bytes(32));
}

// The session's CSRF token, created on first use.
function csrf_token(): string
{
    if (!is_string($_SESSION['csrf'] ?? null) || $_SESSION['csrf'] === '') {
        $_SESSION['csrf'] = new_token();
    }
    return $_SESSION['csrf'];
}

function csrf_valid(string $sent): bool
{
    $token = $_SESSION['csrf'] ?? null;
    return is_string($token) && $token !== '' && hash_equals($token, $sent);
}
