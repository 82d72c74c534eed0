#include "screens/modelos/modelos_lista_modelo.h"

#include "screens/personas/persona_tarjeta.h"

ModelosListaModelo::ModelosListaModelo(QObject *parent) : PosicionesModelo(parent) {}

QVariantMap ModelosListaModelo::persona(int fila) const {
    if (!m_catalogo || fila < 0 || fila >= posiciones().size())
        return {};
    return m_catalogo->persona(posiciones().at(fila));
}

QVariant ModelosListaModelo::data(const QModelIndex &index, int role) const {
    if (!m_catalogo || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ModelosCatalogo::Modelo &m = m_catalogo->modelos()[size_t(posiciones().at(index.row()))];
    switch (role) {
    case NombreRol:
        return m.nombre.isEmpty() ? QStringLiteral("—") : m.nombre;
    case InicialesRol:
        return PersonaTarjeta::iniciales(m.nombre);
    case FotoRol:
        return PersonaTarjeta::fotoUrl(m.foto, m_base);
    case MenorRol:
        return m.menor;
    case ResumenRol: {
        QStringList resumen{m.nombre.isEmpty() ? QStringLiteral("Sin nombre") : m.nombre};
        if (m.menor)
            resumen << QStringLiteral("menor de edad");
        // The card then shows initials instead of a face.
        if (m.foto.isEmpty())
            resumen << QStringLiteral("sin foto");
        return resumen.join(QStringLiteral(", "));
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
    _mostrar(std::move(posiciones), [&] { m_catalogo = std::move(catalogo); });
}
