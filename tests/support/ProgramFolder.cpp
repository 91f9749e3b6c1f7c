#include "support/ProgramFolder.h"

#include "common/ProgramState.h"
#include "platform/forms/FormRegistry.h"
#include "shell/DeliveredFiles.h"
#include "shell/FrmStart.h"
#include "shell/OpenDatabases.h"

#include <QDir>
#include <QFile>

namespace {

// The delivered files as start-up makes them, made once per test run: a new program folder starts as
// a copy of them, which costs far less than building three databases and hashing a password again.
QString deliveredTemplate()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        QString error;
        const bool ok = DeliveredFiles::makeMissingDeliveredFiles(dir.path(), &error);
        if (!ok)
            qWarning("The delivered files could not be made: %s", qPrintable(error));
        return ok;
    }();
    return made ? dir.path() : QString();
}

} // namespace

ProgramFolder::ProgramFolder() : m_oldData(qgetenv("XDG_DATA_HOME")), m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
    forms::FormRegistry::instance().reset();
    forms::FormRegistry::instance().setEndHook([] {});
    resetProgramState();
    FrmStart::setFrameDelay(0);
}

ProgramFolder::~ProgramFolder()
{
    forms::FormRegistry::instance().reset();
    forms::FormRegistry::instance().setEndHook({});
    resetProgramState();
    qputenv("XDG_DATA_HOME", m_oldData);
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
}

QString ProgramFolder::path() const
{
    return m_dir.path() + QStringLiteral("/CorvantaII");
}

bool ProgramFolder::openDatabases(QString* failure)
{
    // A folder a test has prepared, or settings it has written, get the files made for them.
    const QString templ = deliveredTemplate();
    if (!templ.isEmpty() && !QDir(path()).exists() && !QDir(root() + QStringLiteral("/config")).exists()) {
        QDir().mkpath(path());
        for (const QString& name : QDir(templ).entryList(QDir::Files))
            QFile::copy(templ + QLatin1Char('/') + name, file(name));
    }
    QString error;
    const bool ok = openTheDatabase(&error);
    if (failure)
        *failure = error;
    return ok;
}
