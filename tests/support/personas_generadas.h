/*
 * Generador owns one seeded random generator that every draw goes through, so the same seed and
 * the same sequence of calls give the same people and filters. personas builds records with ids 1
 * to n through persona, which draws each field and hands it to poner. filtro then draws a
 * PersonasFiltro change set from values found in such a list. prob, de, variante and formaFlag
 * turn raw draws into weighted choices and messy forms.
 */
#pragma once

// Generated people lists and filters for the filter's property test and its benchmark: a realistic
// mix of roles, groups, ages, heights, colours and cities in the forms the server sends, and, on
// request, values of the wrong shape. Header-only so that bench/ can use it without the test library.

#include "utils/persona_opciones.h"
#include "utils/personas_filtro.h"

#include <QDate>
#include <QRandomGenerator>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace personas_generadas {

class Generador {
public:
    // With formasRaras on, poner takes extra draws, so the same seed gives different people than
    // with it off.
    explicit Generador(quint32 semilla, bool formasRaras = false) : m_r(semilla), m_raras(formasRaras) {}

    // Group ids run from 1 to numGrupos; filtro draws ids up to 130, so with the default of 120
    // some group filters match no one.
    QVariantList personas(int n, int numGrupos = 120) {
        QVariantList lista;
        lista.reserve(n);
        for (int i = 0; i < n; ++i)
            lista.append(persona(i + 1, numGrupos));
        return lista;
    }

