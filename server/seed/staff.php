<?php
// The six staff accounts: two administrators, three teachers, one invitation pending.

declare(strict_types=1);

function seed_staff(array $accounts): void
{
    $s = $accounts['staff'];
    $hashes = [];
    $hash = static function (string $password) use (&$hashes): string {
        // One hash per distinct password keeps the seed fast.
        return $hashes[$password] ??= password_hash($password, PASSWORD_DEFAULT);
    };
    $staff = [
        ['Daniela Arango Vélez', $s['admin_email'], 'admin', $s['admin_password'], '3104567890', 'DA'],
        ['Juliana Cardona Ríos', 'direccion@velmora.co', 'admin', $s['otros_password'], '3159876543', 'JC'],
        ['Andrés Villa Montoya', $s['docente_email'], 'docente', $s['docente_password'], '3006543210', 'AV'],
        ['Carolina Mejía Toro', 'carolina.mejia@velmora.co', 'docente', $s['otros_password'], '3127654321', 'CM'],
        ['Santiago Echeverri Ochoa', 'santiago.echeverri@velmora.co', 'docente', $s['otros_password'], '', ''],
        ['Natalia Franco Hoyos', $s['invitado_email'], 'docente', null, '3011122334', ''],
    ];
    foreach ($staff as $i => [$nombre, $email, $rol, $password, $tel, $initials]) {
        $foto = '';
        if ($initials !== '') {
            $foto = bin2hex(random_bytes(16)) . '.jpg';
            draw_avatar($initials, $i, upload_dir('perfiles') . '/' . $foto);
        }
        q('INSERT INTO usuarios (nombre, email, telefono, rol, password_hash, tema, foto_perfil, creado_en)
            VALUES (?, ?, ?, ?, ?, ?, ?, ?)', [$nombre, strtolower($email), $tel, $rol,
            $password === null ? null : $hash($password), $i === 2 ? 'light' : 'dark', $foto,
            hace(400 - $i * 30)]);
        if ($password === null) {
            staff_invitar(['nombre' => $nombre, 'email' => strtolower($email)]);
        }
    }
}
