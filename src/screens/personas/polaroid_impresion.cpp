/*
 * Builds a high-resolution printer sized to the sheet's page and shows a print dialog for it,
 * resuming the coroutine when the dialog closes.
 */
#include "screens/personas/polaroid_impresion.h"

#include "screens/personas/polaroid_pdf.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <QCoroSignal>

using namespace Qt::StringLiterals;

namespace PolaroidImpresion {

bool disponible() {
    // A QML-only QGuiApplication fails this cast, so no dialog is attempted there.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

std::unique_ptr<QPrinter> impresora(const QString &documento) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documento);
    // The sheet's own page unless the user picks a paper; it is fitted to whatever is chosen.
    printer->setPageLayout(QPageLayout(QPageSize(PolaroidPdf::kPagina, QPageSize::Point, u"Polaroid"_s),
                                       QPageLayout::Portrait, QMarginsF()));
    return printer;
}

QCoro::Task<std::shared_ptr<QPrinter>> elegir(QString documento) {
    if (!disponible())
        co_return std::shared_ptr<QPrinter>();
    std::shared_ptr<QPrinter> printer = impresora(documento);
    // The dialog has no parent; WA_DeleteOnClose frees it once closed, while the printer, held by
    // a shared_ptr, outlives it and is handed back.
    QPointer dialogo = new QPrintDialog(printer.get());
    dialogo->setObjectName(u"imprimirPolaroid"_s);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // Without a page-range choice, every page is printed.
    dialogo->setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo->open();
    const int resultado = co_await qCoro(dialogo.data(), &QDialog::finished);
    // finished carries the dialog's result code; only Accepted returns the printer.
    co_return resultado == QDialog::Accepted ? printer : std::shared_ptr<QPrinter>();
}

} // namespace PolaroidImpresion
