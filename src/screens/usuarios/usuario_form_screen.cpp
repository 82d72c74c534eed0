/*
 * Backs the create/edit user sheet. setUsuario() chooses between create and edit and fills the
 * fields. Setters keep the form state and emit one of four change signals. guardar() validates,
 * posts campos() to ruta() through the auth service, then either closes the top sheet with a
 * message bar or shows the server's error. m_saving stops a second save while one is running. The
 * password is overwritten and cleared after a good save and in the destructor.
 */
#include "screens/usuarios/usuario_form_screen.h"

#include "services/auth_service.h"
#include "services/ui.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

// Without a service argument the form posts through the shared AuthService instance.
UsuarioFormScreen::UsuarioFormScreen(QObject *parent) : UsuarioFormScreen(&AuthService::instance(), parent) {}

UsuarioFormScreen::UsuarioFormScreen(AuthService *auth, QObject *parent) : QObject(parent), m_auth(auth) {}

UsuarioFormScreen::~UsuarioFormScreen() {
    _olvidarPassword();
}

void UsuarioFormScreen::setUsuario(const QVariantMap &usuario) {
    m_usuario = usuario;
    // An empty map only switches to create mode; fields already typed are kept.
    if (!usuario.isEmpty()) {
        m_nombre = record::texto(usuario, u"nombre"_s);
        m_email = record::texto(usuario, u"email"_s);
        m_rol = record::texto(usuario, u"rol"_s);
    }
    // Both signals fire because editando(), titulo() and the password rules all depend on the
    // record.
    emit modoChanged();
    emit camposChanged();
}

void UsuarioFormScreen::setRoles(const QVariantList &roles) {
    m_roles = roles;
    emit modoChanged();
    emit camposChanged();
}

QString UsuarioFormScreen::titulo() const {
    return editando() ? u"Editar usuario"_s : u"Nuevo usuario"_s;
}

QVariantList UsuarioFormScreen::opcionesRol() const {
    return m_roles;
}

int UsuarioFormScreen::rolIndex() const {
    // Linear search by code; -1 when the role is empty or not in the table, for instance before
    // roles are set.
    for (qsizetype i = 0; i < m_roles.size(); ++i) {
        if (record::texto(m_roles.at(i).toMap(), u"codigo"_s) == m_rol)
            return int(i);
    }
    return -1;
}

void UsuarioFormScreen::setNombre(const QString &v) {
    if (v == m_nombre)
        return;
    m_nombre = v;
    emit camposChanged();
}

void UsuarioFormScreen::setEmail(const QString &v) {
    if (v == m_email)
        return;
    m_email = v;
    emit camposChanged();
}

void UsuarioFormScreen::setPassword(const QString &v) {
    if (v == m_password)
        return;
    m_password = v;
    emit camposChanged();
}

void UsuarioFormScreen::setRol(const QString &v) {
    if (v == m_rol)
        return;
    m_rol = v;
    emit camposChanged();
}

void UsuarioFormScreen::setInvitar(bool v) {
    if (v == m_invitar)
        return;
    m_invitar = v;
    // A hidden field has no message to show.
    if (!mostrarPassword() && !m_passwordError.isEmpty()) {
        m_passwordError.clear();
        emit erroresChanged();
    }
    emit camposChanged();
}

void UsuarioFormScreen::setObscure(bool v) {
    if (v == m_obscure)
        return;
    m_obscure = v;
    emit camposChanged();
}

QString UsuarioFormScreen::invitarSubtitulo() const {
    return m_invitar ? u"Le llega un código para definir su propia contraseña desde la app."_s
                     : u"Tú defines la contraseña y se la comunicas."_s;
}

QString UsuarioFormScreen::passwordLabel() const {
    return editando() ? u"Contraseña (dejar vacío para mantener)"_s : u"Contraseña"_s;
}

QString UsuarioFormScreen::botonTexto() const {
    return editando() ? u"Guardar cambios"_s : u"Crear usuario"_s;
}

QString UsuarioFormScreen::nota() const {
    if (editando())
        return u"Puedes editar el nombre, email, rol y opcionalmente cambiar la contraseña."_s;
    if (m_invitar)
        return u"Recibirá un correo con un código para activar su acceso y crear su contraseña."_s;
    return u"El usuario recibirá acceso al sistema con el rol seleccionado."_s;
}

QString UsuarioFormScreen::ruta() const {
    return QString::fromLatin1(editando() ? kEditar : kCrear);
}

