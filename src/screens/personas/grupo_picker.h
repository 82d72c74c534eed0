#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class AuthService;

// The sheet that picks an active group: loads the groups once, filters them by name as the user
// types. The view closes with the chosen group's record.
class GrupoPicker : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString busqueda READ busqueda WRITE setBusqueda NOTIFY changed)
    // The groups shown: {grupo (the record), nombre, subtitulo}.
    Q_PROPERTY(QVariantList grupos READ grupos NOTIFY changed)
    Q_PROPERTY(QString vacio READ vacio CONSTANT)

public:
    static constexpr const char *kListar = "/desktop/api/listar_grupos.php";

    explicit GrupoPicker(QObject *parent = nullptr);
    explicit GrupoPicker(AuthService *auth, QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override { _cargar(); }

    bool loading() const { return m_loading; }
    QString busqueda() const { return m_q; }
    void setBusqueda(const QString &q);
    QVariantList grupos() const;
    static QString vacio();
    // "dias · N estudiantes · cal. X".
    static QString subtitulo(const QVariantMap &grupo);

    QCoro::Task<> _cargar();

signals:
    void changed();

private:
    QPointer<AuthService> m_auth;
    QVariantList m_activos;
    QString m_q;
    bool m_loading = true;
};
