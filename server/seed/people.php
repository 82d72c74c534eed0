<?php
// Models of the three divisions, students, contacts, minors with guardians, new faces,
// people without contact data, and the fixed demo people of the portal.

declare(strict_types=1);

// Inserts one person; missing keys take the table's defaults. Returns its id.
function insert_persona(array $p): int
{
    $cols = array_keys($p);
    q('INSERT INTO personas (' . implode(', ', $cols) . ') VALUES (' . implode(', ', array_fill(0, count($cols), '?')) . ')',
        array_values($p));
    return (int) db()->lastInsertId();
}

function fecha_para_edad(int $edad): string
{
    return date('Y-m-d', strtotime(today_text() . ' -' . $edad . ' years -' . mt_rand(1, 360) . ' days'));
}

// Document numbers given so far in this seed.
function &documentos_usados(): array
{
    static $usados = [];
    return $usados;
}

// A document type and a number not given to anybody else in the seed.
function documento(int $edad, string $pais): array
{
    $usados = &documentos_usados();
    do {
        if ($pais === 'Venezuela') {
            $doc = [pick(['Permiso temporal', 'Cedula de extranjería', 'Pasaporte']), (string) mt_rand(4000000, 29999999)];
        } elseif ($edad < 7) {
            $doc = ['Registro civil', (string) mt_rand(1100000000, 1199999999)];
        } elseif ($edad < 18) {
            $doc = ['Tarjeta de identidad', (string) mt_rand(1020000000, 1029999999)];
        } else {
            $doc = ['Cedula de ciudadanía', (string) ($edad > 40 ? mt_rand(30000000, 71999999) : mt_rand(1030000000, 1045999999))];
        }
    } while (isset($usados[$doc[1]]));
    $usados[$doc[1]] = true;
    return $doc;
}

// A generated person of the given kind: 'modelo', 'new_face', 'estudiante', 'ambos', 'contacto'.
function persona_generada(string $kind, int $n): array
{
    $menor = match ($kind) {
        'estudiante' => chance(0.45), 'modelo', 'ambos' => chance(0.15), 'new_face' => chance(0.5), default => false,
    };
    $edad = $menor ? mt_rand(6, 17) : mt_rand(18, $kind === 'contacto' ? 58 : 34);
    $mujer = chance($kind === 'contacto' ? 0.5 : 0.68);
    $nombres = pick($mujer ? NOMBRES_MUJER : NOMBRES_HOMBRE);
    $apellidos = pick(APELLIDOS) . ' ' . pick(APELLIDOS);
    $pais = chance(0.06) ? 'Venezuela' : (chance(0.02) ? pick(['Ecuador', 'Perú', 'México', 'España']) : 'Colombia');
    [$tipoDoc, $numDoc] = documento($edad, $pais);
    $slug = ascii_slug(explode(' ', $nombres)[0]) . '.' . ascii_slug(explode(' ', $apellidos)[0]);
    $modelo = in_array($kind, ['modelo', 'new_face', 'ambos'], true);
    $p = [
        'nombres' => $nombres,
        'apellidos' => $apellidos,
        'es_modelo' => $modelo ? 1 : 0,
        'es_estudiante' => in_array($kind, ['estudiante', 'ambos'], true) ? 1 : 0,
        'division' => $menor && $modelo ? 'Adolescente' : ($mujer ? 'Mujer' : 'Hombre'),
        'es_new_face' => $kind === 'new_face' ? 1 : 0,
        'es_menor_edad' => $menor ? 1 : 0,
        'fecha_nacimiento' => chance(0.97) ? fecha_para_edad($edad) : '',
        'tipo_identificacion' => $tipoDoc,
        'numero_identificacion' => $numDoc,
        'pais_nacionalidad' => $pais,
        'ciudad' => pick(CIUDADES),
        'correo' => $slug . $n . '@' . pick(DOMINIOS),
        'telefono' => telefono_movil(),
        'idiomas' => pick(IDIOMAS),
        'creado_en' => hace(mt_rand(1, 1100), mt_rand(0, 43000)),
        'emergencia_nombre' => pick(NOMBRES_MUJER) . ' ' . explode(' ', $apellidos)[1],
        'emergencia_parentesco' => pick(PARENTESCOS),
        'emergencia_telefono' => telefono_movil(),
    ];
    if ($kind === 'contacto' || chance(0.04)) {
        // Contacts and a few others arrive with little data.
        $p['emergencia_nombre'] = $p['emergencia_parentesco'] = $p['emergencia_telefono'] = '';
    }
    if (chance(0.04)) {
        $p['correo'] = $p['telefono'] = '';
    } elseif (chance(0.05)) {
        $p[chance(0.5) ? 'correo' : 'telefono'] = '';
    }
    if ($menor) {
        $p['acudiente_nombre'] = pick(NOMBRES_MUJER) . ' ' . explode(' ', $apellidos)[1];
        $p['acudiente_telefono'] = telefono_movil();
        $p['acudiente_correo'] = chance(0.8) ? ascii_slug($p['acudiente_nombre']) . '@' . pick(DOMINIOS) : '';
        $p['emergencia_parentesco'] = 'Madre';
    }
    if ($modelo || chance(0.5)) {
        $p += medidas($mujer, $menor);
    }
    if ($modelo || chance(0.3)) {
        $handle = ascii_slug($nombres) . '.' . ascii_slug(explode(' ', $apellidos)[0]);
        $p['instagram'] = chance(0.85) ? 'https://www.instagram.com/' . $handle : '@' . $handle;
        $p['tiktok'] = chance(0.4) ? 'https://www.tiktok.com/@' . $handle : '';
        $p['book_url'] = $modelo && chance(0.3) ? 'https://velmora.co/book/' . $handle : '';
        $p['disponibilidad_tiempo'] = pick(DISPONIBILIDADES);
        $p['disponibilidad_viajar'] = chance(0.6) ? 1 : 0;
    }
    $p['restricciones_alimentarias'] = pick(RESTRICCIONES);
    $p['alergias'] = pick(ALERGIAS);
    return $p;
}

