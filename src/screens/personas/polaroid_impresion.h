#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>

class QPrinter;

// The print dialog of polaroid sheets, the same for one sheet and for a package of them: it starts on
// the sheet's own page (whatever paper is chosen, each page is fitted to it) and prints every page.
namespace PolaroidImpresion {

// The print dialog is a widget: only a widget application can show it.
bool disponible();
// A printer set up for sheets, the document named `documento`, before the user has chosen anything.
std::unique_ptr<QPrinter> impresora(const QString &documento);
// Shows the platform's print dialog for that printer; the printer chosen, or none when the dialog was
// cancelled or cannot be shown.
QCoro::Task<std::shared_ptr<QPrinter>> elegir(QString documento);

} // namespace PolaroidImpresion
