#include "charts/ChartPatterns.h"

#include "common/FixedText.h"
#include "common/KeyId.h"
#include "common/SystemRecordsets.h"
#include "common/TextScrambler.h"
#include "platform/db/ReadPulse.h"

namespace {

const QString kNoDescription(63, u'_');

} // namespace

std::optional<std::vector<ChartPattern>> readChartPatterns(const ActiveSystem& system, QString* error)
{
    db::Recordset rs;
    if (!openRecordset(rs, system.keyDb, patternsInSerialThenTableOrder(system.number), nullptr, error))
        return std::nullopt;
    std::vector<ChartPattern> patterns;
    patterns.reserve(rs.recordCount());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ChartPattern pattern;
        pattern.page = int(rs.integer(QStringLiteral("PageNumber")));
        pattern.position = int(rs.integer(QStringLiteral("Position")));
        pattern.master = rs.boolean(QStringLiteral("Master"));
        pattern.cuts = rs.text(QStringLiteral("Cuts"));
        DecodeText(pattern.cuts);
        pattern.label = rs.text(QStringLiteral("Label"));
        pattern.serial = int(rs.integer(QStringLiteral("Serial")));
        pattern.keyWay = rs.text(QStringLiteral("KeyWay"));
        pattern.description = rs.text(QStringLiteral("Description"));
        pattern.department = rs.text(QStringLiteral("Department"));
        if (!rs.lastError().isEmpty()) {
            if (error)
                *error = rs.lastError();
            return std::nullopt;
        }
        if (!db::ReadPulse::beat(error))
            return std::nullopt;
        patterns.push_back(std::move(pattern));
    }
    return patterns;
}

bool isUnlabelled(const ChartPattern& pattern)
{
    return isNoKeyId(pattern.label);
}

QString chartDescription(const QString& description)
{
    const QString flat = FlattenDescription(description);
    if (flat.trimmed().isEmpty() || flat.startsWith(QLatin1String("   ")))
        return kNoDescription;
    return flat;
}
