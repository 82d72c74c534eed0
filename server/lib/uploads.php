<?php
// Uploaded pictures: checked to be real JPEG or PNG images within the size limit,
// stored under generated names in DIR/uploads/{fotos,perfiles}, served from there.

declare(strict_types=1);

const UPLOAD_KINDS = ['fotos', 'perfiles'];

function upload_dir(string $kind): string
{
    $dir = data_dir() . '/uploads/' . $kind;
    if (!is_dir($dir)) {
        mkdir($dir, 0700, true);
    }
    return $dir;
}

// Stores the file part `field` as a picture of the given kind.
// Returns [stored file name, null] or [null, Spanish refusal].
function upload_store_image(string $field, string $kind): array
{
    $file = $_FILES[$field] ?? null;
    if (!is_array($file) || !is_string($file['tmp_name'] ?? null) || ($file['error'] ?? UPLOAD_ERR_NO_FILE) === UPLOAD_ERR_NO_FILE) {
        return [null, 'No llegó ninguna foto'];
    }
    if (in_array($file['error'], [UPLOAD_ERR_INI_SIZE, UPLOAD_ERR_FORM_SIZE], true) || $file['size'] > MAX_UPLOAD_BYTES) {
        return [null, 'La foto supera el tamaño máximo de ' . (MAX_UPLOAD_BYTES >> 20) . ' MB'];
    }
    if ($file['error'] !== UPLOAD_ERR_OK || !is_uploaded_file($file['tmp_name'])) {
        return [null, 'No se pudo recibir la foto'];
    }
    [$ext, $error] = image_extension($file['tmp_name']);
    if ($ext === null) {
        return [null, $error];
    }
    $name = bin2hex(random_bytes(16)) . '.' . $ext;
    if (!move_uploaded_file($file['tmp_name'], upload_dir($kind) . '/' . $name)) {
        return [null, 'No se pudo guardar la foto'];
    }
    return [$name, null];
}

// ["jpg" or "png", null] when the file decodes as such an image, else [null, refusal]. The size
// is read from the header first, so that an oversized picture is refused before any decoding.
function image_extension(string $path): array
{
    $invalid = 'El archivo no es una imagen JPEG o PNG válida';
    $info = @getimagesize($path);
    if ($info === false || !in_array($info[2], [IMAGETYPE_JPEG, IMAGETYPE_PNG], true)) {
        return [null, $invalid];
    }
    if ($info[0] < 1 || $info[1] < 1 || $info[0] * $info[1] > MAX_IMAGE_PIXELS) {
        return [null, sprintf('La foto tiene demasiados píxeles (%d × %d). El máximo es de %d megapíxeles.',
            $info[0], $info[1], intdiv(MAX_IMAGE_PIXELS, 1_000_000))];
    }
    $img = match ($info[2]) {
        IMAGETYPE_JPEG => @imagecreatefromjpeg($path),
        IMAGETYPE_PNG => @imagecreatefrompng($path),
        default => false,
    };
    if ($img === false) {
        return [null, $invalid];
    }
    imagedestroy($img);
    return [$info[2] === IMAGETYPE_JPEG ? 'jpg' : 'png', null];
}

function upload_remove(string $kind, string $name): void
{
    if (preg_match('/^[a-f0-9]{32}\.(jpg|png)$/', $name) === 1) {
        @unlink(upload_dir($kind) . '/' . $name);
    }
}

// GET /uploads/perfiles/<name> is public; /uploads/fotos/<name> needs a staff session or
// the portal session of the person in the photo. Only names known to the database are served.
function serve_upload(string $path): never
{
    if (preg_match('#^/uploads/(fotos|perfiles)/([a-f0-9]{32}\.(jpg|png))$#', $path, $m) !== 1) {
        fail('Recurso no encontrado', 404);
    }
    [, $kind, $name, $ext] = $m;
    if ($kind === 'perfiles') {
        $known = q_val('SELECT 1 FROM usuarios WHERE foto_perfil = ?', [$name]) !== null;
    } else {
        $owner = q_val('SELECT persona_id FROM fotos WHERE archivo = ?', [$name]);
        $known = $owner !== null;
        if ($known && !may_see_photo((int) $owner)) {
            fail('No autenticado', 401);
        }
    }
    $file = upload_dir($kind) . '/' . $name;
    if (!$known || !is_file($file)) {
        fail('Recurso no encontrado', 404);
    }
    header('Content-Type: ' . ($ext === 'png' ? 'image/png' : 'image/jpeg'));
    header('Content-Length: ' . filesize($file));
    header('Cache-Control: private, max-age=86400');
    readfile($file);
    exit;
}

function may_see_photo(int $personaId): bool
{
    if (isset($_COOKIE[STAFF_SESSION])) {
        session_open(STAFF_SESSION);
        $staff = staff_current();
        session_write_close();
        if ($staff !== null) {
            return true;
        }
    }
    if (isset($_COOKIE[PORTAL_SESSION])) {
        session_open(PORTAL_SESSION);
        $pid = session_subject('pid');
        session_write_close();
        return $pid === $personaId;
    }
    return false;
}
