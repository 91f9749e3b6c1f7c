#include "common/AppSettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace AppSettings {

namespace {

const QString adminPasswordKey = QStringLiteral("adminPassword");
const QString systemInfoToolKey = QStringLiteral("systemInfoTool");
const QString paintProgramKey = QStringLiteral("paintProgram");

QSettings settings()
{
    return QSettings(QStringLiteral("CorvantaII"), QStringLiteral("CorvantaII"));
}

} // namespace

QString adminPassword()
{
    return settings().value(adminPasswordKey, QStringLiteral("tulipbox")).toString();
}

void setAdminPassword(const QString& password)
{
    settings().setValue(adminPasswordKey, password);
}

QString systemInfoTool()
{
    return settings().value(systemInfoToolKey).toString();
}

void setSystemInfoTool(const QString& path)
{
    settings().setValue(systemInfoToolKey, path);
}

QString paintProgram()
{
    return settings().value(paintProgramKey).toString();
}

void setPaintProgram(const QString& path)
{
    settings().setValue(paintProgramKey, path);
}

QString programFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/CorvantaII");
}

} // namespace AppSettings
