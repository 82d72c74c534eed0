<?php
// The signed-in staff member's own account: GET reads it; POST accion "tema",
// "password" or "perfil" changes it.

declare(strict_types=1);

$user = require_staff();
$id = (int) $user['id'];

if (!is_post()) {
    ok(['perfil' => usuario_publico($user)]);
}

switch (post_str('accion')) {
    case 'tema':
        $tema = post_str('tema');
        if (!in_array($tema, ['light', 'dark'], true)) {
            fail('Tema no válido');
        }
        q('UPDATE usuarios SET tema = ? WHERE id = ?', [$tema, $id]);
        ok(['msg' => 'Tema guardado', 'tema' => $tema]);

    case 'password':
        // The current password is checked within the attempt limit of the account's sign-in; the
        // new one ends the account's other sessions, this one stays signed in.
        $nueva = post_raw('password_nueva');
        if (strlen($nueva) < 8) {
            fail('La nueva contraseña debe tener mínimo 8 caracteres');
        }
        clave_comprobada('staff', $user['email'], $user['password_hash'], post_raw('password_actual'),
            'La contraseña actual no es correcta');
        $hash = password_hash($nueva, PASSWORD_DEFAULT);
        q('UPDATE usuarios SET password_hash = ? WHERE id = ?', [$hash, $id]);
        session_clave_cambiada($hash);
        ok(['msg' => 'Contraseña actualizada']);

    case 'perfil':
        $nombre = post_str('nombre');
        $email = strtolower(post_str('email'));
        $telefono = post_str('telefono');
        if ($nombre === '') {
            fail('El nombre es requerido');
        }
        if (!is_email($email)) {
            fail('Escribe un correo válido');
        }
        if ($email !== strtolower($user['email'])) {
            if (post_raw('password_actual') === '') {
                fail('Confirma tu contraseña para cambiar el correo');
            }
            clave_comprobada('staff', $user['email'], $user['password_hash'], post_raw('password_actual'),
                'La contraseña actual no es correcta');
            if (q_val('SELECT 1 FROM usuarios WHERE email = ? AND id <> ?', [$email, $id]) !== null) {
                fail('Ese correo ya pertenece a otra cuenta');
            }
        }
        q('UPDATE usuarios SET nombre = ?, email = ?, telefono = ? WHERE id = ?', [$nombre, $email, $telefono, $id]);
        ok(['msg' => 'Perfil actualizado', 'perfil' => usuario_publico(staff_user_by_id($id))]);

    default:
        fail('Acción desconocida', 404);
}
