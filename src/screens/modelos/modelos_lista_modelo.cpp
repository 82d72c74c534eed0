/*
 * Serves the grid rows from a shared catalogue through the positions kept by PosicionesModelo. Row
 * r reads the model at posiciones()[r], so the roles, persona() and the screen-reader summary all
 * pass through that mapping. mostrar() replaces the catalogue and the positions together.
 */
#include "screens/modelos/modelos_lista_modelo.h"

#include "screens/personas/persona_tarjeta.h"

using namespace Qt::StringLiterals;

ModelosListaModelo::ModelosListaModelo(QObject *parent) : PosicionesModelo(parent) {}

QVariantMap ModelosListaModelo::persona(int fila) const {
    // The bounds are checked against the shown rows, then the row is translated into a catalogue
    // position.
    if (!m_catalogo || fila < 0 || fila >= posiciones().size())
        return {};
    return m_catalogo->persona(posiciones().at(fila));
}

QVariant ModelosListaModelo::data(const QModelIndex &index, int role) const {
    if (!m_catalogo || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The positions arrive together with this catalogue in mostrar(), so each one indexes its
    // modelos().
    const ModelosCatalogo::Modelo &m = m_catalogo->modelos()[size_t(posiciones().at(index.row()))];
    switch (role) {
    case NombreRol:
        return m.nombre.isEmpty() ? u"—"_s : m.nombre;
    case InicialesRol:
        return PersonaTarjeta::iniciales(m.nombre);
    case FotoRol:
        return PersonaTarjeta::fotoUrl(m.foto, m_base);
    case MenorRol:
        return m.menor;
    case ResumenRol: {
        // A minor without a name or photo reads "Sin nombre, menor de edad, sin foto".
        QStringList resumen{m.nombre.isEmpty() ? u"Sin nombre"_s : m.nombre};
        if (m.menor)
            resumen << u"menor de edad"_s;
        // The card then shows initials instead of a face.
        if (m.foto.isEmpty())
            resumen << u"sin foto"_s;
        return resumen.join(u", "_s);
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> ModelosListaModelo::roleNames() const {
    return {{NombreRol, "nombre"},
            {InicialesRol, "iniciales"},
            {FotoRol, "foto"},
            {MenorRol, "menor"},
            {ResumenRol, "resumen"}};
}

void ModelosListaModelo::mostrar(std::shared_ptr<const ModelosCatalogo> catalogo, QList<int> posiciones) {
    // The catalogue is assigned inside _mostrar's callback, so it changes together with the
    // positions rather than before them.
    _mostrar(std::move(posiciones), [&] { m_catalogo = std::move(catalogo); });
}