function medidas(bool $mujer, bool $menor): array
{
    $cm = $mujer ? mt_rand(158, 182) : mt_rand(170, 192);
    if ($menor) {
        $cm -= mt_rand(5, 25);
    }
    return [
        // A few older records keep centimetres.
        'estatura' => chance(0.1) ? (string) $cm : sprintf('%.2f', $cm / 100),
        'peso' => (string) ($mujer ? mt_rand(45, 64) : mt_rand(60, 82)) . (chance(0.2) ? '.5' : ''),
        'talla_camisa' => pick(TALLAS_CAMISA),
        'talla_pantalon' => pick($mujer ? TALLAS_PANTALON_MUJER : TALLAS_PANTALON_HOMBRE),
        'talla_calzado' => (string) ($mujer ? mt_rand(34, 39) : mt_rand(39, 44)),
        'talla_ropa_interior' => pick(TALLAS_INTERIOR),
        'talla_pecho' => (string) ($mujer ? mt_rand(78, 94) : mt_rand(88, 104)),
        'talla_cintura' => (string) ($mujer ? mt_rand(58, 72) : mt_rand(70, 86)),
        'talla_cadera' => (string) ($mujer ? mt_rand(84, 98) : mt_rand(88, 100)),
        'color_ojos' => pick(OJOS),
        'color_cabello' => pick(CABELLO),
        'tono_piel' => pick(PIEL),
    ];
}

