// Makes the file-format fixtures of the tests: the three databases exactly as this program delivers them, compacted,
// in the folder given (tests/shell/fixtures/v<version>, the version they are stamped with). Run once when a schema
// step makes a new version, and keep the older fixtures: a file made by an earlier version is what the step must
// bring up to date.
#include "shell/DeliveredFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Rewrites the file in the fewest pages, of the smallest size, which changes nothing the program reads.
bool compact(const QString& path, QString* error)
{
    const QString name = QStringLiteral("compact");
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        done =
            db.open() && query.exec(QStringLiteral("PRAGMA page_size = 512")) && query.exec(QStringLiteral("VACUUM"));
        if (!done)
            *error = db.isOpen() ? query.lastError().text() : db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    // A settings folder of its own: the administrator gets the delivered password, whatever this machine has set.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QString error;
    const QString made = home.filePath(QStringLiteral("made"));
    if (!DeliveredFiles::makeMissingDeliveredFiles(made, &error) || !QDir().mkpath(target)) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(error.isEmpty() ? QStringLiteral("%1 cannot be made").arg(target) : error));
        return 1;
    }
    for (const QLatin1String file :
         {DeliveredFiles::settingsDbFileName, DeliveredFiles::keyDbFileName, DeliveredFiles::mapDbFileName}) {
        const QString from = made + QLatin1Char('/') + file;
        const QString to = target + QLatin1Char('/') + file;
        QFile::remove(to);
        if (!compact(from, &error) || !QFile::copy(from, to)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(to), qPrintable(error));
            return 1;
        }
    }
    return 0;
}
