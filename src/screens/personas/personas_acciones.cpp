// PersonasScreen: what the cards, the selection bar and the header start (detail, form, delete,
// group sheets, export). Loading, search and filters are in personas_screen.cpp.
#include "screens/personas/grupo_asignacion.h"
#include "screens/personas/persona_tarjeta.h"
#include "screens/personas/personas_csv.h"
#include "screens/personas/personas_screen.h"
#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

#include <QDate>

using namespace Qt::StringLiterals;

// A tap opens the person's detail, or toggles the card while the selection is active. The early
// return needs both an empty record and a row outside the shown range. An empty record inside the
// range still goes on to toggle or open.
void PersonasScreen::tocar(int fila) {
    const QVariantMap p = m_modelo->persona(fila);
    if (p.isEmpty() && (fila < 0 || fila >= mostradas()))
        return;
    if (m_seleccion->activa()) {
        alternar(fila);
        return;
    }
    _abrirDetalle(p);
}

// Only an administrator can toggle, and only rows among those shown. The selection keeps person
// ids from idDe, not row numbers, and seleccionadas() later matches them against the whole index.
void PersonasScreen::alternar(int fila) {
    if (!esAdmin() || fila < 0 || fila >= mostradas())
        return;
    m_seleccion->alternar(PersonaTarjeta::idDe(m_modelo->persona(fila)));
}

// Linear search over the whole index, not just the filtered rows, so an open menu still finds a
// person the current filter hides. The first record with that id wins.
std::optional<QVariantMap> PersonasScreen::_personaConId(qint64 id) const {
    for (qsizetype i = 0; i < m_indice->size(); ++i)
        if (m_indice->id(i) == id)
            return m_indice->persona(i);
    return std::nullopt;
}

// Empty for a non-administrator or an id no longer in the index, so the view shows no entries.
QVariantList PersonasScreen::opcionesDe(qint64 id) const {
    const std::optional<QVariantMap> p = _personaConId(id);
    if (!esAdmin() || !p)
        return {};
    QVariantList entradas = PersonaTarjeta::opciones(*p);
    // The menu hands its choice back with the person it was opened for: by the time the user
    // chooses, a reload may have put somebody else in that card.
    for (QVariant &entrada : entradas) {
        QVariantMap mapa = entrada.toMap();
        mapa.insert(u"id"_s, id);
        entrada = mapa;
    }
    return entradas;
}

// The person is looked up again by id at the moment of the choice, so the action uses the current
// record. "retirar" does nothing unless the record has a group id, and unknown values do nothing.
void PersonasScreen::opcion(qint64 id, const QString &valor) {
    const std::optional<QVariantMap> persona = _personaConId(id);
    if (!esAdmin() || !persona)
        return;
    const QVariantMap &p = *persona;
    if (valor == "asignar"_L1)
        _asignar({p});
    else if (valor == "retirar"_L1 && PersonasFiltro::grupoId(p))
        _retirar({p});
    else if (valor == "edit"_L1)
        _openForm(p);
    else if (valor == "delete"_L1)
        _confirmDelete(p);
}

void PersonasScreen::entrarSeleccion() {
    if (esAdmin())
        m_seleccion->entrar();
}

void PersonasScreen::salirSeleccion() {
    m_seleccion->salir();
}

void PersonasScreen::todosONinguno() {
    m_seleccion->todosONinguno();
}

// Walks the whole index in its own order, so every selected person is returned, including people
// the current filter hides.
QVariantList PersonasScreen::seleccionadas() const {
    QVariantList filas;
    for (qsizetype i = 0; i < m_indice->size(); ++i)
        if (m_seleccion->contiene(m_indice->id(i)))
            filas << m_indice->persona(i);
    return filas;
}

// The selection actions wait for the whole list, so that a "Todos" pressed before it has selected it.
void PersonasScreen::asignarSeleccionadas() {
    _cuandoCompleta([this] {
        if (esAdmin() && m_seleccion->cuenta() > 0)
            _asignar(seleccionadas());
    });
}

void PersonasScreen::retirarSeleccionadas() {
    _cuandoCompleta([this] {
        if (esAdmin() && m_seleccion->cuenta() > 0)
            _retirar(seleccionadas());
    });
}

// The selected records are handed to m_paquete as maps, in index order.
void PersonasScreen::polaroidsSeleccionadas() {
    _cuandoCompleta([this] {
        if (!esAdmin() || m_seleccion->cuenta() == 0)
            return;
        QList<QVariantMap> personas;
        for (const QVariant &p : seleccionadas())
            personas.append(p.toMap());
        m_paquete->ofrecer(personas);
    });
}

void PersonasScreen::nuevaPersona() {
    if (esAdmin())
        _openForm({});
}