    QVariantMap persona(int id, int numGrupos) {
        QVariantMap p;
        // About 30% of first names get a second one, e.g. "Ana Camila"; some list entries already
        // hold two words.
        const QString nombre = de(nombres()) + (prob(0.3) ? u' ' + de(nombres()) : QString());
        const QString apellido = de(apellidos()) + u' ' + de(apellidos());
        // 5% of ids come as text, e.g. "7", and 2% of names and surnames as null.
        poner(p, "id", prob(0.05) ? QVariant(QString::number(id)) : QVariant(id));
        poner(p, "nombres", prob(0.02) ? QVariant() : QVariant(variante(nombre)));
        poner(p, "apellidos", prob(0.02) ? QVariant() : QVariant(variante(apellido)));
        // rol is 0 to 99: below 10 gives no role (10%), 10–39 modelo (30%), 40–84 estudiante (45%)
        // and 85–99 both (15%).
        const int rol = int(m_r.bounded(100));
        poner(p, "roles",
              rol < 10   ? QVariantList{}
              : rol < 40 ? QVariantList{QStringLiteral("modelo")}
              : rol < 85 ? QVariantList{QStringLiteral("estudiante")}
                         : QVariantList{QStringLiteral("modelo"), QStringLiteral("estudiante")});
        // Mujer is listed twice, so it comes 2 in 7 times; the empty, lower-case and padded
        // entries are the messy forms.
        poner(p, "division",
              de(QStringList{"Mujer", "Mujer", "Hombre", "Adolescente", "", "mujer", " HOMBRE "}));
        poner(p, "es_new_face", flag(0.15));

        // Birth dates run from 1975-01-01 plus up to 15999 days, into late 2018. Today is fixed,
        // so ages, like everything else, depend on the seed alone.
        const QDate nacimiento = QDate(1975, 1, 1).addDays(qint64(m_r.bounded(16000)));
        const QDate hoy(2025, 6, 15);
        const bool menor = persona_opciones::esMenorDeEdad(nacimiento, hoy);
        const int fecha = int(m_r.bounded(100));
        // 85% a plain ISO date, 5% the same with a midnight time, 5% null, and 5% a malformed or
        // impossible date such as 2001-02-30.
        poner(p, "fecha_nacimiento",
              fecha < 85   ? QVariant(nacimiento.toString(Qt::ISODate))
              : fecha < 90 ? QVariant(nacimiento.toString(Qt::ISODate) + " 00:00:00")
              : fecha < 95 ? QVariant()
                           : QVariant(de(QStringList{"", "31/12/2001", "2001-02-30", "x"})));
        // 90% of the time the flag agrees with the birth date, in a random shape; otherwise it is
        // a random flag that may contradict it.
        poner(p, "es_menor_edad", prob(0.9) ? formaFlag(menor) : flag(0.3));
        // edad is set for 14% only: 8% as a number, 4% as the number in text, 2% as unusable text;
        // the other 86% leave the key out.
        const int edad = int(m_r.bounded(100));
        if (edad < 8)
            poner(p, "edad", persona_opciones::edadDe(nacimiento, hoy));
        else if (edad < 12)
            poner(p, "edad", QString::number(persona_opciones::edadDe(nacimiento, hoy)));
        else if (edad < 14)
            poner(p, "edad", de(QStringList{"veinte", "", " 21", "n/a"}));
        poner(p, "creado_en",
              prob(0.05) ? QVariant()
                         : QVariant(QDateTime(QDate(2015, 1, 1).addDays(qint64(m_r.bounded(3800))),
                                              QTime(int(m_r.bounded(24)), int(m_r.bounded(60))))
                                        .toString("yyyy-MM-dd HH:mm:ss")));
        // Eight-digit ids, 20% as integers and the rest as text; phones below work the same way,
        // with 30% as integers.
        poner(p, "numero_identificacion",
              prob(0.2) ? QVariant(qint64(10000000 + m_r.bounded(90000000)))
                        : QVariant(QString::number(10000000 + m_r.bounded(90000000))));
        poner(p, "ciudad", variante(de(ciudades())));
        // Built from the filter's own normalisation of the first name, with blanks turned into
        // dots; 10% of emails are empty.
        poner(p, "correo",
              prob(0.1) ? QString() : PersonasFiltro::norm(nombre).replace(' ', '.') + "@correo.co");
        poner(p, "telefono",
              prob(0.3) ? QVariant(qint64(3000000000LL + m_r.bounded(99999999)))
                        : QVariant(QString::number(3000000000LL + m_r.bounded(99999999))));
        // The second prob(0.5) is drawn only when the first test fails, which gives 30% empty, 35%
        // a profile address and 35% an @ handle.
        poner(p, "instagram",
              prob(0.3)   ? QString()
              : prob(0.5) ? "https://www.instagram.com/" + PersonasFiltro::norm(apellido).remove(' ')
                          : "@" + PersonasFiltro::norm(nombre).remove(' '));
        // Heights run from 1.45 to 1.99 m. For m = 1.74: 40% "1.74", 20% "174", 15% 1.74 as a
        // number, 10% 174.0, and 15% an unusable string.
        const double m = 1.45 + double(m_r.bounded(55)) / 100;
        const int forma = int(m_r.bounded(100));
        poner(p, "estatura",
              forma < 40   ? QVariant(QString::number(m, 'f', 2))
              : forma < 60 ? QVariant(QString::number(qRound(m * 100)))
              : forma < 75 ? QVariant(m)
              : forma < 85 ? QVariant(double(qRound(m * 100)))
                           : QVariant(de(QStringList{"", "0", "alto", "1,74"})));
        // An empty value, and avellana for eyes, are added to the option lists before the pick.
        poner(p, "color_ojos", variante(de(persona_opciones::coloresOjos() + QStringList{"", "avellana"})));
        poner(p, "color_cabello", variante(de(persona_opciones::coloresCabello() + QStringList{""})));
        poner(p, "tono_piel", variante(de(persona_opciones::tonosPiel() + QStringList{""})));
        poner(p, "disponibilidad_viajar", flag(0.5));
        // 60% get a group from 1 to numGrupos, with 10% of those ids as text, graduated when the
        // id is a multiple of 4 (e.g. 8). Of the rest, half get a null grupo_id and half no key.
        if (prob(0.6)) {
            const int g = 1 + int(m_r.bounded(numGrupos));
            poner(p, "grupo_id", prob(0.1) ? QVariant(QString::number(g)) : QVariant(g));
            poner(p, "grupo_nombre",
                  QStringLiteral("Grupo %1 %2").arg(g).arg(de(QStringList{"Pasarela", "Élite", "Básico"})));
            poner(p, "grupo_graduado", formaFlag(g % 4 == 0));
        } else if (prob(0.5)) {
            poner(p, "grupo_id", QVariant::fromValue(nullptr));
        }
        poner(p, "foto_principal",
              prob(0.5) ? "/uploads/polaroid/" + QString::number(id) + ".jpg" : QString());
        poner(p, "foto_book_principal",
              prob(0.3) ? "/uploads/book/" + QString::number(id) + ".jpg" : QString());
        // 40% a March 2024 date on day 1 to 9, 30% empty text, 30% null.
        poner(p, "portal_activado_en",
              prob(0.4)   ? QVariant("2024-03-0" + QString::number(1 + m_r.bounded(9)) + " 10:00:00")
              : prob(0.5) ? QVariant(QString())
                          : QVariant::fromValue(nullptr));
        return p;
    }

