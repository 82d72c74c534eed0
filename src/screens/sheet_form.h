#pragma once

#include "services/http.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class AuthService;

// What every form shown in a sheet shares. The screen that opens the sheet makes the form, hands it
// to the sheet and calls sheetClosed() once the sheet is gone. A request keeps the form alive until
// its answer, and the answer is always handled, also when the sheet went away meanwhile: what the
// server took must still reach its list, and a failure is never silent. Then the form deletes itself.
class SheetForm : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // True while a request runs; the sheet offers no second one meanwhile.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    bool busy() const { return m_busy; }
    bool sheetOpen() const { return m_sheetOpen; }

    // The sheet went away (closed by the form or dismissed): the form goes once no request runs.
    void sheetClosed();

signals:
    void busyChanged();
    // The answer arrived while the sheet was open: close it, with `ok` as its result.
    void closeRequested(bool ok);

protected:
    SheetForm(AuthService *auth, QObject *parent);

    // Posts `fields` to `path` with busy on meanwhile, then hands the answer (a failure without a
    // session) to answered(). Ignored while busy. Busy goes off however the request ends.
    QCoro::Task<> post(QString path, Http::Fields fields);
    // What the form does with an answer; it may ask to close the sheet.
    virtual void answered(const QVariantMap &answer) = 0;
    // Asks an open sheet to close.
    void closeSheet(bool ok);
    // Shows `text` in the message bar in the tone of the outcome.
    static void tell(const QString &text, bool ok);

private:
    void _setBusy(bool busy);

    QPointer<AuthService> m_auth;
    bool m_busy = false;
    bool m_sheetOpen = true;
};
