#pragma once

#include "common/ActiveSystem.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace db {
class Database;
class Recordset;
} // namespace db

// Storing one key's details: every `Patterns` row of the key's cuts, its register row and a new
// department, as one piece of work. No window in here.

// What is stored, each detail as it is handed: a detail not typed comes as the row gave it, however wide.
struct KeyDetails
{
    QString keyId;         // upper case, no trailing blanks; empty or a leading blank: removed
    QString previousKeyId; // the ID when the key was selected, right-trimmed
    QString keyway;
    QString department; // stored upper case
    QString description;
    QString cuts; // the key's cut digits (as many as the system has pins) and its not-recommended marker
    int position = 0;
    int page = 0;
    QString today; // the day's date text
    // The key's Patterns row as the page showed it (0: none), with its label, keyway, department and
    // description as read: a save over another installation's change to them is refused.
    qint64 shownRowid = 0;
    QStringList shown;
};

// The form in which a key's save compares the row's details with the row as shown, as the editor's boxes
// normalise them: trailing blanks do not count, a removed Key ID is the empty text, and letter case does not count in
// a Key ID, keyway or department (an older file may hold one in lower case; the window shows and stores it upper
// case). Nothing is cut: a change past a box's width is a change.
QStringList comparedKeyDetails(const QString& label, const QString& keyWay, const QString& department,
                               const QString& description);

// The Key ID the key's pattern row (by its rowid) holds now, trailing blanks dropped; empty when the row is gone,
// nothing when it cannot be read. What a question about the key shown judges from.
std::optional<QString> storedKeyId(const db::Database& keyDb, qint64 rowid, QString* error = nullptr);

enum class KeyStoreResult
{
    Stored,
    Refused,       // another cut pattern holds the Key ID; nothing written
    UnitsIssued,   // the Key ID is changed or removed while units of the old one are issued; nothing written
    DoorsAssigned, // the Key ID is changed or removed while doors are keyed to the old one; nothing written
    SystemGone,    // no pattern row of the key is left: the system was deleted elsewhere; nothing written
    Changed,       // another installation changed the key's details after the page was read; nothing written
    Failed,        // the database failed; nothing written
};

// The key whose pattern rows carry a Key ID that was refused for another key: where the operator finds it.
struct KeyIdHolder
{
    QString cuts; // its cut digits
    int page = 0; // the first page it stands on
};

// The refusal of a Key ID another key holds, naming that key: by its cuts where the operator may read cuts,
// by its page alone otherwise.
QString unavailableKeyIdText(const std::optional<KeyIdHolder>& holder, bool showCuts);

// In one guarded write on the key-system database, so that another installation sharing the file can
// neither come between the check and the writing nor see half of it: the system still there, every
// pattern row of the key's cuts (none found: the system is gone), the pattern row shown unchanged since the
// page read it, a changed or removed Key ID no unit or door uses, the Key ID checked against the register
// as the database holds it then, the register (renamed, added or updated; forgotten when the ID is
// removed), and a department not yet listed (a department of one character is refused). The department is
// stored upper case, as every department is. Once stored, rsAllKeys is opened afresh on the system's register as the
// save left it. On any refusal or failure nothing stays written. A Key ID refused for another key names that key in
// holder, when the key's patterns show it.
KeyStoreResult storeKeyDetails(const ActiveSystem& system, db::Recordset& rsAllKeys, const KeyDetails& key,
                               QString* error = nullptr, std::optional<KeyIdHolder>* holder = nullptr);
