<?php
// Public staff password recovery and first password of invited staff:
// accion "solicitar" (email), "verificar" (email, codigo), "cambiar" (email, codigo, password).

declare(strict_types=1);

require_method('POST');
if (request_too_large()) {
    fail(REQUEST_TOO_LARGE);
}
$accion = post_str('accion');
if (!in_array($accion, ['solicitar', 'verificar', 'cambiar'], true)) {
    fail('Acción desconocida', 404);
}
$email = strtolower(post_str('email'));
if (!is_email($email)) {
    fail('Escribe un correo válido');
}
$user = q_one('SELECT * FROM usuarios WHERE email = ?', [$email]);
$propositos = ['staff_recuperar', 'staff_invitacion'];

switch ($accion) {
    case 'solicitar':
        // Every request counts: each one writes a message. The answer is the same whether or
        // not the address has an account.
        intento_o_rechazo('solicitud', $email);
        if ($user !== null) {
            if ($user['password_hash'] === null) {
                staff_invitar($user);
            } else {
                code_issue('staff_recuperar', $email, RECOVERY_CODE_SECONDS, 'Código para recuperar tu contraseña',
                    "Hola {$user['nombre']}:\n\nRecibimos una solicitud para cambiar la contraseña de tu cuenta de Velmora.");
            }
        }
        ok(['msg' => 'Si el correo pertenece a una cuenta del equipo, te enviamos un código de 6 dígitos.']);

    case 'verificar':
        $intento = intento_o_rechazo('codigo', $email);
        if ($user === null || code_check($propositos, $email, post_str('codigo')) === null) {
            fail('Código incorrecto o vencido');
        }
        intento_exito($intento);
        ok(['msg' => 'Código verificado']);

    case 'cambiar':
        $password = post_raw('password');
        if (strlen($password) < 8) {
            fail('La contraseña debe tener al menos 8 caracteres');
        }
        $intento = intento_o_rechazo('codigo', $email);
        $code = $user === null ? null : code_check($propositos, $email, post_str('codigo'));
        if ($code === null) {
            fail('Código incorrecto o vencido');
        }
        intento_exito($intento);
        in_transaction(static function () use ($code, $user, $password): void {
            code_consume($code);
            q('UPDATE usuarios SET password_hash = ? WHERE id = ?', [password_hash($password, PASSWORD_DEFAULT), $user['id']]);
        });
        ok(['msg' => 'Contraseña guardada. Ya puedes iniciar sesión.']);
}
