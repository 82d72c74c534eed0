<?php
// Passwords of staff and portal accounts: checks that take the same time whether or not the
// account exists, checks of a signed-in account's password counted like failed sign-ins, and the
// mark that ties a session to the password it signed in with.

declare(strict_types=1);

// A hash of no one's password, made like the stored ones: an unknown account costs the same check.
const CLAVE_DE_RELLENO = '$2y$10$Mmw6pJbTdn54xYUf5H1ky.aIUZ6dCQSM7mGsmoVzZQGYmDvssnyHG';

function clave_correcta(?string $hash, string $password): bool
{
    $relleno = password_needs_rehash(CLAVE_DE_RELLENO, PASSWORD_DEFAULT)
        ? password_hash(random_bytes(16), PASSWORD_DEFAULT) : CLAVE_DE_RELLENO;
    $ok = password_verify($password, $hash ?? $relleno);
    return $hash !== null && $ok;
}

// The current password of a signed-in account ($tipo and $cuenta as at sign-in), checked within
// the attempt limit of that account: a stolen session cannot guess its way to a new password.
// Answers the refusal ($error, or the lock) itself.
function clave_comprobada(string $tipo, string $cuenta, ?string $hash, string $password, string $error): void
{
    $intento = intento_o_rechazo($tipo, $cuenta);
    if (!clave_correcta($hash, $password)) {
        fail($error);
    }
    intento_exito($intento);
}

// What a session keeps of the password hash it signed in with. Any change of the password gives
// a new hash (new salt, even for the same password), so every session holding the old mark ends.
function clave_marca(?string $hash): string
{
    return $hash === null ? '' : hash('sha256', $hash);
}
