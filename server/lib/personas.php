<?php
// Person records as the client reads them, built from one joined query.

declare(strict_types=1);

// Text columns written by the person form and the portal profile, in form order.
const PERSONA_TEXTOS = ['nombres', 'apellidos', 'fecha_nacimiento', 'tipo_identificacion', 'numero_identificacion',
    'pais_nacionalidad', 'ciudad', 'correo', 'telefono', 'idiomas', 'division', 'estatura', 'peso', 'talla_camisa',
    'talla_pantalon', 'talla_calzado', 'talla_ropa_interior', 'talla_pecho', 'talla_cintura', 'talla_cadera',
    'color_ojos', 'color_cabello', 'tono_piel', 'disponibilidad_tiempo', 'restricciones_alimentarias', 'alergias',
    'instagram', 'tiktok', 'book_url', 'acudiente_nombre', 'acudiente_telefono', 'acudiente_correo',
    'emergencia_nombre', 'emergencia_parentesco', 'emergencia_telefono'];

const TIPOS_IDENTIFICACION = ['Registro civil', 'Tarjeta de identidad', 'Cedula de ciudadanía', 'Cedula de extranjería',
    'Permiso temporal', 'Pasaporte', 'Otro'];
const DIVISIONES = ['Mujer', 'Hombre', 'Adolescente'];
const DISPONIBILIDADES = ['baja', 'media', 'alta'];

function personas_select(string $where): string
{
    return "SELECT p.*, e.id AS estudiante_id, g.id AS grupo_id, g.nombre AS grupo_nombre, g.graduado AS grupo_graduado,
            g.dias_semana AS grupo_dias, fp.archivo AS foto_polaroid, fb.archivo AS foto_book
        FROM personas p
        LEFT JOIN estudiantes e ON e.persona_id = p.id
        LEFT JOIN grupos g ON g.id = e.grupo_id
        LEFT JOIN fotos fp ON fp.persona_id = p.id AND fp.tipo = 'polaroid' AND fp.es_principal = 1
        LEFT JOIN fotos fb ON fb.persona_id = p.id AND fb.tipo = 'book' AND fb.es_principal = 1
        $where";
}

function edad_de(string $fecha): ?int
{
    if (!is_date($fecha)) {
        return null;
    }
    [$y, $m, $d] = array_map('intval', explode('-', $fecha));
    [$ty, $tm, $td] = array_map('intval', explode('-', today_text()));
    return $ty - $y - (($tm < $m || ($tm === $m && $td < $d)) ? 1 : 0);
}

// Under age from the birth date when there is one, otherwise the stored mark.
function es_menor(array $p): bool
{
    $edad = edad_de((string) $p['fecha_nacimiento']);
    return $edad !== null ? $edad < 18 : (int) $p['es_menor_edad'] === 1;
}

function persona_roles(array $p): array
{
    $roles = [];
    if ((int) $p['es_modelo'] === 1) {
        $roles[] = 'modelo';
    }
    if ((int) $p['es_estudiante'] === 1) {
        $roles[] = 'estudiante';
    }
    return $roles;
}

// A row of the people list: the keys every list reader needs.
function persona_fila(array $p): array
{
    return [
        'id' => (int) $p['id'],
        'nombres' => $p['nombres'],
        'apellidos' => $p['apellidos'],
        'roles' => persona_roles($p),
        'division' => $p['division'],
        'es_new_face' => (int) $p['es_new_face'] === 1,
        'es_menor_edad' => es_menor($p),
        'fecha_nacimiento' => $p['fecha_nacimiento'],
        'edad' => edad_de((string) $p['fecha_nacimiento']),
        'creado_en' => $p['creado_en'],
        'tipo_identificacion' => $p['tipo_identificacion'],
        'numero_identificacion' => $p['numero_identificacion'],
        'ciudad' => $p['ciudad'],
        'correo' => $p['correo'],
        'telefono' => $p['telefono'],
        'instagram' => $p['instagram'],
        'estatura' => $p['estatura'],
        'color_ojos' => $p['color_ojos'],
        'color_cabello' => $p['color_cabello'],
        'tono_piel' => $p['tono_piel'],
        'disponibilidad_viajar' => (int) $p['disponibilidad_viajar'],
        'grupo_id' => $p['grupo_id'] === null ? null : (int) $p['grupo_id'],
        'grupo_nombre' => $p['grupo_nombre'] ?? '',
        'grupo_graduado' => (int) ($p['grupo_graduado'] ?? 0) === 1,
        'estudiante_id' => $p['estudiante_id'] === null ? null : (int) $p['estudiante_id'],
        'foto_principal' => foto_url((string) ($p['foto_polaroid'] ?? '')),
        'foto_book_principal' => foto_url((string) ($p['foto_book'] ?? '')),
        'portal_activado_en' => $p['portal_activado_en'] ?? '',
    ];
}

// The full record: every key, with the guardian and emergency contact as objects.
function persona_completa(array $p): array
{
    $r = persona_fila($p);
    foreach (['pais_nacionalidad', 'idiomas', 'tiktok', 'book_url', 'peso', 'talla_camisa', 'talla_pantalon',
              'talla_calzado', 'talla_ropa_interior', 'talla_pecho', 'talla_cintura', 'talla_cadera',
              'disponibilidad_tiempo', 'restricciones_alimentarias', 'alergias'] as $k) {
        $r[$k] = $p[$k];
    }
    $r['acudiente'] = ['nombre' => $p['acudiente_nombre'], 'telefono' => $p['acudiente_telefono'],
        'correo' => $p['acudiente_correo']];
    $r['emergencia'] = ['nombre' => $p['emergencia_nombre'], 'parentesco' => $p['emergencia_parentesco'],
        'telefono' => $p['emergencia_telefono']];
    return $r;
}

function persona_row(int $id): ?array
{
    return q_one(personas_select('WHERE p.id = ?'), [$id]);
}

function persona_existe(int $id): bool
{
    return q_val('SELECT 1 FROM personas WHERE id = ?', [$id]) !== null;
}

// Looks up a person by identity document, ignoring blanks, dots and dashes.
function persona_por_documento(string $documento): ?array
{
    $doc = preg_replace('/[\s.\-]/', '', $documento);
    if ($doc === '') {
        return null;
    }
    return q_one("SELECT * FROM personas WHERE replace(replace(replace(numero_identificacion, '.', ''), ' ', ''), '-', '') = ?",
        [$doc]);
}
