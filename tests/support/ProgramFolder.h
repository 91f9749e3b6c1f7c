#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh program folder for one test: XDG_DATA_HOME and XDG_CONFIG_HOME point into a temporary
// folder, the program state and every window start from nothing, and the splash plays without waits.
// At the end every window is dropped and the environment put back.
class ProgramFolder
{
public:
    ProgramFolder();
    ~ProgramFolder();

    // The program folder (…/CorvantaII), where the delivered databases are made.
    QString path() const;
    QString file(const QString& name) const { return path() + QLatin1Char('/') + name; }
    QString root() const { return m_dir.path(); }

    // Makes the delivered files and opens them as start-up does; false with the failure.
    bool openDatabases(QString* failure = nullptr);

private:
    QTemporaryDir m_dir;
    QByteArray m_oldData;
    QByteArray m_oldConfig;
};
