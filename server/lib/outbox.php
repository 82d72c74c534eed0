<?php
// Stand-in for e-mail: every message goes to the outbox table and to DIR/outbox.txt,
// where a person trying the demo can read the codes.

declare(strict_types=1);

function outbox_send(string $para, string $asunto, string $cuerpo): void
{
    $cuando = now_text();
    q('INSERT INTO outbox (creado_en, para, asunto, cuerpo) VALUES (?, ?, ?, ?)', [$cuando, $para, $asunto, $cuerpo]);
    $text = "==== $cuando\nPara: $para\nAsunto: $asunto\n\n" . rtrim($cuerpo) . "\n\n";
    file_put_contents(data_dir() . '/outbox.txt', $text, FILE_APPEND | LOCK_EX);
}