// The people the README names: the portal demo accounts and the activation example.
function personas_fijas(array $accounts): array
{
    $portal = $accounts['portal'];
    $base = static fn (array $p): array => $p + ['pais_nacionalidad' => 'Colombia', 'ciudad' => 'Medellín',
        'idiomas' => 'Español, Inglés', 'creado_en' => hace(200),
        'emergencia_nombre' => 'Gloria Álvarez', 'emergencia_parentesco' => 'Madre', 'emergencia_telefono' => '3146665544'];
    return [
        'estudiante' => $base(['nombres' => 'Sofía', 'apellidos' => 'Restrepo Álvarez', 'es_estudiante' => 1,
            'fecha_nacimiento' => fecha_para_edad(20), 'tipo_identificacion' => 'Cedula de ciudadanía',
            'numero_identificacion' => '1036654321', 'correo' => strtolower($portal['estudiante_email']),
            'telefono' => '3001234567', 'estatura' => '1.68', 'peso' => '55', 'color_ojos' => 'Cafés',
            'color_cabello' => 'Castaño oscuro', 'talla_camisa' => 'S']),
        'modelo' => $base(['nombres' => 'Valeria', 'apellidos' => 'Montoya Giraldo', 'es_modelo' => 1,
            'division' => 'Mujer', 'fecha_nacimiento' => fecha_para_edad(23), 'tipo_identificacion' => 'Cedula de ciudadanía',
            'numero_identificacion' => '1037998877', 'correo' => strtolower($portal['modelo_email']),
            'telefono' => '3017654321', 'instagram' => 'https://www.instagram.com/valeria.montoya'] + medidas(true, false)),
        'pendiente' => $base(['nombres' => 'Camila', 'apellidos' => 'Ospina Zapata', 'es_estudiante' => 1,
            'fecha_nacimiento' => fecha_para_edad(19), 'tipo_identificacion' => 'Cedula de ciudadanía',
            'numero_identificacion' => $portal['pendiente_documento'], 'correo' => 'camila.ospina@gmail.com',
            'telefono' => '3128889900']),
        'menor' => $base(['nombres' => 'Mariana', 'apellidos' => 'Gómez Henao', 'es_estudiante' => 1, 'es_modelo' => 1,
            'division' => 'Adolescente', 'es_menor_edad' => 1, 'es_new_face' => 1, 'fecha_nacimiento' => fecha_para_edad(15),
            'tipo_identificacion' => 'Tarjeta de identidad', 'numero_identificacion' => '1034567890',
            'correo' => 'mariana.gomez.h@gmail.com', 'telefono' => '3209871234', 'acudiente_nombre' => 'Luz Marina Henao',
            'acudiente_telefono' => '3105551234', 'acudiente_correo' => 'luzmarina.henao@gmail.com'] + medidas(true, true)),
    ];
}

// People kept for the cases the screens must handle, each named in server/README.md. They are
// added after the generated ones, so the ids of the others do not depend on them.
function personas_documentadas(array $accounts): array
{
    $contacto = strtolower($accounts['portal']['contacto_email'] ?? 'contacto@velmora.co');
    $base = static fn (array $p): array => $p + ['pais_nacionalidad' => 'Colombia', 'ciudad' => 'Medellín',
        'idiomas' => 'Español', 'creado_en' => hace(120), 'tipo_identificacion' => 'Cedula de ciudadanía',
        'telefono' => '3005550000'];
    return [
        // Nationality outside the country list; Instagram written without the scheme.
        'extranjera' => $base(['nombres' => 'Amélie', 'apellidos' => 'Durand Moreau', 'es_modelo' => 1,
            'fecha_nacimiento' => fecha_para_edad(24), 'tipo_identificacion' => 'Pasaporte',
            'numero_identificacion' => '19FR84512', 'pais_nacionalidad' => 'Francia', 'ciudad' => 'Medellín',
            'correo' => 'amelie.durand@gmail.com', 'idiomas' => 'Francés, Español, Inglés',
            'instagram' => 'www.instagram.com/amelie.durand'] + medidas(true, false)),
        // Decimals written with a comma; TikTok as a bare handle.
        'decimales' => $base(['nombres' => 'Luciana', 'apellidos' => 'Peña Arboleda', 'es_modelo' => 1,
            'fecha_nacimiento' => fecha_para_edad(21), 'numero_identificacion' => '1048000101',
            'correo' => 'luciana.pena@hotmail.com', 'tiktok' => 'luciana.pena'] + ['estatura' => '1,74', 'peso' => '55,5']
            + medidas(true, false)),
        // One city, three spellings that differ only in case or accents.
        'ciudad_minusculas' => $base(['nombres' => 'Tomás', 'apellidos' => 'Ríos Cadavid', 'es_estudiante' => 1,
            'fecha_nacimiento' => fecha_para_edad(22), 'numero_identificacion' => '1048000102', 'ciudad' => 'medellin',
            'correo' => 'tomas.rios@gmail.com']),
        'ciudad_mayusculas' => $base(['nombres' => 'Sara', 'apellidos' => 'Vélez Ochoa', 'es_modelo' => 1,
            'fecha_nacimiento' => fecha_para_edad(25), 'numero_identificacion' => '1048000103', 'ciudad' => 'MEDELLÍN',
            'correo' => 'sara.velez@outlook.com'] + medidas(true, false)),
        // A full book: 12 photos, the most a person may have.
        'book_lleno' => $base(['nombres' => 'Isabella', 'apellidos' => 'Cadavid Toro', 'es_modelo' => 1,
            'fecha_nacimiento' => fecha_para_edad(23), 'numero_identificacion' => '1048000104',
            'correo' => 'isabella.cadavid@gmail.com', 'instagram' => 'https://www.instagram.com/isabella.cadavid']
            + medidas(true, false)),
        // Under age, and no guardian recorded.
        'menor_sin_acudiente' => $base(['nombres' => 'Salomé', 'apellidos' => 'Arango Duque', 'es_estudiante' => 1,
            'es_menor_edad' => 1, 'fecha_nacimiento' => fecha_para_edad(14), 'tipo_identificacion' => 'Tarjeta de identidad',
            'numero_identificacion' => '1019000105', 'correo' => 'salome.arango@gmail.com']),
        // A portal account of a contact: no role as student or model.
        'contacto_portal' => $base(['nombres' => 'Gloria', 'apellidos' => 'Restrepo Vélez',
            'fecha_nacimiento' => fecha_para_edad(46), 'numero_identificacion' => '43512876', 'correo' => $contacto,
            'portal_activado_en' => hace(60)]),
    ];
}

