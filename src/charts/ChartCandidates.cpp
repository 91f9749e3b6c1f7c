/*
 * Builds the picker candidates for the two report windows by walking the pattern recordset it is
 * handed, from its first row to its end. Rows without a Key ID and the special rows whose label
 * begins with é are skipped. Each item takes the stored label as its id, and its shown line is the
 * padded label and the description. The pinning list also leaves out masters and attaches a
 * PinningEntry, built from the row's cuts, that travels in the item's data until printing.
 */
#include "charts/ChartCandidates.h"

#include "common/FixedText.h"
#include "common/KeyId.h"
#include "common/PatternRow.h"
#include "keysystem/CutsText.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbText.h"

namespace {

// Pinning lines cut the shown description to this many characters after the padded Key ID.
constexpr int kPinningDescriptionWidth = 20;

bool isSpecialRowLabel(const QString& label)
{
    // Only the first character is checked, so an empty label is never special.
    return label.startsWith(u'é');
}

} // namespace

QList<PickerItem> keyIssueCandidates(db::Recordset& rs)
{
    QList<PickerItem> items;
    // A closed set gives an empty list without touching its cursor.
    if (!rs.isOpen())
        return items;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString label = rs.text(QStringLiteral("Label"));
        if (isNoKeyId(label) || isSpecialRowLabel(label))
            continue;
        const QString line =
            vb::padRight(label, kKeyIdWidth) + ShownDescription(rs.text(QStringLiteral("Description")));
        // The label fills the id and the two other label positions, and no data is attached.
        items.append({label, line, label, label, {}});
    }
    return items;
}

QList<PickerItem> pinningCandidates(db::Recordset& rs, int pinCount)
{
    QList<PickerItem> items;
    if (!rs.isOpen())
        return items;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString label = rs.text(QStringLiteral("Label"));
        // Master keys are left out here, unlike the key issue list, which keeps them.
        if (rs.boolean(QStringLiteral("Master")) || isNoKeyId(label) || isSpecialRowLabel(label))
            continue;
        const QString description = rs.text(QStringLiteral("Description"));
        const QString cuts = patternCutsOf(rs);
        // The print entry is built while the row is current, so printing needs no seek back into
        // the set; its cuts are formatted for pinCount pins.
        const PinningEntry entry{vb::padRight(label, kKeyIdWidth) + QStringLiteral("- ") + cutsOfText(cuts, pinCount),
                                 description};
        const QString line =
            vb::padRight(label, kKeyIdWidth) + ShownDescription(description).left(kPinningDescriptionWidth);
        // The entry rides in a QVariant, which the Q_DECLARE_METATYPE in the header makes
        // possible.
        items.append({label, line, label, label, QVariant::fromValue(entry)});
    }
    return items;
}
