/*
 * Keeps one Activity row per key system that holds the eight legend texts, always addressed as the
 * row with the lowest rowid. readLegend tidies that row inside a guarded write (cutting extras,
 * making a blank one) and then reads it. saveLegend refuses when a typed field no longer holds the
 * text that was shown. Otherwise it updates only the typed fields and reads the row back.
 * legendFields fixes the column order that the SELECT, the INSERT and the value indexes all share.
 */
#include "maps/MapLegend.h"

#include "common/GuardedWrite.h"
#include "common/RowWrites.h"

#include <algorithm>

namespace {

QString fieldList()
{
    // One joined list serves the SELECT, INSERT and UPDATE, so column positions always match the
    // legendFields indexes.
    return legendFields().join(QStringLiteral(", "));
}

// The texts of the system's first legend row.
bool readFirstRow(const db::Database& keyDb, SystemNumber system, QStringList* texts, QString* error)
{
    // Cleared first so that a system without a row yields an empty list rather than stale texts.
    texts->clear();
    return keyDb.forEachRow(
        QStringLiteral("SELECT %1 FROM Activity WHERE SystemNumber = ? ORDER BY rowid LIMIT 1").arg(fieldList()),
        {system},
        [texts](const QVariantList& values) {
            for (const QVariant& value : values)
                texts->append(value.toString());
            // False ends the walk after the one row.
            return false;
        },
        error);
}

} // namespace

QStringList legendFields()
{
    return {QStringLiteral("Form"),   QStringLiteral("Value1"), QStringLiteral("Value2"), QStringLiteral("Value3"),
            QStringLiteral("Value4"), QStringLiteral("Value5"), QStringLiteral("Value6"), QStringLiteral("LoggedUser")};
}

bool readLegend(const db::Database& keyDb, SystemNumber system, QStringList* texts, QString* error)
{
    // Reading puts the system's one legend row in order first: a write like any other.
    return GuardedWrite::intoSystem(keyDb, system)
        .run(
            [&](QString* reason) {
                const std::optional<QVariant> rows = keyDb.scalar(
                    QStringLiteral("SELECT COUNT(*) FROM Activity WHERE SystemNumber = ?"), {system}, reason);
                if (!rows)
                    return false;
                // Only more than two rows are cut: with exactly two, both stay, and the lowest
                // rowid is still the one read and written.
                if (rows->toInt() > 2 &&
                    !keyDb.exec(QStringLiteral("DELETE FROM Activity WHERE SystemNumber = ? AND rowid <> "
                                               "(SELECT MIN(rowid) FROM Activity WHERE SystemNumber = ?)"),
                                {system, system}, reason))
                    return false;
                // Each blank text is a single space, and the eight placeholders match the eight
                // fields of fieldList.
                if (rows->toInt() == 0 &&
                    !keyDb.exec(QStringLiteral("INSERT INTO Activity (SystemNumber, %1) VALUES (?, ' ', ' ', ' ', ' ', "
                                               "' ', ' ', ' ', ' ')")
                                    .arg(fieldList()),
                                {system}, reason))
                    return false;
                // Read in the same write, so the texts are those of the row as just made or cut.
                return readFirstRow(keyDb, system, texts, reason);
            },
            error);
}

bool saveLegend(const db::Database& keyDb, SystemNumber system, const db::TypedFields& texts, QStringList* stored,
                QString* error)
{
    const QStringList fields = legendFields();
    // Eight slots in legendFields order; a slot not typed stays empty, and only the indexes in
    // typed are written.
    QVariantList values(fields.size());
    std::vector<int> typed;
    for (const db::TypedField& text : texts) {
        typed.push_back(int(fields.indexOf(text.field)));
        // For example, a 60-character text is stored as its first 50 characters.
        values[typed.back()] = text.typed.toString().left(kLegendTextWidth);
    }
    // Compares only the typed fields: the row's current text at that field's position against the
    // text that was shown.
    const auto isAsShown = [&](const QVariantList& now) {
        return std::all_of(texts.cbegin(), texts.cend(), [&](const db::TypedField& text) {
            return now.value(fields.indexOf(text.field)).toString() == text.shown.toString();
        });
    };
    return GuardedWrite::intoSystem(keyDb, system)
        .asShown(RowKind::Legend, system, fieldList(), isAsShown)
        .run(
            [&](QString* reason) {
                // Targets the same lowest-rowid row that readFirstRow reads, then rereads it into
                // stored within the write.
                return updateFields(keyDb, QStringLiteral("Activity"), fieldList(), values, typed,
                                    QStringLiteral("WHERE rowid = (SELECT MIN(rowid) FROM Activity WHERE "
                                                   "SystemNumber = ?)"),
                                    {system}, reason) &&
                       readFirstRow(keyDb, system, stored, reason);
            },
            error);
}
