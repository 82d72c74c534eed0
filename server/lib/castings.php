<?php
// The states and kinds a casting may be given. The seed draws from the same lists; records of the
// agency's older system also hold other values ("Abonado", "Sesión de fotos"), which are kept
// as long as they are not changed.

declare(strict_types=1);

const ESTADOS_CASTING = ['borrador', 'publicado', 'cerrado'];
const TIPOS_CASTING = ['interno', 'externo', 'campaña', 'evento'];

// Whether $valor may be saved where $guardado is stored: a value of the list, or the stored one unchanged.
function casting_valor_admitido(string $valor, array $lista, ?string $guardado): bool
{
    return in_array($valor, $lista, true) || ($guardado !== null && $valor === $guardado);
}
