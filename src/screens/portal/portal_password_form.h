#pragma once

#include "widgets/cambio_password.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PortalAuthService;

// The portal's "Cambiar contraseña" dialog: the current password, the new one (at least 8, with its
// strength) and its repetition, sent as typed through the portal action "password". An answer that
// comes after the dialog went away changes nothing.
class PortalPasswordForm : public CambioPassword {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the account section")
    // One toggle shows or hides all three.
    Q_PROPERTY(bool visibles READ visibles WRITE setVisibles NOTIFY visiblesChanged)

public:
    explicit PortalPasswordForm(PortalAuthService *portal, QObject *parent = nullptr);

    bool visibles() const { return m_visibles; }
    void setVisibles(bool v);

signals:
    void visiblesChanged();

private:
    QString _revisar() const override;
    void _enviar() override;
    void answered(const QVariantMap &answer) override;

    QPointer<PortalAuthService> m_portal;
    bool m_visibles = false;
};
