<?php
// Every person, as list rows, written as they are read (whatever the rows hold).

declare(strict_types=1);

require_method('GET');
require_staff();
ok_lista('personas', q(personas_select('ORDER BY p.apellidos, p.nombres')), 'persona_fila');
