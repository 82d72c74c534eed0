#pragma once

#include "services/http.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// What the portal profile editor holds and its rules: filling it from the person's record, the
// snapshot that tells edits apart, the checks before a save and the "perfil" request body. No I/O,
// so every rule is tested with tables.
class PortalPerfilDatos {
public:
    // The 29 text holders, in their fixed order ("idiomas" is never shown: it is the combined text).
    static const QStringList &camposTexto();
    // The five selects by key ("pais", "ojos", "cabello", "piel", "parentesco").
    static const QStringList &selects();
    static const QStringList &opcionesDe(const QString &select);
    // The free-text holder shown while "Otro" is chosen ("pais_otro", ...).
    static QString campoOtro(const QString &select);

    // Everything from the record; what was edited is lost.
    void poblar(const QVariantMap &persona);

    // Every holder trimmed plus the choices, dates and switches, as texts.
    QMap<QString, QString> snapshot() const;

    QString texto(const QString &clave) const { return m_textos.value(clave); }
    // A holder's text; the free language text also rewrites the combined language text.
    void setTexto(const QString &clave, const QString &valor);
    void alternarIdioma(const QString &idioma);
    std::optional<QString> eleccion(const QString &select) const { return m_sel.value(select); }
    // A choice that is not "Otro" empties the free-text holder.
    void elegir(const QString &select, const std::optional<QString> &opcion);

    // With a birth date, its age decides; otherwise the record's `es_menor_edad`.
    bool esMenor() const;
    // The first refusal of the checks before a save, or "".
    QString validar() const;
    // What a save writes back into the fields first: social handles become profile addresses, height
    // and weight get their formats.
    void normalizar(const QString &prefijoInstagram, const QString &prefijoTiktok);
    // The "perfil" fields in their order. A key the record did not carry is left out while its
    // value is empty: the person never saw a value there, so the save must not erase one.
    Http::Fields cuerpo() const;

    std::optional<QDate> fechaNac;
    std::optional<QString> dispTiempo;
    bool dispViajar = false;
    bool rest = false;
    bool aler = false;
    QSet<QString> idiomasSel;

private:
    void _syncIdiomas();
    QString _valorSel(const QString &select) const;

    QHash<QString, QString> m_textos;
    QHash<QString, std::optional<QString>> m_sel;
    bool m_menorRegistro = false;
    QSet<QString> m_presentes; // "perfil" keys the record carried
};
