/*
 * Backs the sheet that picks an active group. Once the QML component is complete it loads the
 * groups once and keeps only the active ones, then filters them by name against the search text.
 * Both a search change and the end of loading emit the single changed signal, which every property
 * uses to notify.
 */
#include "screens/personas/grupo_picker.h"

#include "screens/personas/persona_ficha.h"
#include "services/auth_service.h"
#include "services/http_client.h"
#include "utils/personas_filtro.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

GrupoPicker::GrupoPicker(QObject *parent) : GrupoPicker(&AuthService::instance(), parent) {}

GrupoPicker::GrupoPicker(AuthService *auth, QObject *parent) : QObject(parent), m_auth(auth) {}

void GrupoPicker::setBusqueda(const QString &q) {
    // Setting the same text emits nothing, so the shown list is not rebuilt.
    if (q == m_q)
        return;
    m_q = q;
    emit changed();
}

QString GrupoPicker::vacio() {
    return u"Sin grupos activos"_s;
}

QString GrupoPicker::subtitulo(const QVariantMap &g) {
    QString total = record::texto(g, u"total_estudiantes"_s);
    // A group without a total shows "0 estudiantes".
    if (total.isEmpty())
        total = u"0"_s;
    return record::texto(g, u"dias_semana"_s) + u" · "_s + total + u" estudiantes · cal. "_s +
           record::texto(g, u"calendario"_s);
}

QVariantList GrupoPicker::grupos() const {
    // The query and each name both pass through PersonasFiltro::norm before the substring test. An
    // empty query keeps every active group.
    const QString q = PersonasFiltro::norm(m_q);
    QVariantList r;
    for (const QVariant &v : m_activos) {
        const QVariantMap g = v.toMap();
        const QString nombre = record::texto(g, u"nombre"_s);
        if (!q.isEmpty() && !PersonasFiltro::norm(nombre).contains(q))
            continue;
        r << QVariantMap{{u"grupo"_s, g}, {u"nombre"_s, nombre}, {u"subtitulo"_s, subtitulo(g)}};
    }
    return r;
}

QCoro::Task<> GrupoPicker::_cargar() {
    QPointer self(this);
    if (!m_auth)
        co_return;
    const std::optional<HttpResponse> respuesta = co_await m_auth->get(QString::fromLatin1(kListar));
    if (!self)
        co_return;
    // A failed or unreadable answer leaves the list empty. Loading still ends, so the view shows
    // the empty text instead of waiting.
    const std::optional<QVariantList> grupos = PersonaFicha::leerGrupos(respuesta);
    m_activos = grupos ? PersonaFicha::gruposActivos(*grupos) : QVariantList();
    m_loading = false;
    emit changed();
}
