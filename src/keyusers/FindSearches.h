#pragma once

#include "common/ActiveSystem.h"
#include "common/SystemNumber.h"
#include "doors/DoorRow.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace db {
class Database;
}

// The searches of the find window over the patterns of the open key system, kept in page and position
// order: by cuts, Key ID, serial number and description, and the pages a higher master's keys lie on;
// and what it reads of the system's units and doors.

struct FoundPattern
{
    qint16 page = 0;
    qint16 position = 0;
    QString cuts;        // the first N decoded cuts
    QString label;       // as stored
    QString department;  // as stored
    QString description; // flattened, trailing blanks dropped
    std::optional<int> serial;
};

// The system's patterns in page, position order, and its grand master's cuts.
struct SystemPatterns
{
    std::vector<FoundPattern> patterns;
    QString masterKeyCuts;
};
std::optional<SystemPatterns> loadSystemPatterns(const ActiveSystem& system, QString* error);
// The descriptions of the system's described patterns as a list shows them (flattened, trailing blanks dropped), in
// page and position order: what the description list is made of, read without the patterns' other fields.
std::optional<QStringList> readShownDescriptions(const ActiveSystem& system, QString* error);

// The first pattern with these cuts (fewer than N typed cuts find nothing; more are ignored).
const FoundPattern* findByCuts(const std::vector<FoundPattern>& patterns, const QString& typed, int pinCount);
// The first pattern whose Key ID is the typed one, case not counted; an empty box finds nothing.
const FoundPattern* findByLabel(const std::vector<FoundPattern>& patterns, const QString& typed);
// The first pattern whose serial, written as digits, is the typed text.
const FoundPattern* findBySerial(const std::vector<FoundPattern>& patterns, const QString& typed);
// The first pattern whose description begins with the chosen line; the empty line finds the first pattern.
const FoundPattern* findByDescription(const std::vector<FoundPattern>& patterns, const QString& line);

// The lowest and highest page of the keys under a higher master (Position 105 to 101 + N), by its own cuts.
std::pair<int, int> masterPageRange(const SystemPatterns& system, const FoundPattern& master, int pinCount);

// The words of a description search: the runs between blanks, up to the first empty one.
QStringList descriptionWords(const QString& text);
// The description list for a search text: every description without words (not empty, not beginning with
// two blanks), else each description containing a word, once.
QStringList descriptionLines(const QStringList& descriptions, const QString& search);

// The highest unit ID of the system in the order of every unit list; "" when it has none.
std::optional<QString> highestUnitIdOfSystem(const db::Database& keyDb, SystemNumber systemNumber, QString* error);

// A unit of the system: its key's Key ID as stored and its unit ID with its marker, if any.
struct FoundUnit
{
    QString keyId;
    QString unitId;
};
// The units of the system whose unit ID, marker aside, is the wanted one, in unit-number order; an empty
// wanted ID finds none.
std::optional<std::vector<FoundUnit>> unitsWithId(const db::Database& keyDb, SystemNumber systemNumber,
                                                  const QString& wanted, QString* error);

// The doors stored under the number (the map-file number of a system), in stored order.
std::optional<std::vector<Door>> doorsOfMapSet(const db::Database& keyDb, qint64 mapSet, QString* error);
