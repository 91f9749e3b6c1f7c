// Makes the program folder a desktop test starts the program on: the delivered files as the first start makes them,
// the company data (so the start goes to the logon) and one small key system, "North", for the chooser to open.
// Usage: make_desktop_folder ROOT; the program is then started with XDG_DATA_HOME=ROOT and
// XDG_CONFIG_HOME=ROOT/config. Prints the new system's number.
#include "common/ProgramState.h"
#include "keysystem/CreateKeySystem.h"
#include "platform/db/Database.h"
#include "platform/db/WritePath.h"
#include "shell/DeliveredFiles.h"
#include "shell/OpenDatabases.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

NewKeySystem north()
{
    NewKeySystem system;
    system.systemName = QStringLiteral("North");
    system.address = QStringLiteral("1 Probe Street");
    system.lockBrand = QStringLiteral("Acme");
    system.params.pinCount = 4;
    system.params.grandMaster = QStringLiteral("9630");
    system.minimumPinText = QString::number(system.params.minimumPin);
    system.maximumPinText = QString::number(system.params.maximumPin);
    system.safetyFactorText = QString::number(system.params.safetyFactor);
    system.numberOfPinsText = QString::number(system.params.pinCount);
    system.pinIncrementText = QString::number(system.params.pinIncrement);
    return system;
}

int fail(const QString& error)
{
    std::fprintf(stderr, "make_desktop_folder: %s\n", qPrintable(error));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ROOT\n", argv[0]);
        return 2;
    }
    const QByteArray root = argv[1];
    // A settings folder of its own: the administrator gets the delivered password, whatever this machine has set.
    qputenv("XDG_DATA_HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    QCoreApplication::setApplicationName(QStringLiteral("CorvantaII"));
    QCoreApplication::setOrganizationName(QStringLiteral("CorvantaII"));

    QString error;
    if (!openTheDatabase(&error))
        return fail(error);
    const db::Database& keyDb = *ps().keyDb;
    const bool companyWritten = db::write(
        keyDb,
        [&keyDb](QString* reason) {
            return keyDb.exec(QStringLiteral("INSERT INTO CompanyInfo (CompanyName, CompanyAddress) VALUES "
                                             "('Probe Locks', '1 Test Road')"),
                              {}, reason);
        },
        &error);
    if (!companyWritten)
        return fail(error);
    const std::optional<db::Database> mapDb = db::Database::open(
        QString::fromLocal8Bit(root) + QStringLiteral("/CorvantaII/") + DeliveredFiles::mapDbFileName, &error);
    if (!mapDb)
        return fail(error);
    SystemNumber number = 0;
    if (!CreateKeySystem(keyDb, &*mapDb, north(), &number, &error))
        return fail(error);
    std::printf("%d\n", int(number));
    resetProgramState();
    db::closeAllDatabases();
    return 0;
}
