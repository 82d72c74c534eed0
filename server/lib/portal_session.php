<?php
// The portal's own session (APP_SESSID) and the person record it shows.

declare(strict_types=1);

const NO_AUTENTICADO = 'No autenticado';

// The signed-in portal person of the open APP_SESSID session, or null.
function portal_current(): ?array
{
    $id = session_subject('pid');
    if ($id === null) {
        return null;
    }
    $p = q_one('SELECT * FROM personas WHERE id = ? AND portal_activado_en IS NOT NULL', [$id]);
    if ($p === null || !session_clave_vigente($p['portal_password_hash'])) {
        $_SESSION = [];     // access deleted, or the password changed since this session signed in
        return null;
    }
    return $p;
}

// The person as the portal shows it: the full record plus the current group.
function portal_persona_record(int $id): array
{
    $row = persona_row($id);
    $r = persona_completa($row);
    if ($row['grupo_id'] !== null) {
        $r['grupo'] = ['id' => (int) $row['grupo_id'], 'nombre' => $row['grupo_nombre'], 'dias_semana' => $row['grupo_dias']];
    }
    return $r;
}

// "laura.gomez@gmail.com" -> "la*********@g****.com"
function mask_email(string $email): string
{
    $at = strrpos($email, '@');
    if ($at === false) {
        return '';
    }
    $local = substr($email, 0, $at);
    $domain = substr($email, $at + 1);
    $dot = strrpos($domain, '.');
    $name = $dot === false ? $domain : substr($domain, 0, $dot);
    $tld = $dot === false ? '' : substr($domain, $dot);
    $keep = strlen($local) > 3 ? 2 : 1;
    return substr($local, 0, $keep) . str_repeat('*', max(3, strlen($local) - $keep)) . '@'
        . substr($name, 0, 1) . str_repeat('*', max(3, strlen($name) - 1)) . $tld;
}

