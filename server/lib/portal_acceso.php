<?php
// Portal actions that need no signed-in person: sign-in, first activation by identity
// document, password recovery by code, sign-out.

declare(strict_types=1);

const AVISO_ACTIVACION_OTRO_CORREO = 'tu acceso al portal se activó con otro correo; si no fuiste tú, contacta a la academia';

function portal_csrf(): never
{
    ok(['csrf' => csrf_token()]);
}

function portal_login(): never
{
    $correo = strtolower(post_str('correo'));
    $intento = intento_o_rechazo('portal', $correo);
    $p = $correo === '' ? null : q_one('SELECT * FROM personas WHERE correo = ? COLLATE NOCASE ORDER BY portal_activado_en IS NULL LIMIT 1', [$correo]);
    if ($p !== null && $p['portal_activado_en'] === null) {
        fail('Tu cuenta aún no está activada. Toca "Activa tu cuenta con tu documento".');
    }
    // The same check, and time, whether or not the address has an account.
    if (!clave_correcta($p['portal_password_hash'] ?? null, post_raw('password'))) {
        fail('Correo o contraseña incorrectos');
    }
    intento_exito($intento);
    session_sign_in('pid', (int) $p['id'], $p['portal_password_hash']);
    ok(['persona' => portal_persona_record((int) $p['id'])]);
}

function portal_documento(): never
{
    $documento = post_str('documento');
    if (strlen(preg_replace('/[\s.\-]/', '', $documento)) < 5) {
        fail('Escribe tu número de documento completo');
    }
    $intento = intento_o_rechazo('documento', preg_replace('/[\s.\-]/', '', $documento));
    $p = persona_por_documento($documento);
    if ($p === null) {
        fail('No encontramos ese documento en Velmora. Revísalo o escríbenos.');
    }
    // A number that finds somebody still counts against the address: numbers cannot be walked.
    intento_exito($intento, cuentaEnLaDireccion: true);
    $answer = ['ya_activado' => $p['portal_activado_en'] !== null, 'nombre' => trim($p['nombres'] . ' ' . $p['apellidos']),
        'roles' => persona_roles($p), 'tiene_correo' => $p['correo'] !== '', 'correo_mask' => mask_email($p['correo'])];
    // The full address only helps to activate; an active account shows it masked.
    $answer['correo'] = $answer['ya_activado'] ? '' : $p['correo'];
    ok($answer);
}

function portal_activar(): never
{
    $correo = strtolower(post_str('correo'));
    $password = post_raw('password');
    if (!is_email($correo)) {
        fail('Escribe un correo válido');
    }
    if (strlen($password) < 8) {
        fail('La contraseña debe tener mínimo 8 caracteres');
    }
    // Only tries of a document count as attempts (against the address even when one is found);
    // the checks above are the user's typing.
    $intento = intento_o_rechazo('documento', preg_replace('/[\s.\-]/', '', post_str('documento')));
    $p = persona_por_documento(post_str('documento'));
    if ($p === null) {
        fail('No encontramos ese documento en Velmora. Revísalo o escríbenos.');
    }
    if ($p['portal_activado_en'] !== null) {
        fail('Esta cuenta ya está activada. Inicia sesión con tu correo.');
    }
    $hash = password_hash($password, PASSWORD_DEFAULT);
    // Checked again inside the transaction: two activations of one document, or of two documents
    // with one address, cannot both succeed. An address on file that differs from the new one is
    // kept as a contact and told, since whoever knows the number can activate the account.
    $anterior = in_transaction(static function () use ($correo, $hash, $p): string {
        if (q_val('SELECT 1 FROM personas WHERE correo = ? COLLATE NOCASE AND id <> ? AND portal_activado_en IS NOT NULL',
                [$correo, $p['id']]) !== null) {
            throw new DomainException('Ese correo ya es el usuario de otra cuenta');
        }
        $anterior = (string) q_val('SELECT correo FROM personas WHERE id = ?', [$p['id']]);
        $otro = $anterior !== '' && strtolower($anterior) !== $correo;
        if (q('UPDATE personas SET correo = ?, correo_contacto = CASE WHEN ? THEN ? ELSE correo_contacto END,
                portal_password_hash = ?, portal_activado_en = ? WHERE id = ? AND portal_activado_en IS NULL',
                [$correo, $otro ? 1 : 0, $anterior, $hash, now_text(), $p['id']])->rowCount() === 0) {
            throw new DomainException('Esta cuenta ya está activada. Inicia sesión con tu correo.');
        }
        return $otro ? $anterior : '';
    });
    if ($anterior !== '') {
        outbox_send($anterior, 'Tu acceso al portal de Velmora', AVISO_ACTIVACION_OTRO_CORREO);
    }
    intento_exito($intento, cuentaEnLaDireccion: true);
    session_sign_in('pid', (int) $p['id'], $hash);
    ok(['msg' => 'Cuenta activada', 'persona' => portal_persona_record((int) $p['id'])]);
}

function portal_recuperar_solicitar(): never
{
    $correo = strtolower(post_str('correo'));
    if (!is_email($correo)) {
        fail('Escribe un correo válido');
    }
    // Every request counts: each one writes a message.
    intento_o_rechazo('solicitud', $correo);
    $p = q_one('SELECT * FROM personas WHERE correo = ? COLLATE NOCASE AND portal_activado_en IS NOT NULL', [$correo]);
    if ($p !== null) {
        code_issue('portal_recuperar', $correo, RECOVERY_CODE_SECONDS, 'Código para recuperar tu contraseña de Velmora',
            "Hola {$p['nombres']}:\n\nRecibimos una solicitud para cambiar la contraseña de tu portal Velmora.");
    }
    ok(['msg' => 'Si el correo tiene una cuenta activa, te enviamos un código de 6 dígitos.']);
}

// With an empty password only the code is checked; otherwise the password is set.
function portal_recuperar_cambiar(): never
{
    $correo = strtolower(post_str('correo'));
    $password = post_raw('password');
    if ($password !== '' && strlen($password) < 8) {
        fail('La contraseña debe tener mínimo 8 caracteres');
    }
    $intento = intento_o_rechazo('codigo', $correo);
    $p = q_one('SELECT * FROM personas WHERE correo = ? COLLATE NOCASE AND portal_activado_en IS NOT NULL', [$correo]);
    $code = $p === null ? null : code_check(['portal_recuperar'], $correo, post_str('codigo'));
    if ($code === null) {
        fail('Código incorrecto o vencido');
    }
    intento_exito($intento);
    if ($password === '') {
        ok(['msg' => 'Código verificado']);
    }
    in_transaction(static function () use ($code, $p, $password): void {
        code_consume($code);
        q('UPDATE personas SET portal_password_hash = ? WHERE id = ?', [password_hash($password, PASSWORD_DEFAULT), $p['id']]);
    });
    ok(['msg' => 'Contraseña actualizada. Ya puedes iniciar sesión.']);
}

function portal_logout(): never
{
    session_end();
    ok(['msg' => 'Sesión cerrada']);
}