Http::Fields UsuarioFormScreen::campos() const {
    // Name and email go trimmed; the password goes as typed and is sent even when empty.
    Http::Fields fields{{u"nombre"_s, m_nombre.trimmed()},
                        {u"email"_s, m_email.trimmed()},
                        {u"rol"_s, m_rol},
                        {u"password"_s, m_password}};
    // Example: creating with an invitation sends nombre, email, rol, password, invitar=1; editing
    // appends the record's id instead; creating without an invitation appends nothing.
    if (editando())
        fields.append({u"id"_s, record::texto(m_usuario, u"id"_s)});
    else if (m_invitar)
        fields.append({u"invitar"_s, u"1"_s});
    return fields;
}

void UsuarioFormScreen::guardar() {
    if (!m_saving)
        _save();
}

void UsuarioFormScreen::limpiarError() {
    _setError(QString());
}

bool UsuarioFormScreen::_validar() {
    const QString nombre = m_nombre.trimmed();
    const QString email = m_email.trimmed();
    m_nombreError = nombre.isEmpty() ? u"Requerido"_s : QString();
    // Example: "   " gives "Requerido", "ana" gives "Correo inválido", "ana@x" passes; only an '@'
    // is checked.
    m_emailError = email.isEmpty()                     ? u"Requerido"_s
                   : !email.contains(QLatin1Char('@')) ? u"Correo inválido"_s
                                                       : QString();
    m_passwordError.clear();
    // Only a new account without invitation needs a password here; on edit an empty one keeps the
    // stored password.
    if (!editando() && mostrarPassword()) {
        if (m_password.isEmpty())
            m_passwordError = u"Requerido al crear usuario"_s;
        else if (m_password.size() < 8)
            m_passwordError = u"Mínimo 8 caracteres"_s;
    }
    emit erroresChanged();
    return m_nombreError.isEmpty() && m_emailError.isEmpty() && m_passwordError.isEmpty();
}

QCoro::Task<> UsuarioFormScreen::_save() {
    // Field checks run before the role check, so field messages appear even when the role is also
    // missing.
    if (!_validar())
        co_return;
    if (m_rol.isEmpty()) {
        _setError(u"Debes seleccionar un rol"_s);
        co_return;
    }
    // Without a service nothing is sent and no message is shown.
    if (!m_auth)
        co_return;
    QPointer self(this);
    // m_saving is set before the first await, which is what makes guardar() ignore repeated
    // presses.
    _setSaving(true);
    _setError(QString());
    const QString path = ruta();
    const Http::Fields fields = campos();
    const QVariantMap answer = co_await m_auth->post(path, fields);
    // The form may have been destroyed while the post was awaited; nothing of it may be touched
    // then.
    if (!self)
        co_return;
    // Saving goes off before the answer is examined, so a rejected save can be retried.
    _setSaving(false);
    if (AuthService::isOk(answer)) {
        _cerrar(answer);
        co_return;
    }
    const QString error = record::texto(answer, u"error"_s);
    _setError(error.isEmpty() ? u"No se pudo guardar"_s : error);
}

UsuarioFormScreen::Aviso UsuarioFormScreen::_avisoGuardado(const QVariantMap &answer) const {
    if (editando())
        return {u"Usuario actualizado"_s};
    if (!m_invitar)
        return {u"Usuario creado"_s};
    // With an invitation, the answer's "invitacion" flag tells whether the mail went out; without
    // it the amber partial message is shown.
    if (record::flag(answer, u"invitacion"_s, record::FormaSi::Verdadero))
        return {u"Usuario creado. Le enviamos la invitación a "_s + m_email.trimmed()};
    return {u"Usuario creado, pero no se pudo enviar la invitación. Usa \"Reenviar invitación\" en "
            "la lista."_s,
            true};
}

void UsuarioFormScreen::_cerrar(const QVariantMap &answer) {
    const Aviso aviso = _avisoGuardado(answer);
    // The password is dropped before the sheet closes; closeTop(true) reports a saved result.
    _olvidarPassword();
    Ui::instance().message(aviso.texto, aviso.parcial ? Ui::Warning : Ui::Success);
    Ui::instance().closeTop(true);
}

void UsuarioFormScreen::_olvidarPassword() {
    // Overwrite this copy's characters before letting it go.
    if (!m_password.isEmpty() && m_password.isDetached())
        m_password.fill(QLatin1Char('\0'));
    m_password.clear();
}

void UsuarioFormScreen::_setError(const QString &error) {
    if (error == m_error)
        return;
    m_error = error;
    emit erroresChanged();
}

void UsuarioFormScreen::_setSaving(bool saving) {
    if (saving == m_saving)
        return;
    m_saving = saving;
    emit savingChanged();
}
