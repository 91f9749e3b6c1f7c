#include "maps/MapLegend.h"

#include "common/GuardedWrite.h"

namespace {

const char* const kFields[] = {"Form", "Value1", "Value2", "Value3", "Value4", "Value5", "Value6", "LoggedUser"};

QString fieldList()
{
    QStringList names;
    for (const char* field : kFields)
        names.append(QString::fromLatin1(field));
    return names.join(QStringLiteral(", "));
}

} // namespace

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
                if (rows->toInt() > 2 &&
                    !keyDb.exec(QStringLiteral("DELETE FROM Activity WHERE SystemNumber = ? AND rowid <> "
                                               "(SELECT MIN(rowid) FROM Activity WHERE SystemNumber = ?)"),
                                {system, system}, reason))
                    return false;
                if (rows->toInt() == 0 &&
                    !keyDb.exec(QStringLiteral("INSERT INTO Activity (SystemNumber, %1) VALUES (?, ' ', ' ', ' ', ' ', "
                                               "' ', ' ', ' ', ' ')")
                                    .arg(fieldList()),
                                {system}, reason))
                    return false;
                texts->clear();
                return keyDb.forEachRow(
                    QStringLiteral("SELECT %1 FROM Activity WHERE SystemNumber = ? ORDER BY rowid LIMIT 1")
                        .arg(fieldList()),
                    {system},
                    [texts](const QVariantList& values) {
                        for (const QVariant& value : values)
                            texts->append(value.toString());
                        return false;
                    },
                    reason);
            },
            error);
}

bool saveLegend(const db::Database& keyDb, SystemNumber system, const QStringList& texts, QString* error)
{
    QStringList assignments;
    QVariantList values;
    for (int i = 0; i < 8; ++i) {
        assignments.append(QString::fromLatin1(kFields[i]) + QStringLiteral(" = ?"));
        values.append(texts.value(i).left(kLegendTextWidth));
    }
    values.append(system);
    return GuardedWrite::intoSystem(keyDb, system)
        .run(
            [&](QString* reason) {
                return keyDb.exec(QStringLiteral("UPDATE Activity SET %1 WHERE rowid = "
                                                 "(SELECT MIN(rowid) FROM Activity WHERE SystemNumber = ?)")
                                      .arg(assignments.join(QStringLiteral(", "))),
                                  values, reason);
            },
            error);
}
