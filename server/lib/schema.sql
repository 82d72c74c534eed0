-- The agency's data: people, enrolments, groups, classes, attendance, grades, castings,
-- staff accounts, one-time codes and the outbox that stands in for e-mail.
CREATE TABLE usuarios (
    id INTEGER PRIMARY KEY,
    nombre TEXT NOT NULL,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    telefono TEXT NOT NULL DEFAULT '',
    rol TEXT NOT NULL CHECK (rol IN ('admin', 'docente')),
    password_hash TEXT,               -- NULL until the invited person sets a password
    tema TEXT NOT NULL DEFAULT 'dark',
    foto_perfil TEXT NOT NULL DEFAULT '',
    creado_en TEXT NOT NULL
);

CREATE TABLE personas (
    id INTEGER PRIMARY KEY,
    nombres TEXT NOT NULL,
    apellidos TEXT NOT NULL DEFAULT '',
    es_modelo INTEGER NOT NULL DEFAULT 0,
    es_estudiante INTEGER NOT NULL DEFAULT 0,
    division TEXT NOT NULL DEFAULT 'Mujer',
    es_new_face INTEGER NOT NULL DEFAULT 0,
    es_menor_edad INTEGER NOT NULL DEFAULT 0,
    fecha_nacimiento TEXT NOT NULL DEFAULT '',
    tipo_identificacion TEXT NOT NULL DEFAULT '',
    numero_identificacion TEXT NOT NULL DEFAULT '',
    pais_nacionalidad TEXT NOT NULL DEFAULT '',
    ciudad TEXT NOT NULL DEFAULT '',
    correo TEXT NOT NULL DEFAULT '',
    correo_contacto TEXT NOT NULL DEFAULT '',  -- the address on file when the portal was activated with another
    telefono TEXT NOT NULL DEFAULT '',
    idiomas TEXT NOT NULL DEFAULT '',
    instagram TEXT NOT NULL DEFAULT '',
    tiktok TEXT NOT NULL DEFAULT '',
    book_url TEXT NOT NULL DEFAULT '',
    estatura TEXT NOT NULL DEFAULT '',
    peso TEXT NOT NULL DEFAULT '',
    talla_camisa TEXT NOT NULL DEFAULT '',
    talla_pantalon TEXT NOT NULL DEFAULT '',
    talla_calzado TEXT NOT NULL DEFAULT '',
    talla_ropa_interior TEXT NOT NULL DEFAULT '',
    talla_pecho TEXT NOT NULL DEFAULT '',
    talla_cintura TEXT NOT NULL DEFAULT '',
    talla_cadera TEXT NOT NULL DEFAULT '',
    color_ojos TEXT NOT NULL DEFAULT '',
    color_cabello TEXT NOT NULL DEFAULT '',
    tono_piel TEXT NOT NULL DEFAULT '',
    disponibilidad_tiempo TEXT NOT NULL DEFAULT '',
    disponibilidad_viajar INTEGER NOT NULL DEFAULT 0,
    restricciones_alimentarias TEXT NOT NULL DEFAULT '',
    alergias TEXT NOT NULL DEFAULT '',
    acudiente_nombre TEXT NOT NULL DEFAULT '',
    acudiente_telefono TEXT NOT NULL DEFAULT '',
    acudiente_correo TEXT NOT NULL DEFAULT '',
    emergencia_nombre TEXT NOT NULL DEFAULT '',
    emergencia_parentesco TEXT NOT NULL DEFAULT '',
    emergencia_telefono TEXT NOT NULL DEFAULT '',
    portal_password_hash TEXT,
    portal_activado_en TEXT,
    creado_en TEXT NOT NULL
);
CREATE INDEX personas_documento ON personas (numero_identificacion);
CREATE INDEX personas_correo ON personas (correo COLLATE NOCASE);

CREATE TABLE grupos (
    id INTEGER PRIMARY KEY,
    nombre TEXT NOT NULL,
    calendario TEXT NOT NULL DEFAULT 'A',
    semestre TEXT NOT NULL DEFAULT 'I',
    dias_semana TEXT NOT NULL DEFAULT '',
    mensualidad INTEGER NOT NULL DEFAULT 0,
    fecha_inicio TEXT NOT NULL DEFAULT '',
    graduado INTEGER NOT NULL DEFAULT 0,
    graduado_en TEXT,
    creado_en TEXT NOT NULL
);

-- One enrolment per person; moving to another group keeps the row, so attendance and
-- grades (keyed by the enrolment) travel with the person.
CREATE TABLE estudiantes (
    id INTEGER PRIMARY KEY,
    persona_id INTEGER NOT NULL UNIQUE REFERENCES personas (id) ON DELETE CASCADE,
    grupo_id INTEGER REFERENCES grupos (id) ON DELETE SET NULL,
    graduado INTEGER NOT NULL DEFAULT 0,
    matriculado_en TEXT NOT NULL
);
CREATE INDEX estudiantes_grupo ON estudiantes (grupo_id);

