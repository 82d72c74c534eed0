<?php
// The web application's landing page after sign-in (the desktop client only needs it to exist).

declare(strict_types=1);

session_open(STAFF_SESSION);
$user = staff_current();
session_write_close();
if ($user === null) {
    header('Location: /login.php', true, 302);
    exit;
}
header('Content-Type: text/html; charset=utf-8');
$nombre = h($user['nombre']);
echo "<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\"><title>Velmora · Panel</title></head>"
    . "<body><h1>Panel de control</h1><p>Hola, $nombre.</p><p><a href=\"/logout.php\">Cerrar sesión</a></p></body></html>";
