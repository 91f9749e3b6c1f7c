/*
 * Backs searches over one system's patterns, units and doors. loadSystemPatterns reads the grand
 * master and every pattern once, with cuts cut to the pin count. The find functions then scan that
 * vector in page and position order and return a pointer into it, or null. Description, unit and
 * door lookups read the database directly. A returned pointer stays valid only while the vector it
 * points into is left unchanged.
 */
#include "keyusers/FindSearches.h"

#include "common/FixedText.h"
#include "common/PatternRow.h"
#include "keyusers/KeyUnits.h"
#include "platform/db/Database.h"
#include "platform/vb/VbText.h"
#include "shell/KeySystemRow.h"

#include <QSet>

#include <algorithm>

std::optional<SystemPatterns> loadSystemPatterns(const ActiveSystem& system, QString* error)
{
    SystemPatterns loaded;
    std::optional<KeySystemRow> systemRow;
    if (!readKeySystemRow(system.keyDb, system.number, &systemRow, error))
        return std::nullopt;
    // A missing system row leaves the master cuts empty rather than failing the load.
    loaded.masterKeyCuts = systemRow ? systemRow->grandMaster.left(system.pinCount) : QString();
    const bool read = readPatternRows(
        system.keyDb, allPatternFields(), QStringLiteral("WHERE SystemNumber = ? ORDER BY PageNumber, Position, rowid"),
        {system.number},
        [&](const PatternRow& row) {
            // Cuts are cut to the system's pin count so they compare directly with typed cuts and
            // the master's.
            loaded.patterns.push_back({qint16(row.pageNumber), qint16(row.position), row.cuts.left(system.pinCount),
                                       row.label, row.department, ShownDescription(row.description), row.serial});
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return loaded;
}

const FoundPattern* findByCuts(const std::vector<FoundPattern>& patterns, const QString& typed, int pinCount)
{
    // Typed text shorter than the pin count never matches; longer text is compared by its first
    // pinCount characters only.
    if (typed.size() < pinCount)
        return nullptr;
    const QString cuts = typed.left(pinCount);
    for (const FoundPattern& p : patterns) {
        if (p.cuts == cuts)
            return &p;
    }
    return nullptr;
}

const FoundPattern* findByLabel(const std::vector<FoundPattern>& patterns, const QString& typed)
{
    // The match ignores case, blanks around the typed text and trailing blanks of the stored
    // label; an empty entry finds nothing.
    const QString keyId = typed.trimmed().toUpper();
    if (keyId.isEmpty())
        return nullptr;
    for (const FoundPattern& p : patterns) {
        if (vb::rtrim(p.label).toUpper() == keyId)
            return &p;
    }
    return nullptr;
}

const FoundPattern* findBySerial(const std::vector<FoundPattern>& patterns, const QString& typed)
{
    for (const FoundPattern& p : patterns) {
        // Serials compare as decimal text, so typed text with blanks or leading zeros does not
        // match.
        if (p.serial && QString::number(*p.serial) == typed)
            return &p;
    }
    return nullptr;
}

const FoundPattern* findByDescription(const std::vector<FoundPattern>& patterns, const QString& line)
{
    for (const FoundPattern& p : patterns) {
        // The first pattern whose shown description starts with the line wins; an empty line
        // matches the first pattern.
        if (p.description.startsWith(line))
            return &p;
    }
    return nullptr;
}

std::pair<int, int> masterPageRange(const SystemPatterns& system, const FoundPattern& master, int pinCount)
{
    // k counts the trailing chambers taken from the grand master, clamped to 0..pinCount. With 6
    // pins and position 103, k is 2: a pattern counts when its first 4 cuts followed by the grand
    // master's last 2 equal the master's cuts.
    const int k = std::clamp(master.position - 101, 0, pinCount);
    const QString tail = system.masterKeyCuts.left(pinCount).right(k);
    int lowest = 0;
    int highest = 0;
    for (const FoundPattern& p : system.patterns) {
        if (p.cuts.left(pinCount - k) + tail != master.cuts)
            continue;
        // lowest 0 means none found yet, so a result of {0, 0} means no pattern matched.
        if (lowest == 0 || p.page < lowest)
            lowest = p.page;
        highest = std::max<int>(highest, p.page);
    }
    return {lowest, highest};
}

QStringList descriptionWords(const QString& text)
{
    QStringList words;
    // The first empty piece ends the words: "a  b" gives only "a", and text with a leading blank
    // gives none.
    for (const QString& word : text.split(u' ')) {
        if (word.isEmpty())
            break;
        words << word;
    }
    return words;
}

std::optional<QStringList> readShownDescriptions(const ActiveSystem& system, QString* error)
{
    QStringList descriptions;
    // Blank descriptions are filtered out in SQL, and stored order is kept for descriptionLines.
    const bool read = readPatternRows(
        system.keyDb, {PatternField::Description},
        QStringLiteral("WHERE SystemNumber = ? AND rtrim(Description) <> '' ORDER BY PageNumber, Position, rowid"),
        {system.number},
        [&descriptions](const PatternRow& row) {
            descriptions << ShownDescription(row.description);
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return descriptions;
}

QStringList descriptionLines(const QStringList& descriptions, const QString& search)
{
    const QStringList words = descriptionWords(search);
    QStringList lines;
    QSet<QString> seen;
    for (const QString& description : descriptions) {
        // With no search words, every non-empty description that does not start with two blanks is
        // listed, duplicates included.
        if (words.isEmpty()) {
            if (!description.isEmpty() && !description.startsWith(QLatin1String("  ")))
                lines << description;
            continue;
        }
        const QString upper = description.toUpper();
        // A description matches when it holds any one word, case aside; each distinct text is
        // listed once.
        const bool matches =
            std::any_of(words.begin(), words.end(), [&upper](const QString& w) { return upper.contains(w.toUpper()); });
        if (matches && !seen.contains(description)) {
            seen.insert(description);
            lines << description;
        }
    }
    // stable_sort keeps stored order among texts that differ only in case.
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return lines;
}

std::optional<QString> highestUnitIdOfSystem(const db::Database& keyDb, SystemNumber systemNumber, QString* error)
{
    QString highest;
    const bool read = keyDb.forEachRow(
        QStringLiteral("SELECT UnitID FROM KeyUnit WHERE SystemNumber = ?"), {systemNumber},
        [&highest](const QVariantList& v) {
            const QString unit = v[0].toString();
            // The order comes from unitIdLess rather than plain string order; a system without
            // units gives an empty text.
            if (highest.isEmpty() || unitIdLess(highest, unit))
                highest = unit;
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return highest;
}

std::optional<std::vector<FoundUnit>> unitsWithId(const db::Database& keyDb, SystemNumber systemNumber,
                                                  const QString& wanted, QString* error)
{
    std::vector<FoundUnit> units;
    const bool read = keyDb.forEachRow(
        QStringLiteral("SELECT KeyID, UnitID FROM KeyUnit WHERE SystemNumber = ? ORDER BY UnitIDNumber, rowid"),
        {systemNumber},
        [&](const QVariantList& v) {
            const QString unit = v[1].toString();
            // Every unit of the system is read and compared without its marker, as unmarkedUnitId
            // gives it, so marked units are found too; an empty wanted finds nothing.
            if (!wanted.isEmpty() && unmarkedUnitId(unit) == wanted)
                units.push_back({v[0].toString(), unit});
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return units;
}

std::optional<std::vector<Door>> doorsOfMapSet(const db::Database& keyDb, qint64 mapSet, QString* error)
{
    std::vector<Door> doors;
    const bool read = readDoorRows(
        keyDb, QStringLiteral("WHERE SystemNumber = ? ORDER BY rowid"), {mapSet},
        [&doors](const Door& door) {
            doors.push_back(door);
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return doors;
}
