/*
 * Runs a command-line tool to completion and returns its standard output. pageText sets
 * pdftotext's first and last page both to the page, with "-" sending the text to standard output.
 */
#include "poppler.h"

#include <QProcess>

using namespace Qt::StringLiterals;

namespace Poppler {

QString run(const QString &tool, const QStringList &args) {
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pageText(const QString &pdf, int page) {
    const QString n = QString::number(page);
    return run(u"pdftotext"_s, {u"-f"_s, n, u"-l"_s, n, pdf, u"-"_s});
}

} // namespace Poppler
