<?php
// Six-digit codes for password recovery and staff invitations. Only a hash is stored;
// a new code replaces the open ones of the same purpose; a code allows a few wrong tries.

declare(strict_types=1);

function code_hash(string $code): string
{
    return hash('sha256', $code);
}

// Creates a code, writes the message to the outbox and returns the code.
function code_issue(string $proposito, string $email, int $seconds, string $asunto, string $intro): string
{
    $code = sprintf('%06d', random_int(0, 999999));
    // One transaction, so that parallel requests leave exactly one open code.
    in_transaction(static function () use ($code, $proposito, $email, $seconds): void {
        q('UPDATE codigos SET usado = 1 WHERE email = ? AND proposito = ? AND usado = 0', [$email, $proposito]);
        q('INSERT INTO codigos (proposito, email, codigo_hash, expira_en) VALUES (?, ?, ?, ?)',
            [$proposito, $email, code_hash($code), time() + $seconds]);
    });
    $vence = $seconds >= 3600 ? intdiv($seconds, 3600) . ' horas' : intdiv($seconds, 60) . ' minutos';
    outbox_send($email, $asunto, "$intro\n\nCódigo: $code\nVence en $vence.\n\nSi no lo pediste, ignora este mensaje.");
    return $code;
}

// The open code row that matches, or null. A wrong code counts as one try of every open code.
function code_check(array $propositos, string $email, string $code): ?array
{
    if (preg_match('/^\d{6}$/', $code) !== 1) {
        return null;
    }
    $marks = implode(',', array_fill(0, count($propositos), '?'));
    // Read and counted in one transaction: parallel guesses cannot pass the number of tries.
    return in_transaction(static function () use ($marks, $propositos, $email, $code): ?array {
        $rows = q_all("SELECT * FROM codigos WHERE email = ? AND proposito IN ($marks) AND usado = 0 AND expira_en >= ?
            AND intentos < ? ORDER BY id DESC", array_merge([$email], $propositos, [time(), CODE_MAX_ATTEMPTS]));
        foreach ($rows as $row) {
            if (hash_equals($row['codigo_hash'], code_hash($code))) {
                return $row;
            }
        }
        foreach ($rows as $row) {
            q('UPDATE codigos SET intentos = intentos + 1 WHERE id = ?', [$row['id']]);
        }
        return null;
    });
}

// Inside the transaction of the change it allows: a code is used once, even by parallel requests.
function code_consume(array $row): void
{
    if (q('UPDATE codigos SET usado = 1 WHERE id = ? AND usado = 0', [$row['id']])->rowCount() === 0) {
        throw new DomainException('Código incorrecto o vencido');
    }
}

function staff_invitar(array $usuario): string
{
    return code_issue('staff_invitacion', $usuario['email'], INVITATION_CODE_SECONDS,
        'Tu acceso a la app de Velmora',
        "Hola {$usuario['nombre']}:\n\nTe damos la bienvenida al equipo de Velmora. En la app, toca \"Tengo un código de invitación\", escribe tu correo y este código para crear tu contraseña.");
}
