/*
 * Picks how a map bitmap is opened for editing and starts it without waiting: the configured
 * program wins, then the first listed editor found on the search path, then the desktop's default
 * handler for the file.
 */
#include "maps/PaintProgram.h"

#include "common/AppSettings.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Bitmap editors that take the file to open on their command line, simplest first.
const char* const kUsualEditors[] = {"kolourpaint", "pinta", "mtpaint", "drawing", "gpaint", "gimp", "krita"};

} // namespace

PaintCommand choosePaintCommand(const QString& bitmapPath)
{
    // A setting of only spaces counts as unset.
    const QString setting = AppSettings::paintProgram().trimmed();
    if (!setting.isEmpty())
        return {setting, {bitmapPath}};
    for (const char* editor : kUsualEditors) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(editor));
        if (!found.isEmpty())
            return {found, {bitmapPath}};
    }
    // An empty program tells startPaintProgram to hand the file to the desktop instead of starting
    // a process.
    return {QString(), {bitmapPath}};
}

bool startPaintProgram(const QString& bitmapPath, QString* error)
{
    const PaintCommand command = choosePaintCommand(bitmapPath);
    const bool started = command.program.isEmpty() ? QDesktopServices::openUrl(QUrl::fromLocalFile(bitmapPath))
                                                   : QProcess::startDetached(command.program, command.arguments);
    // The message names the route that failed: no program found and the desktop refused, or the
    // chosen program would not start.
    if (!started && error) {
        *error = command.program.isEmpty()
                     ? QStringLiteral("No paint program was found to edit %1.").arg(bitmapPath)
                     : QStringLiteral("The paint program %1 could not be started.").arg(command.program);
    }
    return started;
}
