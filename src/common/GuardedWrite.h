#pragma once

#include "common/ActiveSystem.h"
#include "common/SystemNumber.h"
#include "platform/db/Refusal.h"
#include "platform/db/WritePath.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

// The write path of the key-system database as windows of a key system use it. Other installations
// share the file: one may delete the open system, or the door, key user, unit, map, program user or
// department a window still shows. A write therefore checks, inside its write transaction and before it
// writes anything, that what it acts on is still there, and refuses with words the window can answer
// (see answerGoneWrite): a gone system sends the operator back to the chooser, a gone row refills the
// window's lists. One check per transaction, never per row written.
//
//     GuardedWrite::into(system).acting(RowKind::Door, doorId).run([&](QString* error) { ... }, error);

// The rows a window acts on, each known by the key its window holds.
enum class RowKind
{
    Door,        // Doors.DoorID of the open system
    KeyUser,     // KeyUsers.UserIDNumber (the visible ID) of the open system
    Unit,        // KeyUnit.UnitIDNumber of the open system
    Map,         // Map.MapID of the map database
    ProgramUser, // ProgramUsers.ProgramUserID
    Department,  // Department.Department of the open system, as stored
    ReturnEntry, // a ReturnKey row of the open system, by its rowid
    LossEntry,   // a LostKeys row of the open system, by its rowid
    Key,         // the Patterns row of the open system a page cell shows, by its rowid
    Company,     // the CompanyInfo row every system shares, by its rowid
    Legend,      // the first Activity row of a system, its map legend, by the system's number
    // A Manufacturer row every system shares, by its brand name; a name is matched letter case aside, which the
    // pin sizes store does itself: a refusal's words only.
    LockBrand,
    // A hardware description, the Text1 of every door that has it, which its rename looks for itself: a refusal's
    // words only.
    HardwareType,
    // A setting of this computer's settings database (SystemInfo), which the network settings store compares itself:
    // a refusal's words only.
    NetworkSetting,
};

class GuardedWrite
{
public:
    // A write into the system handed, on its databases: refused when the system is no longer there.
    static GuardedWrite into(const ActiveSystem& system);
    // A write into the system of that number on the key-system database handed, which has no map database
    // to join: refused when the system is no longer there.
    static GuardedWrite intoSystem(const db::Database& keyDb, SystemNumber system);
    // A write of the rows every system shares (program users, company data) on the key-system database
    // handed: no system is checked.
    static GuardedWrite intoProgramData(const db::Database& keyDb);

    // The map database is written too: for the write its file joins the key-system database's connection,
    // so that one commit covers both files and a failure anywhere, the commit included, leaves both as they
    // were. The work reaches the map file's tables through the key-system database by their own names
    // (that database has none of the same names). A map row acted on brings the map database in by itself.
    GuardedWrite& withMaps();
    // A row the write acts on: the write is refused when it is gone.
    GuardedWrite& acting(RowKind kind, const QVariant& key);
    // A row the window shows and the operator edited: the write is refused when it is gone, or when another
    // installation changed it after the window read it, so that a save never silently overwrites another's.
    // The row's columns (its row type's column list) are read inside the write and handed to unchanged, which
    // compares them with the row as shown:
    //     write.asShown(RowKind::Door, shown.doorId, doorColumns(),
    //                   [&](const QVariantList& now) { return sameEdits(doorOf(now), shown); });
    GuardedWrite& asShown(RowKind kind, const QVariant& key, const QString& columns,
                          const std::function<bool(const QVariantList& now)>& unchanged);
    // A Key ID the write stores, chosen from the system's keys as a window listed them: the write is refused
    // when no key of the system carries it any more (renamed or removed since, here or elsewhere), so that no
    // row names a key there is not.
    GuardedWrite& storingKeyId(const QString& keyId);

    // Begins the write on the key-system database (with the map database joined), makes the checks, runs
    // the work and commits; false with the reason (a refusal below, a map file that cannot be taken, or a
    // database failure in the program's words) when nothing was stored. The work writes on the databases the
    // write was handed, so that it runs inside the transaction this begins.
    bool run(const db::WriteWork& work, QString* error = nullptr) const;

private:
    // Made only by the factories above, so that every write knows its database.
    GuardedWrite() = default;

    struct Acted
    {
        RowKind kind;
        QVariant key;
        // Empty for a row only to be there.
        QString columns;
        std::function<bool(const QVariantList&)> unchanged;
    };
    SystemNumber m_system = 0;
    const db::Database* m_keyDb = nullptr;
    // Absent when the write was handed no map database.
    const db::Database* m_mapDb = nullptr;
    bool m_checksSystem = true;
    bool m_withMaps = false;
    std::vector<Acted> m_rows;
    QStringList m_keyIds;
};

// Inside a write on the key-system database: whether a key of the system carries the Key ID (as namesKeyId matches
// it); false with goneKeyIdText when none does, or with the database's text when the keys cannot
// be read. For a store that learns the Key ID it writes only inside its work.
bool checkKeyOfSystem(const db::Database& keyDb, SystemNumber system, const QString& keyId, QString* error);

// The refusals of a guarded write.
QString goneSystemText();
QString goneRowText(RowKind kind);
QString changedRowText(RowKind kind);
// What a window says of that refusal when it keeps what was typed over the row as it is stored now: the boxes not
// typed in show the stored values, and the next save stores the typing over them.
QString changedKeepingTypingText(RowKind kind);
QString goneKeyIdText(const QString& keyId);

// A refusal of the write path, told apart by its kind (db::refuse with a kind): the refusals above are made so.
using WriteRefusal = db::Refusal;
using db::refusalOf;

// How a window answers a write that stored nothing because its system, row or Key ID is gone, or its row was
// changed elsewhere: the refusal is shown and refill called, so the window shows what there is now (the
// changed row as it now is, for the operator to make the edit again; the keys there are) and holds nothing
// unsaved; a gone system then closes the system's windows and brings back the chooser, as the key save does.
// False for any other failure, which the window reports its own way.
bool answerGoneWrite(const QString& error, const std::function<void()>& refill);
