<?php
// Every form and query field the server reads, with the name a refusal gives it and its largest
// length in characters. A field must come as one text in valid UTF-8 within its length; anything
// else is refused naming the field, so that no value is cut, emptied or stored half-read.

declare(strict_types=1);

// Largest lengths by meaning, in characters.
const LARGO_NOMBRE = 120;       // names of people, groups and staff
const LARGO_TITULO = 150;       // titles of castings and classes, places
const LARGO_CORREO = 254;       // the longest e-mail address that can be delivered
const LARGO_TELEFONO = 40;      // with spaces, prefix and extension
const LARGO_DOCUMENTO = 30;
const LARGO_CIUDAD = 80;
const LARGO_RED = 200;          // social handles, also written as full addresses
const LARGO_DIRECCION_WEB = 500;
const LARGO_MEDIDA = 20;        // heights, weights, sizes, dates, hours
const LARGO_DESCRIPCION = 60;   // colours, relationship, country, weekdays
const LARGO_NOTA = 2000;        // free notes: descriptions, allergies, diets
const LARGO_CLAVE = 128;        // passwords
const LARGO_CODIGO = 20;        // ids, codes, flags, choices from a list

const CAMPOS = [
    // person record
    'nombres' => ['Nombres', LARGO_NOMBRE],
    'apellidos' => ['Apellidos', LARGO_NOMBRE],
    'fecha_nacimiento' => ['Fecha de nacimiento', LARGO_MEDIDA],
    'tipo_identificacion' => ['Tipo de identificación', LARGO_DESCRIPCION],
    'numero_identificacion' => ['Número de documento', LARGO_DOCUMENTO],
    'pais_nacionalidad' => ['Nacionalidad', LARGO_DESCRIPCION],
    'ciudad' => ['Ciudad', LARGO_CIUDAD],
    'correo' => ['Correo', LARGO_CORREO],
    'telefono' => ['Teléfono', LARGO_TELEFONO],
    'idiomas' => ['Idiomas', LARGO_RED],
    'division' => ['División', LARGO_CODIGO],
    'estatura' => ['Estatura', LARGO_MEDIDA],
    'peso' => ['Peso', LARGO_MEDIDA],
    'talla_camisa' => ['Talla de camisa', LARGO_MEDIDA],
    'talla_pantalon' => ['Talla de pantalón', LARGO_MEDIDA],
    'talla_calzado' => ['Talla de calzado', LARGO_MEDIDA],
    'talla_ropa_interior' => ['Talla de ropa interior', LARGO_MEDIDA],
    'talla_pecho' => ['Pecho', LARGO_MEDIDA],
    'talla_cintura' => ['Cintura', LARGO_MEDIDA],
    'talla_cadera' => ['Cadera', LARGO_MEDIDA],
    'color_ojos' => ['Color de ojos', LARGO_DESCRIPCION],
    'color_cabello' => ['Color de cabello', LARGO_DESCRIPCION],
    'tono_piel' => ['Tono de piel', LARGO_DESCRIPCION],
    'disponibilidad_tiempo' => ['Disponibilidad de tiempo', LARGO_CODIGO],
    'disponibilidad_viajar' => ['Disponibilidad para viajar', LARGO_CODIGO],
    'restricciones_alimentarias' => ['Restricciones alimentarias', LARGO_NOTA],
    'alergias' => ['Alergias', LARGO_NOTA],
    'instagram' => ['Instagram', LARGO_RED],
    'tiktok' => ['TikTok', LARGO_RED],
    'book_url' => ['Enlace del book', LARGO_DIRECCION_WEB],
    'acudiente_nombre' => ['Nombre del acudiente', LARGO_NOMBRE],
    'acudiente_telefono' => ['Teléfono del acudiente', LARGO_TELEFONO],
    'acudiente_correo' => ['Correo del acudiente', LARGO_CORREO],
    'emergencia_nombre' => ['Contacto de emergencia', LARGO_NOMBRE],
    'emergencia_parentesco' => ['Parentesco del contacto de emergencia', LARGO_DESCRIPCION],
    'emergencia_telefono' => ['Teléfono de emergencia', LARGO_TELEFONO],
    'es_new_face' => ['New face', LARGO_CODIGO],
    'es_menor_edad' => ['Menor de edad', LARGO_CODIGO],
    'persona_ids' => ['Personas', 60000],
    // groups, classes, attendance, grades
    'nombre' => ['Nombre', LARGO_NOMBRE],
    'calendario' => ['Calendario', LARGO_CODIGO],
    'semestre' => ['Semestre', LARGO_CODIGO],
    'dias_semana' => ['Días de la semana', LARGO_DESCRIPCION],
    'mensualidad' => ['Mensualidad', LARGO_CODIGO],
    'fecha_inicio' => ['Fecha de inicio', LARGO_MEDIDA],
    'graduado' => ['Graduado', LARGO_CODIGO],
    'numero_clase' => ['Número de clase', LARGO_CODIGO],
    'enfoque' => ['Enfoque', LARGO_TITULO],
    'fecha' => ['Fecha', LARGO_MEDIDA],
    // castings
    'titulo' => ['Título', LARGO_TITULO],
    'descripcion' => ['Descripción', LARGO_NOTA],
    'fecha_casting' => ['Fecha del casting', LARGO_MEDIDA],
    'hora_desde' => ['Hora de inicio', LARGO_MEDIDA],
    'hora_hasta' => ['Hora de fin', LARGO_MEDIDA],
    'lugar' => ['Lugar', LARGO_TITULO],
    'estado' => ['Estado', LARGO_DESCRIPCION],
    'tipo' => ['Tipo', LARGO_DESCRIPCION],
    'cupos' => ['Cupos', LARGO_CODIGO],
    // accounts, sign-in and codes
    'email' => ['Correo', LARGO_CORREO],
    'rol' => ['Rol', LARGO_CODIGO],
    'tema' => ['Tema', LARGO_CODIGO],
    'invitar' => ['Invitación', LARGO_CODIGO],
    'password' => ['Contraseña', LARGO_CLAVE],
    'password_actual' => ['Contraseña actual', LARGO_CLAVE],
    'password_nueva' => ['Nueva contraseña', LARGO_CLAVE],
    'documento' => ['Número de documento', LARGO_DOCUMENTO],
    'codigo' => ['Código', LARGO_CODIGO],
    // addressing
    'accion' => ['Acción', LARGO_CODIGO],
    'csrf' => ['Token de seguridad', 128],
    'id' => ['Identificador', LARGO_CODIGO],
    'grupo_id' => ['Grupo', LARGO_CODIGO],
    'persona_id' => ['Persona', LARGO_CODIGO],
    'foto_id' => ['Foto', LARGO_CODIGO],
    'estudiante_id' => ['Estudiante', LARGO_CODIGO],
    'usuario_id' => ['Usuario', LARGO_CODIGO],
];

// The field's value ("" when absent; trimmed unless $raw), or a refusal (DomainException) naming it.
function campo_leido(array $source, string $key, bool $raw = false): string
{
    if (!isset(CAMPOS[$key])) {
        throw new LogicException("field without a limit: $key");
    }
    [$etiqueta, $max] = CAMPOS[$key];
    $v = $source[$key] ?? '';
    if (!is_string($v)) {
        throw new DomainException("El campo $etiqueta debe ser un solo texto");
    }
    if (preg_match('//u', $v) !== 1) {
        throw new DomainException("El campo $etiqueta tiene caracteres no válidos");
    }
    $v = $raw ? $v : trim($v);
    if (strlen($v) > $max && largo($v) > $max) {
        throw new DomainException("El campo $etiqueta admite como máximo $max caracteres");
    }
    return $v;
}

// Characters of valid UTF-8 text: every byte that does not continue a character starts one.
function largo(string $utf8): int
{
    return strlen($utf8) - preg_match_all('/[\x80-\xBF]/', $utf8);
}