// Returns the seeded people as [id => ['kind' => ..., 'edad' => ..., 'menor' => bool, ...]].
function seed_people(array $accounts, int $size): array
{
    $people = [];
    $portalHash = password_hash($accounts['portal']['password'], PASSWORD_DEFAULT);
    $usados = &documentos_usados();
    foreach (personas_fijas($accounts) as $key => $p) {
        $usados[$p['numero_identificacion']] = true;
        if ($key === 'estudiante' || $key === 'modelo') {
            $p['portal_password_hash'] = $portalHash;
            $p['portal_activado_en'] = hace(90);
        }
        $id = insert_persona($p);
        $people[$id] = ['fija' => $key, 'modelo' => ($p['es_modelo'] ?? 0) === 1,
            'estudiante' => ($p['es_estudiante'] ?? 0) === 1, 'edad' => edad_de($p['fecha_nacimiento'])];
    }
    $kinds = ['modelo' => 0.27, 'new_face' => 0.07, 'estudiante' => 0.42, 'ambos' => 0.1, 'contacto' => 0.14];
    $activos = 0;
    $wanted = min(18, intdiv($size, 15));
    $documentadas = personas_documentadas($accounts);
    foreach ($documentadas as $p) {
        $usados[$p['numero_identificacion']] = true;
    }
    for ($n = count($people); $n < $size - count($documentadas); $n++) {
        $r = mt_rand() / mt_getrandmax();
        $kind = 'contacto';
        foreach ($kinds as $k => $share) {
            if (($r -= $share) < 0) {
                $kind = $k;
                break;
            }
        }
        $p = persona_generada($kind, $n);
        if ($activos < $wanted && $kind !== 'contacto' && $p['correo'] !== '' && chance(0.3)) {
            $p['portal_password_hash'] = $portalHash;
            $p['portal_activado_en'] = hace(mt_rand(1, 300));
            $activos++;
        }
        $id = insert_persona($p);
        $people[$id] = ['fija' => null, 'modelo' => $p['es_modelo'] === 1, 'estudiante' => $p['es_estudiante'] === 1,
            'edad' => edad_de($p['fecha_nacimiento'])];
    }
    foreach ($documentadas as $key => $p) {
        if ($p['portal_activado_en'] ?? null) {
            $p['portal_password_hash'] = $portalHash;
        }
        $id = insert_persona($p);
        $people[$id] = ['fija' => $key, 'modelo' => ($p['es_modelo'] ?? 0) === 1,
            'estudiante' => ($p['es_estudiante'] ?? 0) === 1, 'edad' => edad_de($p['fecha_nacimiento'])];
    }
    return $people;
}
