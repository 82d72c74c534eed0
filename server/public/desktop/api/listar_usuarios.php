<?php
// Staff accounts and the role table (administrators only).

declare(strict_types=1);

require_method('GET');
$user = require_staff();
require_admin($user, 'ver el equipo');
$rows = q_all('SELECT * FROM usuarios ORDER BY nombre');
ok(['usuarios' => array_map(static fn ($u) => usuario_publico($u) + ['invitacion_pendiente' => $u['password_hash'] === null],
    $rows), 'roles' => roles_table()]);
