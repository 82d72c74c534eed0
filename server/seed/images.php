<?php
// Pictures drawn with GD for the demo: polaroid portraits, editorial book shots and
// staff profile pictures. Nothing is downloaded.

declare(strict_types=1);

const SKIN = [[241, 206, 178], [224, 180, 145], [198, 148, 108], [160, 110, 75], [112, 76, 52]];
const HAIR = [[25, 20, 18], [58, 38, 26], [96, 64, 40], [150, 110, 60], [196, 160, 96], [140, 60, 30]];
const CLOTH = [[20, 20, 20], [240, 240, 236], [201, 160, 110], [120, 30, 40], [30, 60, 110], [70, 90, 60]];

function font_path(): ?string
{
    foreach (['/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf', '/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf'] as $f) {
        if (is_file($f)) {
            return $f;
        }
    }
    return null;
}

function rgb(GdImage $im, array $c): int
{
    return imagecolorallocate($im, max(0, min(255, $c[0])), max(0, min(255, $c[1])), max(0, min(255, $c[2])));
}

function gradient(GdImage $im, array $top, array $bottom): void
{
    $h = imagesy($im);
    $w = imagesx($im);
    for ($y = 0; $y < $h; $y++) {
        $t = $y / max(1, $h - 1);
        $c = [];
        for ($i = 0; $i < 3; $i++) {
            $c[$i] = (int) round($top[$i] + ($bottom[$i] - $top[$i]) * $t);
        }
        imageline($im, 0, $y, $w, $y, rgb($im, $c));
    }
}

// A standing figure from the waist up, centred at $cx, head top at $top, scale $s.
function figure(GdImage $im, int $cx, int $top, float $s, array $skin, array $hair, array $cloth, bool $longHair): void
{
    $skinC = rgb($im, $skin);
    $hairC = rgb($im, $hair);
    $clothC = rgb($im, $cloth);
    $headW = (int) (150 * $s);
    $headH = (int) (190 * $s);
    $headCy = $top + (int) ($headH / 2);
    if ($longHair) {
        imagefilledellipse($im, $cx, $headCy + (int) (60 * $s), (int) ($headW * 1.35), (int) ($headH * 1.6), $hairC);
    }
    // torso and shoulders
    $neckTop = $headCy + (int) ($headH * 0.4);
    $shoulderY = $neckTop + (int) (70 * $s);
    imagefilledrectangle($im, $cx - (int) (28 * $s), $neckTop, $cx + (int) (28 * $s), $shoulderY + 10, $skinC);
    imagefilledellipse($im, $cx, $shoulderY + (int) (260 * $s), (int) (420 * $s), (int) (560 * $s), $clothC);
    imagefilledpolygon($im, [$cx - (int) (45 * $s), $shoulderY - 2, $cx + (int) (45 * $s), $shoulderY - 2,
        $cx, $shoulderY + (int) (70 * $s)], $skinC);
    // head
    imagefilledellipse($im, $cx, $headCy, $headW, $headH, $skinC);
    imagefilledarc($im, $cx, $headCy - (int) (20 * $s), (int) ($headW * 1.08), (int) ($headH * 0.95), 180, 360, $hairC, IMG_ARC_PIE);
    // features, kept quiet
    $shade = rgb($im, [$skin[0] - 60, $skin[1] - 60, $skin[2] - 60]);
    imagefilledellipse($im, $cx - (int) (32 * $s), $headCy + (int) (5 * $s), (int) (18 * $s), (int) (9 * $s), $shade);
    imagefilledellipse($im, $cx + (int) (32 * $s), $headCy + (int) (5 * $s), (int) (18 * $s), (int) (9 * $s), $shade);
    imagearc($im, $cx, $headCy + (int) (45 * $s), (int) (40 * $s), (int) (16 * $s), 20, 160,
        rgb($im, [$skin[0] - 90, $skin[1] - 100, $skin[2] - 100]));
}

// Polaroid: plain light wall, the figure straight to camera, no make-up look.
function draw_polaroid(int $variant, string $path): void
{
    mt_srand(1000 + $variant);
    $im = imagecreatetruecolor(600, 800);
    $wall = pick([[236, 234, 230], [228, 226, 222], [242, 240, 236], [222, 224, 226]]);
    gradient($im, $wall, [$wall[0] - 30, $wall[1] - 30, $wall[2] - 28]);
    figure($im, 300 + mt_rand(-20, 20), 150 + mt_rand(-20, 20), 1.15, pick(SKIN), pick(HAIR), pick(CLOTH), chance(0.6));
    imagejpeg($im, $path, 82);
    imagedestroy($im);
}

// Book: a coloured editorial backdrop with a light disc and a smaller figure.
function draw_book(int $variant, string $path): void
{
    mt_srand(2000 + $variant);
    $im = imagecreatetruecolor(800, 1066);
    $palettes = [[[30, 24, 20], [201, 160, 110]], [[12, 32, 56], [210, 90, 70]], [[60, 20, 50], [240, 200, 160]],
        [[18, 44, 36], [220, 220, 190]], [[10, 10, 10], [120, 120, 120]], [[90, 40, 20], [250, 210, 120]]];
    [$a, $b] = pick($palettes);
    gradient($im, $a, $b);
    imagefilledellipse($im, mt_rand(200, 600), mt_rand(220, 420), 520, 520, rgb($im, [min(255, $b[0] + 30), min(255, $b[1] + 30), min(255, $b[2] + 30)]));
    for ($i = 0; $i < 3; $i++) {
        imagesetthickness($im, 4);
        $y = mt_rand(600, 1000);
        imageline($im, 0, $y, 800, $y - mt_rand(-200, 200), rgb($im, $a));
    }
    figure($im, mt_rand(330, 470), mt_rand(230, 320), 1.3, pick(SKIN), pick(HAIR), pick(CLOTH), chance(0.6));
    imagejpeg($im, $path, 82);
    imagedestroy($im);
}

// Profile picture: initials on a tinted square.
function draw_avatar(string $initials, int $variant, string $path): void
{
    $im = imagecreatetruecolor(400, 400);
    $tints = [[201, 160, 110], [60, 80, 110], [110, 60, 80], [70, 100, 80], [150, 100, 60], [90, 90, 90]];
    $c = $tints[$variant % count($tints)];
    gradient($im, [$c[0] - 40, $c[1] - 40, $c[2] - 40], $c);
    $white = imagecolorallocate($im, 250, 248, 244);
    $font = font_path();
    if ($font !== null) {
        $box = imagettfbbox(140, 0, $font, $initials);
        $w = $box[2] - $box[0];
        imagettftext($im, 140, 0, (int) ((400 - $w) / 2) - $box[0], 270, $white, $font, $initials);
    } else {
        imagestring($im, 5, 180, 190, $initials, $white);
    }
    imagejpeg($im, $path, 85);
    imagedestroy($im);
}