CREATE TABLE clases (
    id INTEGER PRIMARY KEY,
    calendario TEXT NOT NULL,
    semestre TEXT NOT NULL,
    numero_clase INTEGER NOT NULL,
    titulo TEXT NOT NULL,
    enfoque TEXT NOT NULL DEFAULT '',
    fecha TEXT NOT NULL DEFAULT ''
);
CREATE INDEX clases_calendario ON clases (calendario, fecha);

CREATE TABLE asistencias (
    id INTEGER PRIMARY KEY,
    grupo_id INTEGER NOT NULL REFERENCES grupos (id) ON DELETE CASCADE,
    fecha TEXT NOT NULL,
    registrado_en TEXT NOT NULL,
    UNIQUE (grupo_id, fecha)
);
CREATE TABLE asistencia_presentes (
    asistencia_id INTEGER NOT NULL REFERENCES asistencias (id) ON DELETE CASCADE,
    estudiante_id INTEGER NOT NULL REFERENCES estudiantes (id) ON DELETE CASCADE,
    orden INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (asistencia_id, estudiante_id)
);
CREATE INDEX presentes_estudiante ON asistencia_presentes (estudiante_id);

CREATE TABLE notas (
    estudiante_id INTEGER NOT NULL REFERENCES estudiantes (id) ON DELETE CASCADE,
    semestre INTEGER NOT NULL CHECK (semestre BETWEEN 1 AND 3),
    area TEXT NOT NULL CHECK (area IN ('cognitivo', 'procedimental', 'actitudinal')),
    item INTEGER NOT NULL CHECK (item BETWEEN 1 AND 4),
    nota REAL NOT NULL,
    PRIMARY KEY (estudiante_id, semestre, area, item)
);

CREATE TABLE castings (
    id INTEGER PRIMARY KEY,
    titulo TEXT NOT NULL,
    descripcion TEXT NOT NULL DEFAULT '',
    estado TEXT DEFAULT 'borrador',  -- NULL in records older than the states (the program reads "borrador")
    fecha_casting TEXT NOT NULL DEFAULT '',
    hora_desde TEXT NOT NULL DEFAULT '',
    hora_hasta TEXT NOT NULL DEFAULT '',
    ciudad TEXT NOT NULL DEFAULT '',
    lugar TEXT NOT NULL DEFAULT '',
    direccion TEXT NOT NULL DEFAULT '',
    tipo TEXT NOT NULL DEFAULT '',
    cupos INTEGER NOT NULL DEFAULT 0,
    creado_en TEXT NOT NULL
);

CREATE TABLE fotos (
    id INTEGER PRIMARY KEY,
    persona_id INTEGER NOT NULL REFERENCES personas (id) ON DELETE CASCADE,
    tipo TEXT NOT NULL CHECK (tipo IN ('polaroid', 'book')),
    archivo TEXT NOT NULL UNIQUE,
    es_principal INTEGER NOT NULL DEFAULT 0,
    creado_en TEXT NOT NULL
);
CREATE INDEX fotos_persona ON fotos (persona_id, tipo, es_principal);
-- At most one principal photo per person and kind, whatever the order of requests.
CREATE UNIQUE INDEX fotos_una_principal ON fotos (persona_id, tipo) WHERE es_principal = 1;

-- Recovery and invitation codes; only a hash of the code is kept.
CREATE TABLE codigos (
    id INTEGER PRIMARY KEY,
    proposito TEXT NOT NULL,          -- 'staff_recuperar', 'staff_invitacion', 'portal_recuperar'
    email TEXT NOT NULL COLLATE NOCASE,
    codigo_hash TEXT NOT NULL,
    expira_en INTEGER NOT NULL,
    intentos INTEGER NOT NULL DEFAULT 0,
    usado INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX codigos_email ON codigos (email, proposito);

-- Settings of the data folder: 'dia_datos' is the day the data is dated around.
CREATE TABLE IF NOT EXISTS ajustes (
    clave TEXT PRIMARY KEY,
    valor TEXT NOT NULL
);

-- Failed attempts (sign-in, look-ups, codes) per client address and per account, keyed by a
-- SHA-256 digest of 'ip:<address>' or '<kind>:<account>'.
CREATE TABLE IF NOT EXISTS intentos (
    id INTEGER PRIMARY KEY,
    clave TEXT NOT NULL,
    momento INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS intentos_clave ON intentos (clave, momento);

CREATE TABLE outbox (
    id INTEGER PRIMARY KEY,
    creado_en TEXT NOT NULL,
    para TEXT NOT NULL,
    asunto TEXT NOT NULL,
    cuerpo TEXT NOT NULL
);
