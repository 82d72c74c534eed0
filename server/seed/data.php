<?php
// Word lists for realistic people of a Medellín agency and academy.

declare(strict_types=1);

const NOMBRES_MUJER = ['María José', 'Valentina', 'Sofía', 'Isabella', 'Mariana', 'Daniela', 'Camila', 'Salomé',
    'Luciana', 'Gabriela', 'Juliana', 'Manuela', 'Laura', 'Sara', 'Antonella', 'Valeria', 'Alejandra', 'Natalia',
    'Paula Andrea', 'Luisa Fernanda', 'Ana María', 'Catalina', 'Verónica', 'Susana', 'Isabel', 'Emilia', 'Violeta',
    'Martina', 'Mía', 'Luz Adriana', 'Tatiana', 'Ximena', 'Juana', 'Melissa', 'Estefanía', 'Yuliana', 'Kelly Johana'];
const NOMBRES_HOMBRE = ['Santiago', 'Sebastián', 'Mateo', 'Samuel', 'Juan José', 'Emiliano', 'Tomás', 'Jerónimo',
    'Juan Pablo', 'Andrés Felipe', 'Daniel', 'Alejandro', 'Nicolás', 'Simón', 'David', 'Esteban', 'Julián',
    'Miguel Ángel', 'Felipe', 'Juan Esteban', 'Maximiliano', 'Martín', 'Camilo', 'Cristian', 'Jhon Fredy', 'Brayan'];
const APELLIDOS = ['Restrepo', 'Gómez', 'Álvarez', 'Zapata', 'Ospina', 'Giraldo', 'Henao', 'Montoya', 'Arango',
    'Cardona', 'Mejía', 'Echeverri', 'Villa', 'Franco', 'Jaramillo', 'Uribe', 'Vélez', 'Betancur', 'Londoño',
    'Correa', 'Osorio', 'Muñoz', 'Ríos', 'Salazar', 'Quintero', 'Posada', 'Toro', 'Cadavid', 'Agudelo', 'Sierra',
    'Gaviria', 'Palacio', 'Duque', 'Marín', 'Ochoa', 'Hoyos', 'Rendón', 'Bedoya', 'Tobón', 'Castaño', 'Valencia',
    'Herrera', 'Pérez', 'Rodríguez', 'López', 'García', 'Martínez', 'Ramírez', 'Torres', 'Moreno', 'Peña', 'Córdoba'];
const CIUDADES = ['Medellín', 'Medellín', 'Medellín', 'Medellín', 'Medellín', 'Medellín', 'Envigado', 'Envigado',
    'Itagüí', 'Sabaneta', 'Bello', 'La Estrella', 'Rionegro', 'Bogotá', 'Cali', 'Pereira', 'Caldas', 'Copacabana'];
const DOMINIOS = ['gmail.com', 'gmail.com', 'gmail.com', 'hotmail.com', 'outlook.com', 'yahoo.com'];
const OJOS = ['Negros', 'Cafés', 'Cafés', 'Cafés claros', 'Miel', 'Verdes', 'Azules', 'Grises', 'cafe', 'verde',
    'miel claro', 'gris azulado'];
const CABELLO = ['Negro', 'Castaño oscuro', 'Castaño oscuro', 'Castaño', 'Castaño claro', 'Rubio', 'Pelirrojo',
    'negro', 'castaño', 'Mechas rubias'];
const PIEL = ['Blanca', 'Trigueña clara', 'Trigueña clara', 'Trigueña', 'Trigueña', 'Morena', 'Negra', 'trigueña',
    'Canela'];
const IDIOMAS = ['Español', 'Español', 'Español', 'Español, Inglés', 'Español, Inglés', 'Español, Inglés, Francés',
    'Español, Portugués', 'español y ingles', 'Español, Inglés, Italiano', 'Español, Inglés, Alemán', 'ingles, frances y quechua'];
const RESTRICCIONES = ['', '', '', 'Ninguna', 'no', 'Vegetariana', 'Sin gluten', 'Vegana', 'No consume lácteos'];
const ALERGIAS = ['', '', '', 'Ninguna', 'No', 'N/A', 'Penicilina', 'Ácaros', 'Mariscos', 'Maní'];
const PARENTESCOS = ['Madre', 'Madre', 'Padre', 'Hermano/a', 'Abuelo/a', 'Tío/a', 'Pareja', 'Amigo/a', 'madrina'];
const TALLAS_CAMISA = ['XS', 'S', 'S', 'M', 'M', 'L', 'XL'];
const TALLAS_PANTALON_MUJER = ['4', '6', '6', '8', '8', '10', '12'];
const TALLAS_PANTALON_HOMBRE = ['28', '30', '30', '32', '32', '34', '36'];
const TALLAS_INTERIOR = ['XS', 'S', 'M', 'L'];

const TEMAS_PASARELA = ['Postura y eje corporal', 'Caminata básica en tacón', 'Giros y remates', 'Pasarela comercial',
    'Pasarela de alta costura', 'Ritmo y musicalidad', 'Manejo de vestuario', 'Coreografía de cierre',
    'Entrada y salida de escena', 'Pasarela de trajes de baño'];
const TEMAS_EXPRESION = ['Expresión facial frente a cámara', 'Poses editoriales', 'Mirada y actitud',
    'Lenguaje corporal', 'Fotografía de catálogo', 'Improvisación escénica', 'Oratoria y presentación personal',
    'Casting simulado', 'Maquillaje básico para cámara', 'Cuidado de la piel y bienestar'];
