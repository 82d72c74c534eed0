<?php
// Settings handed over by server/serve through the environment.

declare(strict_types=1);

function data_dir(): string
{
    $dir = getenv('VELMORA_DATA');
    if ($dir === false || $dir === '') {
        throw new RuntimeException('VELMORA_DATA is not set');
    }
    return rtrim($dir, '/');
}

function session_lifetime(): int
{
    $s = getenv('VELMORA_SESSION_LIFETIME');
    return ($s !== false && ctype_digit($s) && (int) $s > 0) ? (int) $s : 3600;
}

// Largest accepted upload, in bytes.
const MAX_UPLOAD_BYTES = 6 * 1024 * 1024;
// Largest accepted picture, in pixels: a decoded picture takes about 4 bytes per pixel, and a small
// compressed file may announce a huge one. 40 megapixels stay well inside the worker's memory.
const MAX_IMAGE_PIXELS = 40_000_000;
// Students per group; enrolments beyond it are refused per person.
const GROUP_CAPACITY = 30;
// Lifetimes of the codes sent by e-mail (here: written to the outbox).
const RECOVERY_CODE_SECONDS = 30 * 60;
const INVITATION_CODE_SECONDS = 72 * 3600;
// Wrong tries after which a code stops working.
const CODE_MAX_ATTEMPTS = 5;
