#pragma once

#include "services/http.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

class AuthService;

// What every form shown in a sheet shares. The screen that opens the sheet makes the form, hands it
// to the sheet and calls sheetClosed() once the sheet is gone. A request keeps the form alive until
// its answer, and the answer is always handed to the form, also when the sheet went away meanwhile:
// what the server took must still reach its list. Then the form deletes itself.
class SheetForm : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // True while a request runs; the sheet offers no second one meanwhile.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The line under the fields: why the last try was not taken, "" when there is nothing to say.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    bool busy() const { return m_busy; }
    bool sheetOpen() const { return m_sheetOpen; }
    QString error() const { return m_error; }

    // The sheet went away (closed by the form or dismissed): the form goes once no request runs.
    void sheetClosed();

    // The window asks before it dismisses the sheet (Escape, a press outside): a request that cannot
    // be taken back keeps the sheet until its answer.
    Q_INVOKABLE bool puedeCerrar() const { return !(m_busy && m_irreversible); }
    // "Cancelar": closes the sheet with no result; nothing while a request runs.
    Q_INVOKABLE void cancelar();

signals:
    void busyChanged();
    void errorChanged();
    // The answer arrived while the sheet was open: close it, with `ok` as its result.
    void closeRequested(bool ok);

protected:
    // The request of a form: started only when nothing runs, its answer always an answer object.
    using Request = std::function<QCoro::Task<QVariantMap>()>;

    SheetForm(AuthService *auth, QObject *parent);
    explicit SheetForm(QObject *parent) : SheetForm(nullptr, parent) {}

    // Runs `request` with busy on meanwhile, then hands its answer to answered(). Without `service`
    // nothing is sent and the answer is an Auth failure. Ignored while busy. Busy goes off however the
    // request ends. What must follow the server's yes even when the form and its screen are gone
    // belongs inside `request`, which then holds nothing of the form.
    QCoro::Task<> send(QPointer<const QObject> service, Request request);
    // send() of `fields` to `path` through the session service.
    QCoro::Task<> post(QString path, Http::Fields fields);
    // What the form does with an answer; it may ask to close the sheet.
    virtual void answered(const QVariantMap &answer) = 0;
    // Asks an open sheet to close.
    void closeSheet(bool ok);
    // Shows `text` in the message bar in the tone of the outcome.
    static void tell(const QString &text, bool ok);
    void setError(const QString &error);
    // The form's requests cannot be taken back: while one runs the sheet cannot be dismissed.
    void setIrreversible() { m_irreversible = true; }
    AuthService *auth() const;

private:
    void _setBusy(bool busy);

    QPointer<AuthService> m_auth;
    QString m_error;
    bool m_busy = false;
    bool m_sheetOpen = true;
    bool m_irreversible = false;
};
