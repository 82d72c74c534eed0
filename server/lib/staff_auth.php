<?php
// Guards of the back-office JSON endpoints.

declare(strict_types=1);

const CSRF_ERROR = 'Token de seguridad inválido. Recarga e inténtalo de nuevo.';

function staff_user_by_id(int $id): ?array
{
    $u = q_one('SELECT * FROM usuarios WHERE id = ?', [$id]);
    return ($u !== null && $u['password_hash'] !== null) ? $u : null;
}

// The signed-in staff user of an open PHPSESSID session, or null.
function staff_current(): ?array
{
    $id = session_subject('uid');
    $user = $id === null ? null : staff_user_by_id($id);
    if ($user !== null && !session_clave_vigente($user['password_hash'])) {
        $user = null;       // the password changed since this session signed in
    }
    if ($id !== null && $user === null) {
        $_SESSION = [];     // or the account was deleted meanwhile
    }
    return $user;
}

// Every back-office endpoint starts here. Without a live session the answer is 401.
// A POST must carry the session's token in `csrf`, except a multipart upload, which
// must come from a script (X-Requested-With) so that a foreign page cannot send it.
function require_staff(bool $uploads = false): array
{
    session_open(STAFF_SESSION);
    $user = staff_current();
    if ($user === null) {
        session_write_close();
        fail('Sesión expirada. Vuelve a iniciar sesión.', 401);
    }
    if (is_post()) {
        if ($uploads) {
            if (($_SERVER['HTTP_X_REQUESTED_WITH'] ?? '') !== 'XMLHttpRequest') {
                session_write_close();
                fail('Solicitud no permitida');
            }
            if ((int) ($_SERVER['CONTENT_LENGTH'] ?? 0) > MAX_UPLOAD_BYTES + 64 * 1024) {
                session_write_close();
                fail('La foto supera el tamaño máximo de ' . (MAX_UPLOAD_BYTES >> 20) . ' MB');
            }
        }
        if (request_too_large()) {
            session_write_close();
            fail(REQUEST_TOO_LARGE);
        }
        if (!$uploads && !csrf_valid(post_raw('csrf'))) {
            session_write_close();
            fail(CSRF_ERROR);
        }
    }
    // The session is not written again during the request, so parallel requests of
    // the same user do not wait for each other.
    session_write_close();
    return $user;
}

function require_admin(array $user, string $what): void
{
    if ($user['rol'] !== 'admin') {
        fail('Solo un administrador puede ' . $what . '.');
    }
}

function roles_table(): array
{
    return ['admin' => 'Administrador', 'docente' => 'Docente'];
}

// The user record as the client keeps it.
function usuario_publico(array $u): array
{
    return [
        'id' => (int) $u['id'],
        'nombre' => $u['nombre'],
        'email' => $u['email'],
        'rol' => $u['rol'],
        'rol_label' => roles_table()[$u['rol']] ?? $u['rol'],
        'telefono' => $u['telefono'],
        'foto_perfil' => $u['foto_perfil'],
        'tema' => $u['tema'],
        'activo' => $u['password_hash'] !== null,
    ];
}
