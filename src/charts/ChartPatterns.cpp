/*
 * Helpers that decide which pattern rows lack a Key ID and how a description shows on a chart.
 */
#include "charts/ChartPatterns.h"

#include "common/FixedText.h"
#include "common/KeyId.h"

namespace {

const QString kNoDescription(63, u'_');

} // namespace

bool isUnlabelled(const PatternRow& pattern)
{
    return isNoKeyId(pattern.label);
}

QString chartDescription(const QString& description)
{
    const QString flat = FlattenDescription(description);
    // A flattened description that is blank or begins with three spaces counts as never entered
    // and prints as the underscore line.
    if (flat.trimmed().isEmpty() || flat.startsWith(QLatin1String("   ")))
        return kNoDescription;
    return flat;
}
