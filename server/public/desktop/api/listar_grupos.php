<?php
// Every group, active ones first.

declare(strict_types=1);

require_method('GET');
require_staff();
$rows = q_all(grupos_select('ORDER BY g.graduado, g.nombre'));
ok(['grupos' => array_map('grupo_record', $rows)]);
