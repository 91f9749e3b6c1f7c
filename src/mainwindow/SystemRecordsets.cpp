/*
 * Opens the shared recordsets of the program state on the open key system, binding the system
 * number as a parameter and, for most of them, also storing a SELECT text built by concatenation
 * in the matching sql field. Patterns, departments, key users, user-to-unit rows, the key-system
 * row and the register are picked by currentSystemID; doors and maps by the numeric map-file
 * number. Every opener but openSystemMaps reads the key database through openOn, which sets the
 * error and returns false when that database is not open.
 */
#include "mainwindow/SystemRecordsets.h"

#include "common/ProgramState.h"

namespace {

QString systemText()
{
    return QString::number(ps().currentSystemID);
}

bool openOn(db::Recordset& rs, const QString& table, const QString& clause, const QVariant& number, QString* error)
{
    if (!ps().keyDb) {
        if (error)
            *error = QStringLiteral("The key-system database is not open.");
        return false;
    }
    return rs.open(*ps().keyDb, table, clause, {number}, error);
}

// The map-file number as the SQL texts show it; the rows are picked by its numeric value.
qint64 mapFileNumber()
{
    // Surrounding spaces are trimmed before conversion, so " 12" picks the rows of 12; a text that
    // is no integer gives 0. The stored SQL text uses currentMapFileID as it stands.
    return ps().currentMapFileID.trimmed().toLongLong();
}

} // namespace

bool openKeySystemRow(QString* error)
{
    return openOn(ps().rsKeySystem, QStringLiteral("KeySystem"), QStringLiteral("WHERE SystemID = ?"),
                  ps().currentSystemID, error);
}

bool openPatternsByPosition(QString* error)
{
    ps().sqlPatterns = QStringLiteral(" SELECT * FROM Patterns  WHERE Patterns.SystemNumber = ") + systemText() +
                       QStringLiteral(" ORDER BY Position ");
    return openOn(ps().rsPatterns, QStringLiteral("Patterns"),
                  QStringLiteral("WHERE SystemNumber = ? ORDER BY Position, rowid"), ps().currentSystemID, error);
}

bool openSystemDoors(QString* error)
{
    ps().sqlDoors = QStringLiteral(" SELECT * FROM Doors  WHERE Doors.SystemNumber = ") + ps().currentMapFileID;
    return openOn(ps().rsDoors, QStringLiteral("Doors"), QStringLiteral("WHERE SystemNumber = ?"), mapFileNumber(),
                  error);
}

bool openSystemDepartments(QString* error)
{
    ps().sqlDepartment = QStringLiteral("SELECT * FROM Department Where Department.SystemNumber = ") + systemText();
    return openOn(ps().rsDepartment, QStringLiteral("Department"), QStringLiteral("WHERE SystemNumber = ?"),
                  ps().currentSystemID, error);
}

bool openSystemKeyUsers(QString* error)
{
    ps().sqlKeyUsers = QStringLiteral("SELECT * FROM KeyUsers Where KeyUsers.SystemNumber = ") + systemText();
    return openOn(ps().rsKeyUsers, QStringLiteral("KeyUsers"), QStringLiteral("WHERE SystemNumber = ?"),
                  ps().currentSystemID, error);
}

bool openSystemAllKeys(QString* error)
{
    return openOn(ps().rsAllKeys, QStringLiteral("AllKeys"), QStringLiteral("WHERE SystemNumber = ?"),
                  ps().currentSystemID, error);
}

bool openSystemUsertoUnit(QString* error)
{
    ps().sqlUsertoUnit = QStringLiteral(" SELECT * FROM UsertoUnit  WHERE UsertoUnit.SystemNumber = ") + systemText();
    return openOn(ps().rsUsertoUnit, QStringLiteral("UsertoUnit"), QStringLiteral("WHERE SystemNumber = ?"),
                  ps().currentSystemID, error);
}

bool openSystemMaps(QString* error)
{
    ps().sqlMap = QStringLiteral("SELECT * FROM Map WHERE Map.SystemNumber = ") + ps().currentMapFileID;
    bool ok = false;
    // A map database object that exists but is not open counts as none.
    if (!ps().mapDb || !ps().mapDb->isOpen()) {
        if (error)
            *error = QStringLiteral("The map database is not open.");
    } else {
        ok = ps().rsMap.open(*ps().mapDb, QStringLiteral("Map"), QStringLiteral("WHERE SystemNumber = ?"),
                             {mapFileNumber()}, error);
    }
    // Maps of a system opened before must not stand in for this one's.
    if (!ok)
        ps().rsMap.close();
    return ok;
}
