/*
 * Backs the settings screen. It exposes account details read from the AuthService, the
 * start-section preference and the telephone fetched from the profile endpoint. It also opens the
 * profile, password and photo sheets. Profile loads and profile saves share the m_guardadosPerfil
 * counter, so a load that began before a save never overwrites the saved telephone. The profile
 * sheet opens only once a telephone has loaded, and m_uploading stops a new photo sheet from
 * opening while an upload runs. Each coroutine keeps a QPointer to the screen and stops after any
 * await if the screen is gone.
 */
#include "screens/ajustes/ajustes_screen.h"

#include "screens/ajustes/ajustes_password_form.h"
#include "screens/ajustes/ajustes_perfil_form.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "services/nav_bus.h"
#include "services/preferences.h"
#include "services/ui.h"
#include "utils/app_info.h"
#include "utils/image_tools.h"
#include "utils/record.h"
#include "widgets/logout_dialog.h"

#include <QJsonObject>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Pairs a start section with its label; the order of kInicios is the order of the choices shown,
// and startChoice returns positions in it.
struct Inicio {
    Section seccion;
    const char *label;
};
constexpr std::array<Inicio, 4> kInicios{{{Section::Dashboard, "Inicio"},
                                          {Section::Personas, "Personas"},
                                          {Section::Grupos, "Grupos"},
                                          {Section::Castings, "Castings"}}};

// The value the photo sheet returns when the user asks to change the picture.
const QString kCambiarFoto = u"cambiar"_s;
const QString kPerfilSinCargar = u"No se pudo cargar tu perfil. Revisa la conexión e inténtalo de nuevo."_s;

// The telephone of a good profile answer (status 200, ok true); none otherwise.
std::optional<QString> telefonoDe(const std::optional<HttpResponse> &respuesta) {
    if (!respuesta || respuesta->status != 200)
        return std::nullopt;
    const std::optional<QJsonObject> objeto = Http::jsonObject(respuesta->body);
    if (!objeto)
        return std::nullopt;
    const QVariantMap answer = objeto->toVariantMap();
    if (!AuthService::isOk(answer))
        return std::nullopt;
    return record::texto(answer.value(u"perfil"_s).toMap(), u"telefono"_s);
}

QVariantMap argumento(const char *nombre, QObject *objeto) {
    // Builds the single-key argument map handed to a sheet, with the object wrapped in a QVariant.
    return {{QString::fromLatin1(nombre), QVariant::fromValue(objeto)}};
}

} // namespace

AjustesScreen::AjustesScreen(QObject *parent) : AjustesScreen(&AuthService::instance(), parent) {}

// Forwarding changed to cuentaChanged makes QML reread the name, e-mail, role, avatar and theme.
// The profile load started here is not awaited.
AjustesScreen::AjustesScreen(AuthService *auth, QObject *parent) : QObject(parent), m_auth(auth) {
    if (m_auth)
        connect(m_auth, &AuthService::changed, this, &AjustesScreen::cuentaChanged);
    _loadPerfil();
    _loadPrefs();
}

QString AjustesScreen::nombre() const {
    const QString n = m_auth ? m_auth->nombre() : QString();
    return n.isEmpty() ? u"Usuario"_s : n;
}

QString AjustesScreen::email() const {
    return m_auth ? m_auth->email() : QString();
}

QString AjustesScreen::rol() const {
    return m_auth ? m_auth->rol().toUpper() : QString();
}

QString AjustesScreen::monogramaDe(const QString &nombre) {
    // For example, "ana" gives "A"; an empty name gives "V".
    return nombre.isEmpty() ? u"V"_s : nombre.left(1).toUpper();
}

QString AjustesScreen::monograma() const {
    return monogramaDe(m_auth ? m_auth->nombre() : QString());
}

QString AjustesScreen::avatarUrl() const {
    return m_auth ? m_auth->avatarUrl() : QString();
}

