#pragma once

#include "services/http.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// What the person form holds and the rules between it and the record: filling it from a list row
// or a full record, the smart fields (languages, health, "Otro" options) and the request body of a
// save. No I/O, so every rule is tested with tables.
class PersonaFormDatos {
public:
    // Text holders shown as fields ("otro_idioma" is the free part of the languages).
    static const QStringList &camposTexto();
    // Text holders kept as received and sent back unless the form changes them.
    static const QStringList &camposOcultos();
    // The option fields with an "Otro" escape, by holder key, and their lists.
    static const QStringList &camposOpcion();
    static const QStringList &opcionesDe(const QString &clave);

    // The record's values; a row without `acudiente`/`emergencia` objects leaves those holders empty.
    void poblar(const QVariantMap &p);
    // Languages into chips and free text; "no"/"ninguna" health texts switch their field off.
    void camposInteligentes();
    void syncIdiomas();
    // Fills what `fila` did not bring from the full record: text holders only while still empty
    // (what the row or the user gave wins), choices only when the row lacked their key.
    void completar(const QVariantMap &completo, const QVariantMap &fila);
    // Takes from `cargado` every part the user has not touched, by the body field it sends
    // ("estudiante" and "modelo" for the two roles); touched parts keep what the user left.
    void fusionar(const PersonaFormDatos &cargado, const QSet<QString> &tocados);

    // The body of a save, in the order the server reads it, without the token. `id` "0" for a new person.
    Http::Fields cuerpo(const QString &id, const QString &prefijoInstagram,
                        const QString &prefijoTiktok) const;

    QString texto(const QString &clave) const { return m_textos.value(clave); }
    void setTexto(const QString &clave, const QString &valor);

    // The birth date typed or picked: a day that reads sets the date and the minor rules; any other
    // text is kept as typed and sent as it is.
    void setFecha(const QString &texto);

    // Option fields: what the drop-down shows ("" for nothing) and the choice of an entry.
    QString opcionMostrada(const QString &clave) const;
    void elegirOpcion(const QString &clave, const QString &opcion);

    // The country drop-down: none, a listed country, or "Otro" with the text in "¿Cuál?".
    std::optional<QString> pais() const { return m_pais; }
    void elegirPais(const std::optional<QString> &pais);

    std::optional<QDate> fechaNacimiento;
    std::optional<QString> tipoIdentificacion;
    std::optional<QString> disponibilidadTiempo;
    QString division = QStringLiteral("Mujer");
    bool esMenor = false;
    bool newFace = false;
    bool esEstudiante = false;
    bool esModelo = false;
    bool viaja = false;
    bool tieneRestricciones = false;
    bool tieneAlergias = false;
    std::optional<qint64> grupoId;
    QSet<QString> idiomasSel;
    QSet<QString> otros; // option fields whose "Otro" entry was chosen

private:
    void _leerPais();
    void _leerDisponibilidad();
    void _leerFecha();

    QHash<QString, QString> m_textos;
    std::optional<QString> m_pais;
};
