/*
 * Answers close requests for a layer with unsaved work, starting at most one awaited confirm at a
 * time; on consent it sets m_cerrando before closing the top layer, so that close request passes.
 */
#include "widgets/guardia_salida.h"

#include "services/ui.h"

#include <QPointer>

using namespace Qt::StringLiterals;

bool GuardiaSalida::puedeCerrar(bool hayCambios, const QString &texto) {
    if (m_cerrando || !hayCambios)
        return true;
    if (!m_preguntando)
        _preguntar(texto);
    return false;
}

QCoro::Task<> GuardiaSalida::_preguntar(QString texto) {
    QPointer self(this);
    m_preguntando = true;
    const bool descartar = co_await Ui::instance().confirm(u"¿Descartar los cambios?"_s, texto,
                                                           u"Seguir editando"_s, u"Descartar"_s, true);
    // The guard may be destroyed while the dialog is open.
    if (!self)
        co_return;
    m_preguntando = false;
    if (!descartar)
        co_return;
    m_cerrando = true;
    Ui::instance().closeTop(QVariant());
}