    // A filter over values that occur in `personas`, so that most filters keep some of them.
    PersonasFiltro filtro(const QVariantList &personas) {
        // personas must not be empty, because each pick indexes it at random. algun takes one
        // person's value for the key and passes it through the filter's capitalizar.
        const auto algun = [&](const char *clave) {
            const QVariantMap p = personas.at(qsizetype(m_r.bounded(personas.size()))).toMap();
            return PersonasFiltro::capitalizar(p.value(clave).toString());
        };
        // varios gives 1 to 3 such values 25% of the time and an empty list otherwise; the empty
        // list is still assigned to the field.
        const auto varios = [&](const char *clave) {
            QStringList v;
            if (prob(0.25))
                for (int i = 0, n = 1 + int(m_r.bounded(3)); i < n; ++i)
                    v.append(algun(clave));
            return v;
        };
        PersonasFiltro::Cambios c;
        // 40% of the time: a slice of 1 to 6 characters from a random start of one person's name,
        // surname, email, group name or phone, in a random case, e.g. "ómez" from "Gómez". An
        // empty source gives an empty text.
        if (prob(0.4)) {
            const QVariantMap p = personas.at(qsizetype(m_r.bounded(personas.size()))).toMap();
            const QString fuente =
                de(QStringList{"nombres", "apellidos", "correo", "grupo_nombre", "telefono"});
            const QString t = p.value(fuente).toString();
            const qsizetype desde = t.isEmpty() ? 0 : qsizetype(m_r.bounded(t.size()));
            c.texto = variante(t.mid(desde, 1 + qsizetype(m_r.bounded(6))));
        }
        if (prob(0.25))
            c.rol = de(QStringList{"modelo", "estudiante", "sin_rol"});
        // Zero to two group ids from 1 to 130. The three group switches are drawn only in this
        // branch.
        if (prob(0.25)) {
            QList<qint64> grupos;
            for (int i = 0, n = int(m_r.bounded(3)); i < n; ++i)
                grupos.append(1 + m_r.bounded(130));
            c.grupos = grupos;
            c.sinGrupo = prob(0.3);
            c.soloActivos = prob(0.3);
            c.soloGraduados = prob(0.2);
        }
        if (prob(0.2))
            c.edad = de(QStringList{"menor", "mayor"});
        if (prob(0.2)) {
            // The age range starts between 5 and 44 and spans 0 to 19 years.
            const double desde = 5 + m_r.bounded(40);
            c.rangoEdad = RangoNum{desde, desde + m_r.bounded(20)};
        }
        c.division = varios("division");
        if (prob(0.2))
            c.foto = de(QStringList{"con", "sin"});
        if (prob(0.2))
            c.portal = de(QStringList{"activado", "no"});
        if (prob(0.2)) {
            // The height range starts between 140 and 189 and spans 0 to 24, in the same
            // centimetre scale as generated heights of 145 to 199.
            const double desde = 140 + m_r.bounded(50);
            c.estatura = RangoNum{desde, desde + m_r.bounded(25)};
        }
        c.ojos = varios("color_ojos");
        c.cabello = varios("color_cabello");
        c.piel = varios("tono_piel");
        c.ciudad = varios("ciudad");
        if (prob(0.2))
            c.newFace = prob(0.5);
        if (prob(0.2))
            c.viaja = prob(0.5);
        // One of six orderings, drawn as an index from 0 to 5.
        c.orden = OrdenPersonas(m_r.bounded(6));
        c.desc = prob(0.5);
        return PersonasFiltro().copyWith(c);
    }

private:
    // Static, so each list is built once and shared by every Generador.
    static const QStringList &nombres() {
        static const QStringList l{"Ana",       "María José", "Sofía",   "Valentina",      "Juan Pablo",
                                   "Andrés",    "Camila",     "Mariana", "Isabella",       "Santiago",
                                   "Sebastián", "Daniela",    "Nicolás", "Luisa Fernanda", "Tomás",
                                   "Salomé",    "Jerónimo",   "Manuela", "Ángela",         "Iñaki"};
        return l;
    }
    static const QStringList &apellidos() {
        static const QStringList l{"Gómez",  "Restrepo", "Pérez",     "García",  "Muñoz",
                                   "Zapata", "Londoño",  "Álvarez",   "Ramírez", "Ospina",
                                   "Vélez",  "Cardona",  "Echeverri", "Uribe",   "Gutiérrez",
                                   "Henao",  "Agudelo",  "Montoya",   "Córdoba", "Peña"};
        return l;
    }
    static const QStringList &ciudades() {
        // Medellín appears three times, so it is picked 3 in 25 times; the empty entry and the
        // unaccented Medellin are among the picks.
        static const QStringList l{"Medellín",     "Medellín",
                                   "Medellín",     "Envigado",
                                   "Itagüí",       "Bello",
                                   "Sabaneta",     "Rionegro",
                                   "La Estrella",  "Caldas",
                                   "Bogotá",       "Cali",
                                   "Barranquilla", "Cartagena",
                                   "Pereira",      "Manizales",
                                   "Armenia",      "Montería",
                                   "Quibdó",       "",
                                   "Medellin",     "Santa Fe de Antioquia",
                                   "Copacabana",   "Girardota",
                                   "Marinilla"};
        return l;
    }

