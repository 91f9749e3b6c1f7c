#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A folder that lasts as long as the test that made it, with helpers to put files in it.
class TempFolder
{
public:
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Makes the SQLite file `name` and runs the statements in it; its path, or empty when that failed.
    QString createDatabase(const QString& name, const QStringList& statements) const;
    // Writes the bytes as the file `name`; its path, or empty when that failed.
    QString writeFile(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};
