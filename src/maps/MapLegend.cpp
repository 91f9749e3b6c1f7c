#include "maps/MapLegend.h"

#include "common/GuardedWrite.h"

namespace {

QString fieldList()
{
    return legendFields().join(QStringLiteral(", "));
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
    const QStringList fields = legendFields();
    QStringList assignments;
    QVariantList values;
    for (int i = 0; i < fields.size(); ++i) {
        assignments.append(fields[i] + QStringLiteral(" = ?"));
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
