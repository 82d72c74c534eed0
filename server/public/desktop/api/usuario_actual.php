<?php
// The signed-in staff user's record (the client's profile check).

declare(strict_types=1);

require_method('GET');
$user = require_staff();
ok(usuario_publico($user));