    // prob is true with chance p, e.g. prob(0.3) 30% of the time. de picks uniformly, so repeated
    // entries weigh more.
    bool prob(double p) { return m_r.generateDouble() < p; }
    QString de(const QStringList &l) { return l.at(qsizetype(m_r.bounded(l.size()))); }

    // The same text as staff might have typed it: other case, extra blanks.
    QString variante(const QString &t) {
        // v is 0 to 19. 1 in 20 each gives upper case, lower case, or doubled blanks with two
        // leading and one trailing, e.g. "Juan Pablo" → "  Juan  Pablo ". The other 17 in 20 stay
        // unchanged.
        const int v = int(m_r.bounded(20));
        if (v == 0)
            return t.toUpper();
        if (v == 1)
            return t.toLower();
        if (v == 2)
            return QStringLiteral("  ") + QString(t).replace(u' ', QStringLiteral("  ")) + u' ';
        return t;
    }

    QVariant formaFlag(bool si) {
        const int f = int(m_r.bounded(3));
        // One third each: a bool, 1 or 0 as an integer, or "1" or "0" as text.
        return f == 0 ? QVariant(si) : f == 1 ? QVariant(si ? 1 : 0) : QVariant(si ? "1" : "0");
    }
    // 5% null; otherwise true with chance p, in one of those three shapes.
    QVariant flag(double p) { return prob(0.05) ? QVariant::fromValue(nullptr) : formaFlag(prob(p)); }

    // Sets the key, or with odd shapes on, sometimes leaves it out or puts a value of the wrong kind.
    void poner(QVariantMap &p, const char *clave, const QVariant &v) {
        // Nothing is drawn when odd shapes are off. When they are on, 8% of keys get one of eight
        // replacements, each 1 in 8.
        if (m_raras && prob(0.08)) {
            switch (m_r.bounded(8)) {
            case 0:
                // Leaves the key out of the record.
                return;
            case 1:
                p.insert(clave, QVariant::fromValue(nullptr));
                return;
            case 2:
                p.insert(clave, QVariantList{1, "x", QVariant()});
                return;
            case 3:
                p.insert(clave, QVariantMap{{"a", 1}});
                return;
            case 4:
                // A fractional number from 0 to 299/7, about 42.7.
                p.insert(clave, double(m_r.bounded(300)) / 7);
                return;
            case 5:
                p.insert(clave, prob(0.5));
                return;
            case 6:
                // Only blanks, a tab and three accented letters.
                p.insert(clave, QString::fromUtf8("  \t\u00e1\u00d1 \u00fc "));
                return;
            default:
                // An integer from -50 to 149.
                p.insert(clave, qint64(m_r.bounded(200)) - 50);
                return;
            }
        }
        p.insert(clave, v);
    }

    QRandomGenerator m_r;
    bool m_raras;
};

} // namespace personas_generadas
