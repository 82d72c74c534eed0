<?php
// Every person, as list rows.

declare(strict_types=1);

require_method('GET');
require_staff();
$rows = q_all(personas_select('ORDER BY p.apellidos, p.nombres'));
ok(['personas' => array_map('persona_fila', $rows)]);
