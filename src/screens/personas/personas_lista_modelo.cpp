#include "screens/personas/personas_lista_modelo.h"

#include "screens/personas/persona_tarjeta.h"

PersonasListaModelo::PersonasListaModelo(QObject *parent) : PosicionesModelo(parent) {}

QVariantMap PersonasListaModelo::persona(int fila) const {
    if (!m_indice || fila < 0 || fila >= posiciones().size())
        return {};
    return m_indice->personas().at(posiciones().at(fila)).toMap();
}

QVariant PersonasListaModelo::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariantMap p = persona(index.row());
    switch (role) {
    case PersonaIdRol:
        return PersonaTarjeta::idDe(p);
    case TarjetaRol:
        return PersonaTarjeta::datos(p);
    case FotoRol:
        return PersonaTarjeta::fotoUrl(p, m_base);
    case SeleccionadaRol:
        return m_seleccion.contains(PersonaTarjeta::idDe(p));
    default:
        return {};
    }
}

QHash<int, QByteArray> PersonasListaModelo::roleNames() const {
    return {{PersonaIdRol, "personaId"},
            {TarjetaRol, "tarjeta"},
            {FotoRol, "foto"},
            {SeleccionadaRol, "seleccionada"}};
}

void PersonasListaModelo::mostrar(std::shared_ptr<const PersonasIndice> indice, QList<int> posiciones) {
    _mostrar(std::move(posiciones), [&] { m_indice = std::move(indice); });
}

void PersonasListaModelo::setSeleccion(const QSet<qint64> &seleccion) {
    if (seleccion == m_seleccion)
        return;
    m_seleccion = seleccion;
    _cambiaronTodas(SeleccionadaRol);
}
