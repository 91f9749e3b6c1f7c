/*
 * Builds and runs a write whose checks come first inside its own transaction. The factories fix
 * the database, the system and whether the system is checked. acting, asShown, storingKeyId and
 * withMaps then collect what run must check. run attaches the map file when one is needed and no
 * transaction is open yet. Inside db::write it checks, in this order, the system, each acted row
 * and each Key ID, and only then runs the work. The refusal texts take their noun from the same
 * per-kind table that run uses to find each row.
 */
#include "common/GuardedWrite.h"

#include "common/CompanyTexts.h"
#include "common/KeyId.h"
#include "common/KeyIdLookup.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/VbText.h"

#include <optional>

namespace {

// Where the row of one RowKind is looked up, and what a refusal calls it.
struct RowPlace
{
    QString table;
    QString keyField;
    // When true, the lookup also matches SystemNumber to the write's system, put ahead of the key
    // field.
    bool perSystem;
    // When true, the table is named through kMapSchema, and acting such a row makes the write join
    // the map file.
    bool inMaps;
    QString noun;
    // Found by its name, which another installation may change: a row missing may have been renamed.
    bool byName = false;
};

// One static entry per kind, built on first use. Key, like any value the switch does not name,
// reaches the final return.
const RowPlace& placeOf(RowKind kind)
{
    static const RowPlace door{QStringLiteral("Doors"), QStringLiteral("DoorID"), true, false, QStringLiteral("door")};
    static const RowPlace keyUser{QStringLiteral("KeyUsers"), QStringLiteral("UserIDNumber"), true, false,
                                  QStringLiteral("key user")};
    static const RowPlace unit{QStringLiteral("KeyUnit"), QStringLiteral("UnitIDNumber"), true, false,
                               QStringLiteral("unit")};
    static const RowPlace map{QStringLiteral("Map"), QStringLiteral("MapID"), false, true, QStringLiteral("map")};
    static const RowPlace programUser{QStringLiteral("ProgramUsers"), QStringLiteral("ProgramUserID"), false, false,
                                      QStringLiteral("program user")};
    // byName set: goneRowText says "renamed or deleted" for a department.
    static const RowPlace department{
        QStringLiteral("Department"), QStringLiteral("Department"), true, false, QStringLiteral("department"), true};
    static const RowPlace returnEntry{QStringLiteral("ReturnKey"), QStringLiteral("rowid"), true, false,
                                      QStringLiteral("returned-key record")};
    static const RowPlace lossEntry{QStringLiteral("LostKeys"), QStringLiteral("rowid"), true, false,
                                    QStringLiteral("lost-key record")};
    static const RowPlace key{QStringLiteral("Patterns"), QStringLiteral("rowid"), true, false, QStringLiteral("key")};
    static const RowPlace company{QStringLiteral("CompanyInfo"), QStringLiteral("rowid"), false, false,
                                  QStringLiteral("company information")};
    // Not per system, so the key the window hands is itself the system number matched against
    // Activity.SystemNumber.
    static const RowPlace legend{QStringLiteral("Activity"), QStringLiteral("SystemNumber"), false, false,
                                 QStringLiteral("map legend")};
    static const RowPlace lockBrand{QStringLiteral("Manufacturer"), QStringLiteral("Name"), false, false,
                                    QStringLiteral("lock brand")};
    // Looked up in Doors by the description text, and named by name, so a missing one may have
    // been renamed.
    static const RowPlace hardwareType{
        QStringLiteral("Doors"), QStringLiteral("Text1"), false, false, QStringLiteral("hardware description"), true};
    static const RowPlace networkSetting{QStringLiteral("SystemInfo"), QStringLiteral("rowid"), false, false,
                                         QStringLiteral("network setting")};
    switch (kind) {
    case RowKind::Door:
        return door;
    case RowKind::KeyUser:
        return keyUser;
    case RowKind::Unit:
        return unit;
    case RowKind::Map:
        return map;
    case RowKind::ProgramUser:
        return programUser;
    case RowKind::Department:
        return department;
    case RowKind::ReturnEntry:
        return returnEntry;
    case RowKind::LossEntry:
        return lossEntry;
    case RowKind::Company:
        return company;
    case RowKind::Legend:
        return legend;
    case RowKind::LockBrand:
        return lockBrand;
    case RowKind::HardwareType:
        return hardwareType;
    case RowKind::NetworkSetting:
        return networkSetting;
    case RowKind::Key:
        break;
    }
    return key;
}

// The map file as the key-system connection names it while a write with maps runs.
const QString kMapSchema = QStringLiteral("maps");

} // namespace

