<?php
// Every address the server answers, mapped to its endpoint file under public/.
// Requests for anything else get a 404; no file name is taken from the request.

declare(strict_types=1);

return [
    '/login.php' => 'login.php',
    '/logout.php' => 'logout.php',
    '/dashboard.php' => 'dashboard.php',
    '/desktop/api/usuario_actual.php' => 'desktop/api/usuario_actual.php',
    '/desktop/api/csrf_token.php' => 'desktop/api/csrf_token.php',
    '/desktop/api/mi_perfil.php' => 'desktop/api/mi_perfil.php',
    '/desktop/api/subir_avatar.php' => 'desktop/api/subir_avatar.php',
    '/desktop/api/recuperar_password.php' => 'desktop/api/recuperar_password.php',
    '/desktop/api/dashboard_stats.php' => 'desktop/api/dashboard_stats.php',
    '/desktop/api/listar_personas.php' => 'desktop/api/listar_personas.php',
    '/desktop/api/eliminar_persona.php' => 'desktop/api/eliminar_persona.php',
    '/desktop/personas/api/obtener_persona.php' => 'desktop/personas/api/obtener_persona.php',
    '/desktop/api/guardar_persona.php' => 'desktop/api/guardar_persona.php',
    '/desktop/api/asignar_grupo.php' => 'desktop/api/asignar_grupo.php',
    '/desktop/api/fotos_polaroid.php' => 'desktop/api/fotos_polaroid.php',
    '/desktop/api/subir_foto_polaroid.php' => 'desktop/api/subir_foto_polaroid.php',
    '/desktop/api/eliminar_foto_polaroid.php' => 'desktop/api/eliminar_foto_polaroid.php',
    '/desktop/api/foto_principal.php' => 'desktop/api/foto_principal.php',
    '/desktop/api/listar_grupos.php' => 'desktop/api/listar_grupos.php',
    '/desktop/api/guardar_grupo.php' => 'desktop/api/guardar_grupo.php',
    '/desktop/api/eliminar_grupo.php' => 'desktop/api/eliminar_grupo.php',
    '/desktop/api/ver_grupo.php' => 'desktop/api/ver_grupo.php',
    '/desktop/api/guardar_clase.php' => 'desktop/api/guardar_clase.php',
    '/desktop/api/eliminar_clase.php' => 'desktop/api/eliminar_clase.php',
    '/desktop/api/guardar_asistencia.php' => 'desktop/api/guardar_asistencia.php',
    '/desktop/api/ver_estudiante.php' => 'desktop/api/ver_estudiante.php',
    '/desktop/api/guardar_nota.php' => 'desktop/api/guardar_nota.php',
    '/desktop/api/castings.php' => 'desktop/api/castings.php',
    '/desktop/api/guardar_casting.php' => 'desktop/api/guardar_casting.php',
    '/desktop/api/eliminar_casting.php' => 'desktop/api/eliminar_casting.php',
    '/desktop/api/listar_usuarios.php' => 'desktop/api/listar_usuarios.php',
    '/desktop/api/invitar_usuario.php' => 'desktop/api/invitar_usuario.php',
    '/desktop/usuarios/api/eliminar_usuario.php' => 'desktop/usuarios/api/eliminar_usuario.php',
    '/desktop/usuarios/api/crear_usuario.php' => 'desktop/usuarios/api/crear_usuario.php',
    '/desktop/usuarios/api/editar_usuario.php' => 'desktop/usuarios/api/editar_usuario.php',
    '/desktop/api/portal.php' => 'desktop/api/portal.php',
];
