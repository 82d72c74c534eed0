#pragma once

#include "screens/personas/polaroid_pdf.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

class AuthService;

// The polaroid sheet of one person: fetches the logo, fonts and the first four polaroid photos,
// builds the one-page PDF for the preview, prints it through the platform's print dialog and saves
// it in the downloads folder. Cells whose photo would print soft are marked on screen only.
class PolaroidPreviewScreen : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariantMap persona READ persona WRITE setPersona NOTIFY datosChanged)
    Q_PROPERTY(QVariantList fotos READ fotos WRITE setFotos NOTIFY datosChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY estadoChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY estadoChanged)
    Q_PROPERTY(QString titulo READ titulo NOTIFY datosChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY datosChanged)
    // The built sheet as a local PDF file, and its page drawn from that file for the preview; both
    // empty until they are made.
    Q_PROPERTY(QUrl vista READ vista NOTIFY vistaChanged)
    Q_PROPERTY(QUrl pagina READ pagina NOTIFY vistaChanged)
    // Photo cells as fractions of the page: {x, y, ancho, alto, baja}; `baja` below 150 dpi.
    Q_PROPERTY(QVariantList celdas READ celdas NOTIFY vistaChanged)
    Q_PROPERTY(bool puedeImprimir READ puedeImprimir CONSTANT)
    Q_PROPERTY(QString textoBaja READ textoBaja CONSTANT)

public:
    explicit PolaroidPreviewScreen(QObject *parent = nullptr);
    // Starts at once (the view's instance starts once its arguments are set).
    PolaroidPreviewScreen(AuthService *auth, const QVariantMap &persona, const QVariantList &fotos,
                          QObject *parent = nullptr);
    ~PolaroidPreviewScreen() override;

    void classBegin() override {}
    void componentComplete() override;

    QVariantMap persona() const { return m_persona; }
    void setPersona(const QVariantMap &persona);
    QVariantList fotos() const { return m_fotos; }
    void setFotos(const QVariantList &fotos);
    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    QString titulo() const;
    QString fileName() const;
    QUrl vista() const { return m_vista; }
    QUrl pagina() const { return m_pagina; }
    QVariantList celdas() const;
    bool puedeImprimir() const;
    static QString textoBaja();

    // The sheet as it is printed and saved.
    PolaroidPdf::Hoja hoja() const;
    // Where "Descargar PDF" saves (the downloads folder unless a test chooses another).
    void setCarpeta(const QString &carpeta) { m_carpeta = carpeta; }

    Q_INVOKABLE void descargar();
    Q_INVOKABLE void imprimir();

    QCoro::Task<> _loadAssets();
    QCoro::Task<> _downloadPdf();

signals:
    void datosChanged();
    void estadoChanged();
    void vistaChanged();

private:
    QCoro::Task<> _construirVista();
    QCoro::Task<> _imprimir();
    void _setSaving(bool saving);

    QPointer<AuthService> m_auth;
    QVariantMap m_persona;
    QVariantList m_fotos;
    bool m_loading = true;
    bool m_saving = false;
    bool m_started = false;
    QImage m_logo;
    PolaroidPdf::Fuentes m_fuentes;
    std::array<QImage, 4> m_imagenes;
    std::unique_ptr<QTemporaryDir> m_temporal;
    QUrl m_vista;
    QUrl m_pagina;
    QString m_carpeta;
};