bool AjustesScreen::esAdmin() const {
    return m_auth && m_auth->esAdmin();
}

bool AjustesScreen::oscuro() const {
    // With no service the screen reports dark.
    return !m_auth || m_auth->isDark();
}

QVariantList AjustesScreen::opcionesInicio() {
    QVariantList opciones;
    for (const Inicio &i : kInicios)
        opciones << QVariantMap{{u"valor"_s, indexOf(i.seccion)}, {u"label"_s, QString::fromLatin1(i.label)}};
    return opciones;
}

// Returns a position in kInicios, not a section index; a stored section that matches none gives 0.
int AjustesScreen::startChoice() const {
    for (size_t i = 0; i < kInicios.size(); ++i) {
        if (indexOf(kInicios[i].seccion) == m_startSection)
            return int(i);
    }
    return 0;
}

QString AjustesScreen::version() {
    return u"v"_s + AppInfo::instance().etiqueta();
}

// Only a stored integer equal to one of the four listed section indexes is kept; an invalid,
// non-numeric or unlisted value becomes 0.
int AjustesScreen::startSectionOf(const QVariant &stored) {
    bool ok = false;
    const int valor = stored.isValid() ? stored.toInt(&ok) : 0;
    for (const Inicio &i : kInicios) {
        if (ok && indexOf(i.seccion) == valor)
            return valor;
    }
    return 0;
}

void AjustesScreen::_loadPrefs() {
    m_startSection = startSectionOf(Preferences::value(QString::fromLatin1(kStartKey)));
    emit startSectionChanged();
}

void AjustesScreen::elegirInicio(int valor) {
    // The value is normalised before it is saved, so an unknown choice is stored as 0.
    const int section = startSectionOf(valor);
    m_startSection = section;
    Preferences::setValue(QString::fromLatin1(kStartKey), section);
    emit startSectionChanged();
}

void AjustesScreen::setOscuro(bool oscuro) {
    if (m_auth)
        m_auth->setTheme(oscuro);
}

void AjustesScreen::irAUsuarios() {
    if (esAdmin())
        NavBus::goTo(Section::Usuarios);
}

void AjustesScreen::cerrarSesion() {
    showStaffLogout(m_auth, this);
}

QCoro::Task<> AjustesScreen::_loadPerfil() {
    QPointer self(this);
    if (!m_auth)
        co_return;
    // A save that ends while this runs knows the newer telephone.
    const int guardados = m_guardadosPerfil;
    const auto respuesta = co_await m_auth->get(QString::fromLatin1(kPerfil));
    // A changed counter means a save finished during the request, and the save's telephone is
    // newer, so this answer is dropped.
    if (!self || guardados != m_guardadosPerfil)
        co_return;
    const std::optional<QString> telefono = telefonoDe(respuesta);
    if (!telefono)
        co_return;
    // Only a good answer marks the profile as loaded; a failed one leaves it unloaded so the next
    // open retries.
    m_perfilCargado = true;
    _setTelefono(*telefono);
}

void AjustesScreen::_setTelefono(const QString &telefono) {
    if (telefono == m_telefono)
        return;
    m_telefono = telefono;
    emit telefonoChanged();
}

void AjustesScreen::_perfilGuardado(const QString &telefono) {
    // Bumping the counter makes any load still in flight discard its answer.
    ++m_guardadosPerfil;
    m_perfilCargado = true;
    _setTelefono(telefono);
    Ui::instance().message(u"Perfil actualizado"_s, Ui::Success);
}

void AjustesScreen::_passwordCambiada() {
    Ui::instance().message(u"Contraseña actualizada"_s, Ui::Success);
}

void AjustesScreen::abrirPerfil() {
    // While a profile sheet is opening or open, further requests are ignored.
    if (!m_abriendoPerfil)
        _abrirPerfil();
}

