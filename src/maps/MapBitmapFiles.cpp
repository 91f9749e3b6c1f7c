/*
 * Handles the map bitmap files on disk. It finds the bitmap folder, copies a blank template under
 * the first unused numbered name, and takes a map through a fixed editing copy in the program
 * folder. makeEditingCopy fills that copy, and commitEditingCopy puts it back. commitEditingCopy
 * checks that the copy reads as a picture, moves the old bitmap aside to a .bak file, then copies
 * the edit into place.
 */
#include "maps/MapBitmapFiles.h"

#include "common/AppSettings.h"
#include "common/ProgramState.h"
#include "shell/DeliveredFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Five-digit file numbers end here, which matches the width numberedMapFileName pads to.
constexpr int kLastMapNumber = 99999;

bool copyFile(const QString& from, const QString& to, QString* error)
{
    QFile source(from);
    // QFile::copy does not overwrite an existing target. This is why the callers skip or remove an
    // existing file first.
    if (source.copy(to))
        return true;
    if (error)
        *error = QStringLiteral("%1 could not be copied to %2: %3").arg(from, to, source.errorString());
    return false;
}

} // namespace

QString mapBitmapFolder()
{
    const QString setting = ps().mapFolder.trimmed();
    if (setting.isEmpty())
        return AppSettings::programFolder();
    const QFileInfo named(setting);
    // A setting naming an existing file, or any path ending in .pvx even if it does not exist,
    // gives its folder. For "maps/site.pvx" that is the absolute path of "maps".
    if (named.isFile() || setting.endsWith(QLatin1String(".pvx"), Qt::CaseInsensitive))
        return named.absolutePath();
    return setting;
}

QString blankMapTemplate(int size)
{
    const QLatin1String names[] = {DeliveredFiles::smallBlankMapFileName, DeliveredFiles::mediumBlankMapFileName,
                                   DeliveredFiles::largeBlankMapFileName};
    // The size is clamped, so -1 gives the small template and 5 gives the large one.
    return AppSettings::programFolder() + QLatin1Char('/') + names[qBound(0, size, 2)];
}

QString numberedMapFileName(int number)
{
    // For example, 42 gives "cv2map00042.bmp".
    return QStringLiteral("cv2map%1.bmp").arg(number, 5, 10, QLatin1Char('0'));
}

QString copyBlankMap(const QString& templatePath, const QString& folder, QString* error)
{
    const QDir dir(folder);
    // The first gap is taken: if 1 and 3 exist, 2 is used. The function returns at the first free
    // number whether or not the copy succeeds.
    for (int number = 1; number <= kLastMapNumber; ++number) {
        const QString path = dir.filePath(numberedMapFileName(number));
        if (QFileInfo::exists(path))
            continue;
        return copyFile(templatePath, path, error) ? path : QString();
    }
    if (error)
        *error = QStringLiteral("Every map file number from 1 to %1 is taken in %2; no new map can be made there.")
                     .arg(kLastMapNumber)
                     .arg(folder);
    return QString();
}

QString editingCopyPath()
{
    return AppSettings::programFolder() + QStringLiteral("/EditMapCorvantaII.bmp");
}

bool makeEditingCopy(const QString& mapPath, QString* error)
{
    const QString copy = editingCopyPath();
    // The old copy has to go first, because copying does not replace an existing file.
    if (QFileInfo::exists(copy) && !QFile::remove(copy)) {
        if (error)
            *error = QStringLiteral("The old editing copy %1 could not be replaced.").arg(copy);
        return false;
    }
    return copyFile(mapPath, copy, error);
}

bool isReadablePicture(const QString& path, QString* reason)
{
    QImageReader reader(path);
    // The whole image is decoded, not only its header, so a damaged file is caught.
    if (!reader.read().isNull())
        return true;
    if (reason)
        *reason = reader.errorString();
    return false;
}

bool commitEditingCopy(const QString& mapPath, QString* error)
{
    const QString copy = editingCopyPath();
    QString reason;
    if (!isReadablePicture(copy, &reason)) {
        if (error)
            *error = QStringLiteral("The edited map %1 cannot be read as a picture, so the map was not changed: %2")
                         .arg(copy, reason);
        return false;
    }
    // The steps run in a fixed order: check the edit, clear any old .bak, move the map to .bak,
    // then copy. Each failure stops the remaining steps.
    const QString backup = mapPath + QStringLiteral(".bak");
    if (QFileInfo::exists(backup) && !QFile::remove(backup)) {
        if (error)
            *error = QStringLiteral("The old backup %1 could not be replaced.").arg(backup);
        return false;
    }
    if (QFileInfo::exists(mapPath) && !QFile::rename(mapPath, backup)) {
        if (error)
            *error = QStringLiteral("The map %1 could not be kept as %2.").arg(mapPath, backup);
        return false;
    }
    if (copyFile(copy, mapPath, error))
        return true;
    // The map keeps the bitmap it had.
    QFile::rename(backup, mapPath);
    return false;
}

QString defaultMapName(const QString& bitmapPath)
{
    // With no slash, lastIndexOf gives -1, so the whole text is kept. The first ".bmp" in any case
    // ends the name, so "maps/Floor1.BMP" gives "Floor1".
    QString name = bitmapPath.mid(bitmapPath.lastIndexOf(QLatin1Char('/')) + 1);
    const int extension = name.indexOf(QLatin1String(".bmp"), 0, Qt::CaseInsensitive);
    if (extension >= 0)
        name.truncate(extension);
    return name;
}
