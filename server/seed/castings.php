<?php
// About 30 castings in every state: drafts, published calls, closed ones, all with the states and
// kinds the server accepts (lib/castings.php); and the older records the program must still read
// and save unchanged: no state, the states "Abonado" and "Completado", an unknown kind.

declare(strict_types=1);

function seed_castings(): void
{
    $titulos = [
        ['Campaña Día de la Madre', 'campaña', 'Marca de joyería local busca modelos mujeres de 25 a 40 años para fotografía de campaña.'],
        ['Pasarela Colombiamoda — diseñadora invitada', 'evento', 'Desfile de colección resort. Se requiere experiencia en pasarela y disponibilidad para dos ensayos.'],
        ['Catálogo trajes de baño Sol de Tolú', 'externo', 'Fotografía de catálogo en exteriores. Estatura mínima 1,70 m.'],
        ['Comercial de TV bebida energizante', 'externo', 'Perfiles deportivos, hombres y mujeres de 18 a 28 años.'],
        ['Editorial revista Alma', 'externo', 'Sesión editorial de moda sostenible.'],
        ['Desfile Feria de las Flores', 'evento', 'Pasarela con trajes típicos antioqueños.'],
        ['Lookbook Aurora Otoño', 'campaña', 'Marca de ropa casual. Se valoran tatuajes y estilo urbano.'],
        ['Muestra de fin de semestre Velmora', 'interno', 'Pasarela de estudiantes de la academia con público e invitados.'],
        ['Sesión de fotos New Faces', 'interno', 'Fotos de polaroid y book para las caras nuevas de la agencia.'],
        ['Campaña escolar Útiles Arcoíris', 'campaña', 'Niñas y niños de 6 a 12 años con acudiente presente.'],
        ['Video musical artista urbano', 'externo', 'Extras y protagonistas para grabación nocturna.'],
        ['Activación de marca centro comercial', 'evento', 'Anfitrionas y anfitriones para fin de semana.'],
        ['Catálogo de gafas Visión Andina', 'externo', 'Primeros planos; se buscan rostros expresivos.'],
        ['Showroom de novias Casa Blanca', 'evento', 'Modelos mujeres con talla 6 a 8.'],
        ['Fotos de producto cosmética natural', 'campaña', 'Manos y rostro; piel sin tatuajes visibles.'],
        ['Taller abierto de pasarela', 'interno', 'Clase abierta para aspirantes. Cupos limitados.'],
        ['Comercial banca digital', 'externo', 'Familias reales y parejas de 30 a 45 años.'],
        ['Pasarela benéfica Fundación Manos', 'evento', 'Evento solidario; transporte incluido.'],
        ['Campaña de ropa deportiva Cumbre', 'campaña', 'Atletas y modelos fitness.'],
        ['Desfile infantil Semana de la Niñez', 'interno', 'Estudiantes del grupo infantil con acudiente.'],
        ['Editorial de joyería Oro Andino', 'externo', 'Primeros planos de cuello y manos.'],
        ['Feria de emprendimiento El Tesoro', 'evento', 'Modelos para stands de diseñadores locales.'],
        ['Campaña Navidad almacén Luz', 'campaña', 'Familias y niños; fotos en estudio.'],
        ['Prueba de cámara agencia aliada Bogotá', 'externo', 'Casting por video para agencia en Bogotá.'],
        ['Book de temporada Velmora', 'interno', 'Actualización de book de modelos activos de la agencia.'],
    ];
    $lugares = [['Medellín', 'Plaza Mayor', 'Calle 41 #55-80'], ['Medellín', 'Estudio Velmora', 'Carrera 43A #9-50'],
        ['Medellín', 'Centro Comercial El Tesoro', 'Carrera 25A #1A Sur-45'], ['Envigado', 'Parque de Envigado', 'Carrera 43 #38 Sur'],
        ['Medellín', 'Parque Explora', 'Carrera 52 #73-75'], ['Bogotá', 'Estudio 93', 'Calle 93 #13-24'],
        ['Cartagena', 'Hotel Bocagrande', 'Carrera 1 #8-20'], ['Rionegro', 'Hacienda La Esperanza', 'Vía Llanogrande km 4']];
    [$borrador, $publicado, $cerrado] = ESTADOS_CASTING;
    foreach ($titulos as $i => [$titulo, $tipo, $desc]) {
        if (!in_array($tipo, TIPOS_CASTING, true)) {
            throw new LogicException("seed: casting kind outside the accepted list: $tipo");
        }
        $estado = $i % 5 === 0 ? $borrador : ($i % 5 === 1 || $i % 5 === 3 ? $publicado : ($i % 5 === 2 ? $cerrado : pick([$cerrado, $publicado])));
        $dias = match ($estado) { $cerrado => -mt_rand(5, 200), $publicado => mt_rand(2, 60), default => mt_rand(-10, 90) };
        [$ciudad, $lugar, $dir] = pick($lugares);
        $hora = mt_rand(8, 16);
        q('INSERT INTO castings (titulo, descripcion, estado, fecha_casting, hora_desde, hora_hasta, ciudad, lugar, direccion,
            tipo, cupos, creado_en) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)', [$titulo, $desc, $estado,
            $i === 7 ? '' : days_from_today($dias), $i % 9 === 4 ? '' : sprintf('%d:00', $hora),
            $i % 9 === 4 ? '' : sprintf('%d:00', $hora + mt_rand(2, 5)), $ciudad, $lugar, $dir, $tipo,
            pick([2, 4, 6, 8, 10, 12, 15, 20, 30]), date('Y-m-d H:i:s', strtotime(days_from_today($dias - 20)))]);
    }
    // [title, state (null: none recorded), kind, days from today, description]
    $antiguos = [
        ['Catálogo de calzado Paso Firme', null, 'externo', -300, 'Registro anterior a los estados de casting.'],
        ['Campaña abonada Textiles del Valle', 'Abonado', 'campaña', -45, 'El cliente ya pagó el anticipo.'],
        ['Desfile completado Moda Circular', 'Completado', 'evento', -20, 'Evento realizado; pendiente el informe.'],
        ['Sesión de fotos catálogo digital', $publicado, 'Sesión de fotos', 12, 'Tipo escrito a mano en el sistema anterior.'],
    ];
    foreach ($antiguos as [$titulo, $estado, $tipo, $dias, $desc]) {
        q('INSERT INTO castings (titulo, descripcion, estado, fecha_casting, hora_desde, hora_hasta, ciudad, lugar, direccion,
            tipo, cupos, creado_en) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)', [$titulo, $desc, $estado,
            days_from_today($dias), '9:00', '13:00', 'Medellín', 'Estudio Velmora', 'Carrera 43A #9-50', $tipo, 6,
            hace(30 - $dias)]);
    }
}