QCoro::Task<> AjustesScreen::_abrirPerfil() {
    QPointer self(this);
    m_abriendoPerfil = true;
    // The sheet sends the telephone it starts with: it never starts from one that was not loaded.
    if (!m_perfilCargado) {
        // A failed load resets the flag and shows a message instead of opening a sheet with an
        // unknown telephone.
        co_await _loadPerfil();
        if (!self)
            co_return;
        if (!m_perfilCargado) {
            m_abriendoPerfil = false;
            Ui::instance().message(kPerfilSinCargar, Ui::Danger);
            co_return;
        }
    }
    // The form is parented to the screen and watched by a QPointer, so it is checked before it is
    // told the sheet closed.
    QPointer form(new AjustesPerfilForm(m_auth, m_telefono, this));
    connect(form, &AjustesPerfilForm::guardado, this, &AjustesScreen::_perfilGuardado);
    const View view = View::AjustesPerfilSheet;
    const QVariantMap args = argumento("form", form);
    co_await Ui::instance().sheet(view, args);
    if (!self)
        co_return;
    // Cleared only once the sheet is done, which allows the next abrirPerfil.
    m_abriendoPerfil = false;
    if (form)
        form->sheetClosed();
}

void AjustesScreen::abrirPassword() {
    // Unlike abrirPerfil, this path has no opening flag.
    _abrirPassword();
}

QCoro::Task<> AjustesScreen::_abrirPassword() {
    QPointer self(this);
    QPointer form(new AjustesPasswordForm(m_auth, this));
    connect(form, &AjustesPasswordForm::cambiada, this, &AjustesScreen::_passwordCambiada);
    const View view = View::AjustesPasswordSheet;
    const QVariantMap args = argumento("form", form);
    co_await Ui::instance().sheet(view, args);
    if (!self || !form)
        co_return;
    form->sheetClosed();
}

void AjustesScreen::abrirFoto() {
    if (!m_uploading)
        _abrirFoto();
}

QCoro::Task<> AjustesScreen::_abrirFoto() {
    QPointer self(this);
    const View view = View::AjustesFotoSheet;
    const QVariantMap sinArgumentos;
    const QVariant eleccion = co_await Ui::instance().sheet(view, sinArgumentos);
    // m_uploading is checked again because an upload may have started while this sheet was open.
    if (!self || eleccion.toString() != kCambiarFoto || m_uploading)
        co_return;
    co_await _subirAvatar();
}

QCoro::Task<> AjustesScreen::_subirAvatar() {
    QPointer self(this);
    const QString path = co_await Ui::instance().pickImage();
    if (!self || path.isEmpty() || !m_auth)
        co_return;
    // Set before the file is read, so abrirFoto refuses from here until the upload ends.
    _setUploading(true);
    const std::optional<QByteArray> bytes = co_await ImageTools::readFileAsync(path);
    if (!self)
        co_return;
    // A file that cannot be read ends the upload without a message.
    if (!bytes) {
        _setUploading(false);
        co_return;
    }
    const QByteArray jpeg = co_await ImageTools::centredSquareAsync(*bytes, kAvatarLado, kAvatarCalidad);
    if (!self)
        co_return;
    const QVariantMap answer = co_await m_auth->subirAvatar(jpeg);
    if (!self)
        co_return;
    _avisoSubida(answer);
    // Emitted whatever the answer, so avatarUrl is read again after every upload attempt.
    emit cuentaChanged();
    _setUploading(false);
}

void AjustesScreen::_avisoSubida(const QVariantMap &answer) {
    if (AuthService::isOk(answer)) {
        Ui::instance().message(u"Foto de perfil actualizada"_s, Ui::Success);
        return;
    }
    // A refusal without server text falls back to the generic message.
    const QString error = record::texto(answer, u"error"_s);
    Ui::instance().message(error.isEmpty() ? u"No se pudo subir la foto"_s : error, Ui::Danger);
}

void AjustesScreen::_setUploading(bool uploading) {
    if (uploading == m_uploading)
        return;
    m_uploading = uploading;
    emit uploadingChanged();
}
