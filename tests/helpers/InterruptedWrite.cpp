// Another installation on a database file, for the tests that start a real process beside the program:
//   InterruptedWrite FILE write [STATEMENT]
//                                 begins a long write (STATEMENT, by default a change of every department,
//                                 then a large new table) and is never let finish: once changed pages have
//                                 reached the file it prints "writing" and waits to be killed.
//   InterruptedWrite FILE lock    holds the file's exclusive lock: it prints "locked" and waits.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <unistd.h>

namespace {

bool run(QSqlQuery& query, const char* sql)
{
    if (query.exec(QString::fromLatin1(sql)))
        return true;
    std::fprintf(stderr, "%s: %s\n", sql, qPrintable(query.lastError().text()));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4)
        return 2;
    const QString mode = QString::fromLatin1(argv[2]);
    const QByteArray change =
        argc == 4 ? QByteArray(argv[3]) : QByteArray("UPDATE Department SET Department = 'INTERRUPTED'");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        database.setDatabaseName(QString::fromLocal8Bit(argv[1]));
        if (!database.open())
            return 1;
        QSqlQuery query(database);
        if (mode == QLatin1String("write")) {
            // A cache of a few pages spills the changed pages into the file long before the commit.
            if (!run(query, "PRAGMA journal_mode=DELETE") || !run(query, "PRAGMA cache_size=4") ||
                !run(query, "BEGIN IMMEDIATE") || !run(query, change.constData()) ||
                !run(query, "CREATE TABLE Filler (Bytes BLOB)") ||
                !run(query, "INSERT INTO Filler WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < 2000) SELECT randomblob(1000) FROM n"))
                return 1;
            std::puts("writing");
        } else {
            if (!run(query, "BEGIN EXCLUSIVE"))
                return 1;
            std::puts("locked");
        }
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
}
