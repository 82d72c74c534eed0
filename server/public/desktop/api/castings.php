<?php
// Every casting, the next ones first.

declare(strict_types=1);

require_method('GET');
require_staff();
$rows = q_all("SELECT * FROM castings ORDER BY fecha_casting = '', fecha_casting DESC, id DESC");
// An old record without a state goes out without the key, as the agency's server sends it.
ok(['castings' => array_map(static fn ($c) => ['cupos' => (int) $c['cupos'], 'id' => (int) $c['id']]
    + array_filter($c, static fn ($v) => $v !== null), $rows)]);
