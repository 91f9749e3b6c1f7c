#include "common/AppSettings.h"

#include "platform/settings/SettingsFile.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace AppSettings {

namespace {

const QString adminPasswordKey = QStringLiteral("adminPassword");
const QString systemInfoToolKey = QStringLiteral("systemInfoTool");
const QString paintProgramKey = QStringLiteral("paintProgram");

// One setting as the operator wrote it.
struct Setting
{
    bool present = false;
    bool readable = true;
    QString text;
};

// Reads a setting of the file's general part literally. QSettings would read an unquoted value with a
// comma as a list (whose text is empty) and cut it at a semicolon, so an unquoted value is taken whole
// from the file's own line, blanks around it aside; a quoted one, as setValue writes it, is read by
// QSettings. A value of another kind than text (QSettings marks those with '@') cannot be read.
Setting literalSetting(const QString& key)
{
    const QSettings store = settingsfile::open();
    QFile file(store.fileName());
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {true, false, {}};
    bool inGeneral = true;
    Setting found;
    for (const QByteArray& rawLine : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGeneral = line.compare(QLatin1String("[General]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inGeneral || equals < 0 || line.left(equals).trimmed() != key)
            continue;
        const QString value = line.mid(equals + 1).trimmed();
        found = {true, true, value};
        if (value.startsWith(QLatin1Char('"'))) {
            const QVariant quoted = store.value(key);
            found.readable = quoted.typeId() == QMetaType::QString;
            found.text = quoted.toString();
        } else if (value.startsWith(QLatin1Char('@'))) {
            found = {true, false, {}};
        }
    }
    return found;
}

} // namespace

QString settingsFile()
{
    return settingsfile::open().fileName();
}

std::optional<QString> adminPassword()
{
    const Setting setting = literalSetting(adminPasswordKey);
    if (!setting.present)
        return QStringLiteral("tulipbox");
    if (!setting.readable || setting.text.isEmpty())
        return std::nullopt;
    return setting.text;
}

void setAdminPassword(const QString& password)
{
    settingsfile::open().setValue(adminPasswordKey, password);
}

QString systemInfoTool()
{
    const Setting setting = literalSetting(systemInfoToolKey);
    return setting.readable ? setting.text : QString();
}

void setSystemInfoTool(const QString& path)
{
    settingsfile::open().setValue(systemInfoToolKey, path);
}

QString paintProgram()
{
    return settingsfile::open().value(paintProgramKey).toString();
}

void setPaintProgram(const QString& path)
{
    settingsfile::open().setValue(paintProgramKey, path);
}

namespace {

// A program user's name as one key of the file, whatever characters it holds.
QString typingNotSavedKey(const QString& userName)
{
    return QStringLiteral("typingNotSaved/") + QString::fromLatin1(userName.toUtf8().toHex());
}

} // namespace

QString typingNotSaved(const QString& userName)
{
    return settingsfile::open().value(typingNotSavedKey(userName)).toString();
}

void setTypingNotSaved(const QString& userName, const QString& text)
{
    QSettings store = settingsfile::open();
    if (text.isEmpty())
        store.remove(typingNotSavedKey(userName));
    else
        store.setValue(typingNotSavedKey(userName), text);
}

QString programFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/CorvantaII");
}

} // namespace AppSettings