GuardedWrite GuardedWrite::into(const ActiveSystem& system)
{
    // Same as intoSystem plus the map database. Without it, a write that needs maps is refused in
    // run.
    GuardedWrite write = intoSystem(system.keyDb, system.number);
    write.m_mapDb = system.mapDb;
    return write;
}

GuardedWrite GuardedWrite::intoSystem(const db::Database& keyDb, SystemNumber system)
{
    GuardedWrite write;
    write.m_keyDb = &keyDb;
    write.m_system = system;
    return write;
}

GuardedWrite GuardedWrite::intoProgramData(const db::Database& keyDb)
{
    GuardedWrite write;
    write.m_keyDb = &keyDb;
    // m_system stays 0 and the KeySystem row is never read.
    write.m_checksSystem = false;
    return write;
}

GuardedWrite& GuardedWrite::withMaps()
{
    m_withMaps = true;
    return *this;
}

GuardedWrite& GuardedWrite::acting(RowKind kind, const QVariant& key)
{
    // Empty columns and no unchanged callback: run only checks that the row is there.
    m_rows.push_back({kind, key, QString(), nullptr});
    // A map row's table is reached as maps.<table>, which exists only while the map file is
    // joined.
    if (placeOf(kind).inMaps)
        m_withMaps = true;
    return *this;
}

GuardedWrite& GuardedWrite::storingKeyId(const QString& keyId)
{
    m_keyIds.append(keyId);
    return *this;
}

GuardedWrite& GuardedWrite::asShown(RowKind kind, const QVariant& key, const QString& columns,
                                    const std::function<bool(const QVariantList& now)>& unchanged)
{
    // Relies on acting having just pushed this row, so back() is the row to fill in.
    acting(kind, key);
    m_rows.back().columns = columns;
    m_rows.back().unchanged = unchanged;
    return *this;
}

bool GuardedWrite::run(const db::WriteWork& work, QString* error) const
{
    // A write nested in one with maps finds the map file joined already (nothing is attached in a write).
    std::optional<db::Attached> maps;
    // maps is declared outside the write, so the attachment lasts through db::write, its commit
    // included, until run returns.
    if (m_withMaps && !m_keyDb->inTransaction()) {
        if (!m_mapDb)
            return db::refuse(error, QStringLiteral("The map database is not open."));
        maps.emplace(*m_keyDb, *m_mapDb, kMapSchema);
        if (!maps->isAttached())
            return db::refuse(error, maps->error());
    }
    // Runs inside the transaction db::write opens. The first failed check returns before work is
    // called, so nothing is written.
    const auto checkedWork = [&](QString* reason) {
        if (m_checksSystem) {
            const std::optional<bool> system =
                db::hasRow(*m_keyDb, QStringLiteral("KeySystem"), {QStringLiteral("SystemID")}, {m_system}, reason);
            // nullopt means the lookup itself failed, with reason already set; false means the
            // system row is gone.
            if (!system)
                return false;
            if (!*system)
                return db::refuse(reason, goneSystemText(), WriteRefusal::SystemGone);
        }
        for (const Acted& row : m_rows) {
            const RowPlace& place = placeOf(row.kind);
            // For a door with key 42 in system 7, fields becomes SystemNumber, DoorID and values
            // becomes 7, 42.
            QStringList fields{place.keyField};
            QVariantList values{row.key};
            if (place.perSystem) {
                fields.prepend(QStringLiteral("SystemNumber"));
                values.prepend(m_system);
            }
            // A map row is read as maps.Map.
            const QString table = place.inMaps ? kMapSchema + QLatin1Char('.') + place.table : place.table;
            if (!row.unchanged) {
                const std::optional<bool> there = db::hasRow(*m_keyDb, table, fields, values, reason);
                if (!there)
                    return false;
                if (!*there)
                    return db::refuse(reason, goneRowText(row.kind), WriteRefusal::RowGone);
                continue;
            }
            // The first row under the key, as every reader of the window found it.
            std::optional<QVariantList> now;
            // With columns "a, b" for that door this reads "SELECT a, b FROM Doors WHERE
            // SystemNumber = ? AND DoorID = ? ORDER BY rowid LIMIT 1". The join supplies every " =
            // ? AND " except the last " = ?". The callback returns false after the first row to
            // stop reading.
            if (!m_keyDb->forEachRow(
                    QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                        .arg(row.columns, table, fields.join(QStringLiteral(" = ? AND "))),
                    values,
                    [&now](const QVariantList& v) {
                        now = v;
                        return false;
                    },
                    reason))
                return false;
            // No row read means the row is gone, which is reported as gone and not as changed.
            if (!now)
                return db::refuse(reason, goneRowText(row.kind), WriteRefusal::RowGone);
            if (!row.unchanged(*now))
                return db::refuse(reason, changedRowText(row.kind), WriteRefusal::RowChanged);
        }
        // Key IDs are checked only after every row has passed.
        for (const QString& keyId : m_keyIds) {
            if (!checkKeyOfSystem(*m_keyDb, m_system, keyId, reason))
                return false;
        }
        return work(reason);
    };
    return db::write(*m_keyDb, checkedWork, error);
}

