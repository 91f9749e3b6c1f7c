#include "support/ProgramFolder.h"

#include "common/ProgramState.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmStart.h"
#include "shell/OpenDatabases.h"

#include <QDir>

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
    QString error;
    const bool ok = openTheDatabase(&error);
    if (failure)
        *failure = error;
    return ok;
}
