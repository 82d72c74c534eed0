<?php
// Ends the staff session.

declare(strict_types=1);

session_open(STAFF_SESSION);
session_end();
header('Location: /login.php', true, 302);
exit;
