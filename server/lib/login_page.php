<?php
// The staff sign-in page of the web application.

declare(strict_types=1);

function login_page(string $csrf, string $error = '', string $email = ''): never
{
    header('Content-Type: text/html; charset=utf-8');
    header('Cache-Control: no-store');
    $csrf = h($csrf);
    $email = h($email);
    $box = $error === '' ? '' : '<div class="error-box">' . h($error) . '</div>';
    echo <<<HTML
<!DOCTYPE html>
<html lang="es">
<head><meta charset="utf-8"><title>Velmora · Iniciar sesión</title>
<style>body{font-family:sans-serif;background:#0b0b0b;color:#eee;display:flex;justify-content:center;padding-top:10vh}
form{width:320px}input{display:block;width:100%;margin:8px 0;padding:8px}.error-box{background:#3b1212;color:#fca5a5;padding:10px;border-radius:6px}</style>
</head>
<body>
<form method="post" action="/login.php">
<h1>Velmora</h1>
$box
<input type="hidden" name="csrf" value="{$csrf}">
<label>Correo<input type="email" name="email" value="{$email}" autocomplete="username"></label>
<label>Contraseña<input type="password" name="password" autocomplete="current-password"></label>
<button type="submit">Entrar</button>
</form>
</body>
</html>
HTML;
    exit;
}
