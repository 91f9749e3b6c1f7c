/*
 * Puts test files into a QTemporaryDir: an SQLite database built from SQL statements, or a file of
 * raw bytes.
 */
#include "support/TempFolder.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

QString TempFolder::createDatabase(const QString& name, const QStringList& statements) const
{
    // The counter gives each call its own connection name, so addDatabase never replaces a
    // connection that already exists.
    static int serial = 0;
    const QString connectionName = QStringLiteral("tempfolder-create-%1").arg(++serial);
    const QString path = filePath(name);
    bool ok = true;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        database.setDatabaseName(path);
        ok = database.open();
        for (const QString& statement : statements) {
            QSqlQuery query(database);
            // After the first failure, the short-circuit skips running any later statement.
            ok = ok && query.exec(statement);
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return ok ? path : QString();
}

QString TempFolder::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(filePath(name));
    // A short write counts as a failure, the same as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}