// Waits until the pushed detail view finishes. The QPointer guard skips the reload when the screen
// was destroyed meanwhile. The reload shows whatever the detail changed.
QCoro::Task<> PersonasScreen::_abrirDetalle(QVariantMap persona) {
    QPointer self(this);
    const QVariantMap args{{u"titulo"_s, u"Persona"_s}, {u"persona"_s, persona}};
    co_await Ui::instance().push(View::PersonaDetalle, args);
    if (!self)
        co_return;
    co_await _load();
}

// An empty map means a new person, which only changes the title here.
QCoro::Task<> PersonasScreen::_openForm(QVariantMap persona) {
    QPointer self(this);
    const QString titulo = persona.isEmpty() ? u"Nueva persona"_s : u"Editar persona"_s;
    const QVariantMap args{{u"titulo"_s, titulo}, {u"persona"_s, persona}};
    co_await Ui::instance().push(View::PersonaForm, args);
    if (!self)
        co_return;
    // Whatever the form answered: the server holds the truth.
    co_await _load();
}

QCoro::Task<> PersonasScreen::_asignar(QVariantList personas) {
    return _grupoSheet(true, std::move(personas));
}

QCoro::Task<> PersonasScreen::_retirar(QVariantList personas) {
    return _grupoSheet(false, std::move(personas));
}

// The sheet answers whether it changed anything. Only then is the selection left and the list
// reloaded, so a cancelled sheet keeps the selection for another try.
QCoro::Task<> PersonasScreen::_grupoSheet(bool asignar, QVariantList personas) {
    QPointer self(this);
    const QPointer<QObject> llamador(this);
    bool cambio = false;
    if (asignar)
        cambio = co_await GrupoAsignacion::mostrarAsignarGrupo(m_auth, personas, llamador);
    else
        cambio = co_await GrupoAsignacion::mostrarRetirarGrupo(m_auth, personas, llamador);
    if (!self)
        co_return;
    if (cambio) {
        salirSeleccion();
        co_await _load();
    }
}

// Nothing is sent until the user confirms. m_eliminando keeps a second delete from starting while
// one is waiting, and eliminandoChanged lets the view follow it. A record without an id posts "0".
QCoro::Task<> PersonasScreen::_confirmDelete(QVariantMap persona) {
    QPointer self(this);
    const QString nombre = PersonaTarjeta::nombreCompleto(persona);
    const QString texto = u"¿Eliminar a "_s + nombre + u"?"_s;
    const bool eliminar =
        co_await Ui::instance().confirm(u"Eliminar persona"_s, texto, u"Cancelar"_s, u"Eliminar"_s, true);
    if (!self || !eliminar || !m_auth || m_eliminando)
        co_return;
    QString id = record::texto(persona, u"id"_s);
    if (id.isEmpty())
        id = u"0"_s;
    m_eliminando = true;
    emit eliminandoChanged();
    const Http::Fields campos{{u"id"_s, id}};
    // The screen may be gone when the answer arrives, so members are touched only after the guard
    // check.
    const QVariantMap respuesta = co_await m_auth->post(QString::fromLatin1(kEliminarEndpoint), campos);
    if (!self)
        co_return;
    m_eliminando = false;
    emit eliminandoChanged();
    // Success reloads the list. Otherwise the server's `error` text is shown, or "Error" when it
    // sent none.
    if (AuthService::isOk(respuesta)) {
        Ui::instance().message(u"Persona eliminada"_s, Ui::Success);
        co_await _load();
        co_return;
    }
    QString error = record::texto(respuesta, u"error"_s);
    if (error.isEmpty())
        error = u"Error"_s;
    Ui::instance().message(error, Ui::Danger);
}

// The base carries today's date in ISO form (year-month-day). nombreArchivo then replaces unsafe
// characters and appends ".csv".
QString PersonasScreen::nombreExportacion() const {
    return PersonasCsv::nombreArchivo(u"Personas "_s + QDate::currentDate().toString(Qt::ISODate));
}

void PersonasScreen::exportar(const QUrl &destino) {
    // The file holds the rows of the whole list.
    _cuandoCompleta([this, destino] { _exportar(destino); });
}

// Only local files are written. Rows are taken in the order of the model's positions, each read
// from the index as its record. The count in the success message is the number of rows written.
QCoro::Task<> PersonasScreen::_exportar(QUrl destino) {
    QPointer self(this);
    if (!esAdmin() || !destino.isLocalFile())
        co_return;
    QJsonArray filas;
    for (int posicion : m_modelo->posiciones())
        filas.append(m_indice->registro(posicion));
    const bool escrito = co_await PersonasCsv::escribir(destino.toLocalFile(), filas);
    if (!self)
        co_return;
    if (escrito)
        Ui::instance().message(PersonasCsv::textoExportadas(int(filas.size())), Ui::Success);
    else
        Ui::instance().message(u"No se pudo guardar el archivo"_s, Ui::Danger);
}
