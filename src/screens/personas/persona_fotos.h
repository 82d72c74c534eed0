#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class AuthService;

// The photo strips of one person: the polaroid photos (up to 4) and the book photos (up to 12), each
// with its own loading and uploading state, so an upload of one kind never blocks the other. Pictures
// are shrunk on a worker thread before they are sent. Part of the person detail screen.
class PersonaFotos : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Belongs to the person detail screen")
    Q_PROPERTY(QVariantList polaroid READ polaroid NOTIFY fotosChanged)
    Q_PROPERTY(QVariantList book READ book NOTIFY fotosChanged)
    Q_PROPERTY(bool loadingPolaroid READ loadingPolaroid NOTIFY estadoChanged)
    Q_PROPERTY(bool loadingBook READ loadingBook NOTIFY estadoChanged)
    Q_PROPERTY(bool uploadingPolaroid READ uploadingPolaroid NOTIFY estadoChanged)
    Q_PROPERTY(bool uploadingBook READ uploadingBook NOTIFY estadoChanged)
    Q_PROPERTY(bool polaroidLleno READ polaroidLleno NOTIFY fotosChanged)
    Q_PROPERTY(bool bookLleno READ bookLleno NOTIFY fotosChanged)
    Q_PROPERTY(QString pistaPolaroid READ pistaPolaroid CONSTANT)
    Q_PROPERTY(QString pistaBook READ pistaBook CONSTANT)

public:
    static constexpr const char *kListar = "/desktop/api/fotos_polaroid.php";
    static constexpr const char *kSubir = "/desktop/api/subir_foto_polaroid.php";
    static constexpr const char *kEliminar = "/desktop/api/eliminar_foto_polaroid.php";
    static constexpr const char *kPrincipal = "/desktop/api/foto_principal.php";

    PersonaFotos(AuthService *auth, QObject *parent = nullptr);

    // The person's id as text; "" for a person the server does not know yet (nothing is requested).
    void setPersonaId(const QString &id) { m_personaId = id; }

    QVariantList polaroid() const;
    QVariantList book() const;
    bool loadingPolaroid() const { return m_loadingFotos; }
    bool loadingBook() const { return m_loadingFotosBook; }
    bool uploadingPolaroid() const { return m_uploading; }
    bool uploadingBook() const { return m_uploadingBook; }
    bool polaroidLleno() const;
    bool bookLleno() const;
    QString pistaPolaroid() const;
    QString pistaBook() const;

    // Loads both strips together.
    void cargar();
    Q_INVOKABLE void subir(const QString &tipo);
    Q_INVOKABLE void opciones(const QVariant &fotoId, bool esPrincipal, const QString &tipo);
    // The viewer over the strip of that kind, starting at the photo shown at `indice`.
    Q_INVOKABLE void ver(const QString &tipo, int indice);

    QCoro::Task<> _loadFotos(QString tipo);
    QCoro::Task<> _subirFoto(QString tipo);
    QCoro::Task<> _eliminarFoto(QString fotoId, QString tipo);
    QCoro::Task<> _setFotoPrincipal(QString fotoId, QString tipo);
    QCoro::Task<> _showFotoOpciones(QString fotoId, bool esPrincipal, QString tipo);

signals:
    void fotosChanged();
    void estadoChanged();

private:
    QVariantList &_lista(const QString &tipo);
    bool &_loadingDe(const QString &tipo);
    bool &_uploadingDe(const QString &tipo);
    void _setFlag(bool &flag, bool value);

    QPointer<AuthService> m_auth;
    QString m_personaId;
    QVariantList m_fotos;
    QVariantList m_fotosBook;
    bool m_loadingFotos = false;
    bool m_loadingFotosBook = false;
    bool m_uploading = false;
    bool m_uploadingBook = false;
};
