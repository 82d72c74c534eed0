<?php
// The session's CSRF token for the next POST.

declare(strict_types=1);

require_method('GET');
session_open(STAFF_SESSION);
if (staff_current() === null) {
    session_write_close();
    fail('Sesión expirada. Vuelve a iniciar sesión.', 401);
}
$token = csrf_token();
session_write_close();
ok(['csrf' => $token]);
