// Makes the file-format fixtures of the tests: the three databases exactly as this program delivers them, compacted,
// each in the folder of the version it is stamped with under the folder given (tests/shell/fixtures/v<version>).
// Run once when a schema step makes a new version. A file kept already is left as it is: a file made by an earlier
// version is what the steps must bring up to date, and one of the current version what installations share.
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
        std::fprintf(stderr, "usage: %s FIXTURES-FOLDER\n", argv[0]);
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    // A settings folder of its own: the administrator gets the delivered password, whatever this machine has set.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QString error;
    const QString made = home.filePath(QStringLiteral("made"));
    if (!DeliveredFiles::makeMissingDeliveredFiles(made, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const struct
    {
        QLatin1String file;
        const db::Schema& schema;
    } files[] = {
        {DeliveredFiles::settingsDbFileName, DeliveredFiles::settingsSchema()},
        {DeliveredFiles::keyDbFileName, DeliveredFiles::keySystemSchema()},
        {DeliveredFiles::mapDbFileName, DeliveredFiles::mapSchema()},
    };
    for (const auto& kept : files) {
        const QString folder = target + QStringLiteral("/v%1").arg(kept.schema.version());
        const QString from = made + QLatin1Char('/') + kept.file;
        const QString to = folder + QLatin1Char('/') + kept.file;
        if (QFile::exists(to))
            continue;
        if (!QDir().mkpath(folder) || !compact(from, &error) || !QFile::copy(from, to)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(to), qPrintable(error));
            return 1;
        }
        std::printf("%s\n", qPrintable(to));
    }
    return 0;
}
