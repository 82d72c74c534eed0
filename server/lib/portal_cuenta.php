<?php
// What the signed-in person changes in the portal: profile, password, deleting the access.

declare(strict_types=1);

const PORTAL_PERFIL_CAMPOS = ['nombres', 'apellidos', 'telefono', 'fecha_nacimiento', 'pais_nacionalidad', 'ciudad',
    'idiomas', 'estatura', 'peso', 'talla_camisa', 'talla_pantalon', 'talla_calzado', 'talla_ropa_interior',
    'talla_pecho', 'talla_cintura', 'talla_cadera', 'color_ojos', 'color_cabello', 'tono_piel',
    'restricciones_alimentarias', 'alergias', 'disponibilidad_tiempo', 'instagram', 'tiktok', 'emergencia_nombre',
    'emergencia_parentesco', 'emergencia_telefono', 'acudiente_nombre', 'acudiente_telefono', 'acudiente_correo'];

// Fields that are not sent keep their stored value.
function portal_perfil(array $p): never
{
    $new = [];
    foreach (PORTAL_PERFIL_CAMPOS as $k) {
        $new[$k] = array_key_exists($k, $_POST) ? post_str($k) : $p[$k];
    }
    $viajar = array_key_exists('disponibilidad_viajar', $_POST) ? (post_str('disponibilidad_viajar') === '1' ? 1 : 0)
        : (int) $p['disponibilidad_viajar'];
    if ($new['nombres'] === '') {
        fail('El nombre es requerido');
    }
    if ($new['fecha_nacimiento'] !== '' && (!is_date($new['fecha_nacimiento']) || $new['fecha_nacimiento'] > today_text())) {
        fail('La fecha de nacimiento no es válida');
    }
    if ($new['disponibilidad_tiempo'] !== '' && !in_array($new['disponibilidad_tiempo'], DISPONIBILIDADES, true)) {
        fail('La disponibilidad de tiempo no es válida');
    }
    if ($new['acudiente_correo'] !== '' && !is_email($new['acudiente_correo'])) {
        fail('El correo del acudiente no es válido');
    }
    $menor = es_menor(['fecha_nacimiento' => $new['fecha_nacimiento'], 'es_menor_edad' => $p['es_menor_edad']]);
    if ($menor && $new['acudiente_nombre'] === '') {
        fail('Como eres menor de edad, necesitamos el nombre de tu acudiente');
    }
    $sets = implode(', ', array_map(static fn ($k) => "$k = ?", PORTAL_PERFIL_CAMPOS));
    q("UPDATE personas SET $sets, disponibilidad_viajar = ?, es_menor_edad = ? WHERE id = ?",
        array_merge(array_values($new), [$viajar, $menor ? 1 : 0, $p['id']]));
    ok(['msg' => 'Perfil actualizado', 'persona' => portal_persona_record((int) $p['id'])]);
}

// The current password is checked within the attempt limit of the account's sign-in; the new
// one ends the account's other sessions, this one stays signed in.
function portal_password(array $p): never
{
    $nueva = post_raw('password_nueva');
    if (strlen($nueva) < 8) {
        fail('La nueva contraseña debe tener al menos 8 caracteres');
    }
    clave_comprobada('portal', $p['correo'], $p['portal_password_hash'], post_raw('password_actual'),
        'La contraseña actual no es correcta');
    $hash = password_hash($nueva, PASSWORD_DEFAULT);
    q('UPDATE personas SET portal_password_hash = ? WHERE id = ?', [$hash, $p['id']]);
    session_clave_cambiada($hash);
    ok(['msg' => 'Contraseña actualizada']);
}

// Removes the portal access only; the person's record, attendance and grades stay.
function portal_eliminar_cuenta(array $p): never
{
    clave_comprobada('portal', $p['correo'], $p['portal_password_hash'], post_raw('password'),
        'La contraseña no es correcta');
    q('UPDATE personas SET portal_password_hash = NULL, portal_activado_en = NULL WHERE id = ?', [$p['id']]);
    q("UPDATE codigos SET usado = 1 WHERE email = ? AND proposito = 'portal_recuperar'", [$p['correo']]);
    session_end();
    ok(['msg' => 'Tu acceso al portal fue eliminado. La academia conserva tu ficha académica.']);
}