// Padding to 12 and then trimming the right cuts a longer ID to 12 characters and drops trailing
// blanks, so "AB" stays "AB".
bool checkKeyOfSystem(const db::Database& keyDb, SystemNumber system, const QString& keyId, QString* error)
{
    // A pattern without a Key ID holds blanks: a blank Key ID is never a key.
    const QString wanted = vb::rtrim(PadKeyID(keyId));
    if (isNoKeyId(wanted))
        return db::refuse(error, goneKeyIdText(wanted), WriteRefusal::KeyIdGone);
    const std::optional<bool> found =
        anyRowNamesKey(keyDb, QStringLiteral("SELECT Label FROM Patterns WHERE SystemNumber = ? AND %1"), {system},
                       QStringLiteral("Label"), wanted, error);
    if (!found)
        return false;
    // refuse is evaluated only when no key matched, thanks to the short-circuit.
    return *found || db::refuse(error, goneKeyIdText(wanted), WriteRefusal::KeyIdGone);
}

QString goneSystemText()
{
    return QStringLiteral("This Key System is no longer in the key-system database; another installation may have "
                          "deleted it. Nothing has been stored. Choose another Key System.");
}

QString goneRowText(RowKind kind)
{
    // Another window of this installation may have deleted it as well as another installation.
    const RowPlace& place = placeOf(kind);
    // A door gives "This door was deleted after…", and a department gives "This department was
    // renamed or deleted after…".
    return QStringLiteral("This %1 was %2 after it was shown here. Nothing has been stored.")
        .arg(place.noun, place.byName ? QStringLiteral("renamed or deleted") : QStringLiteral("deleted"));
}

QString changedRowText(RowKind kind)
{
    // Another window of this installation may have made the change as well as another installation.
    return QStringLiteral("This %1 was changed after it was shown here. Nothing has been stored; the %1 is now "
                          "shown as it is stored. Make your change again.")
        .arg(placeOf(kind).noun);
}

QString changedKeepingTypingText(RowKind kind)
{
    return QStringLiteral("This %1 was changed after it was shown here. Nothing has been stored. The boxes you did "
                          "not type in now show the %1 as it is stored; what you typed is still there, to be saved "
                          "over the change or left.")
        .arg(placeOf(kind).noun);
}

// Trimmed, so a padded stored ID shows without its trailing blanks.
QString goneKeyIdText(const QString& keyId)
{
    return QStringLiteral("There is no key with the Key ID %1 in this Key System: it may have been renamed or removed "
                          "since it was listed here. Nothing has been stored.")
        .arg(vb::rtrim(keyId));
}

bool answerGoneWrite(const QString& error, const std::function<void()>& refill)
{
    // Only the kinds made by db::refuse with a kind count here. Any other text is
    // WriteRefusal::Other, and it is left to the caller with nothing shown.
    const WriteRefusal refusal = refusalOf(error);
    if (refusal == WriteRefusal::Other)
        return false;
    // The busy cursor is put back first, so it does not stay over the message box.
    restoreNormalCursor();
    dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
    // Refilled first in both cases: a window that goes for the chooser then holds no changes to ask about.
    if (refill)
        refill();
    // Only a gone system leaves the system's windows. A gone or changed row, or a gone Key ID,
    // keeps the refilled window open.
    if (refusal == WriteRefusal::SystemGone)
        nav().leaveGoneSystem();
    return true;
}
