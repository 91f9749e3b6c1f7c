/*
 * Reads a PDF back by running poppler's command-line tools and parsing what they print: pdfinfo
 * for the page count and size, pdftotext for the text, pdftoppm for a picture of the first page.
 * Whenever a tool fails its output is empty, and each reader turns that into its own failure
 * value.
 */
#include "support/PdfFile.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace pdf {

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A timeout after 30 seconds, a crash or a nonzero exit all give an empty string, never
    // partial output.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString info(const QString& path, const QString& field)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return line.match(run(QStringLiteral("pdfinfo"), {path})).captured(1).trimmed();
}

} // namespace

int pageCount(const QString& path)
{
    bool ok = false;
    const int pages = info(path, QStringLiteral("Pages")).toInt(&ok);
    return ok ? pages : -1;
}

QString pageSize(const QString& path)
{
    // pdfinfo prints a line such as "Page size: 612 x 792 pts (letter)", and the part before "
    // pts" is "612 x 792".
    return info(path, QStringLiteral("Page size")).section(QStringLiteral(" pts"), 0, 0);
}

QString text(const QString& path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

QImage firstPage(const QString& path, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"),
         QStringLiteral("-f"), QStringLiteral("1"), path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

} // namespace pdf
