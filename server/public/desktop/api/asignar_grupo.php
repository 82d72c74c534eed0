<?php
// Enrols people in a group, or takes them out of theirs (grupo_id 0). Each person moves
// with their attendance and grades; refusals are reported per person in `errores`.

declare(strict_types=1);

require_method('POST');
$user = require_staff();
require_admin($user, 'matricular o retirar estudiantes');

$ids = json_decode(post_str('persona_ids'), true);
if (!is_array($ids) || $ids === [] || count($ids) > 5000
    || array_filter($ids, static fn ($v) => !is_int($v) || $v <= 0) !== []) {
    fail('Selecciona al menos una persona');
}
$grupoId = to_int(post_str('grupo_id'));
if ($grupoId === null) {
    fail('Grupo no válido');
}
if ($grupoId !== 0 && ($refusal = grupo_admite($grupoId)) !== null) {
    fail($refusal);
}

[$asignados, $errores] = in_transaction(static function () use ($ids, $grupoId): array {
    $asignados = 0;
    $errores = [];
    foreach (array_unique($ids) as $pid) {
        $antes = q_val('SELECT grupo_id FROM estudiantes WHERE persona_id = ?', [$pid]);
        $error = mover_persona($pid, $grupoId);
        if ($error !== null) {
            $errores[] = ['persona_id' => $pid, 'error' => $error];
        } elseif ($grupoId === 0 || (int) $antes !== $grupoId) {
            $asignados++;
        }
    }
    return [$asignados, $errores];
});
ok(['asignados' => $asignados, 'errores' => $errores,
    'msg' => $grupoId === 0 ? "Retiradas del grupo: $asignados" : "Matriculadas: $asignados"]);
