/*
 * Stores the page layout under three settings keys and reads it back: the paper as its standard
 * key or as width x height in points, the orientation as a word, and the margins in points as four
 * numbers. Reading rebuilds a QPageLayout and gives an invalid one when the paper is not
 * recognised.
 */
#include "platform/printer/SavedPageSetup.h"

#include "platform/settings/SettingsFile.h"

#include <QRegularExpression>
#include <QSettings>
#include <QSizeF>

namespace printer {

namespace {

const QString kPaper = QStringLiteral("Printer/paper");
const QString kOrientation = QStringLiteral("Printer/orientation");
const QString kMargins = QStringLiteral("Printer/margins");

// A paper of its own size is kept as its width and height in points, any other by its usual name.
QString paperText(const QPageSize& size)
{
    // A standard size is stored by its key; only a custom size needs its numbers.
    if (size.id() != QPageSize::Custom)
        return size.key();
    const QSizeF points = size.size(QPageSize::Point);
    // A 600 by 800 point paper is stored as "600x800", as arg writes a whole number without
    // decimals.
    return QStringLiteral("%1x%2").arg(points.width()).arg(points.height());
}

QPageSize paperOf(const QString& text)
{
    // The text is tried against every standard key, ignoring case, before the custom form.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
        if (size.key().compare(text, Qt::CaseInsensitive) == 0)
            return size;
    }
    // Only two plain decimal numbers joined by a lower-case x are accepted; anything else gives a
    // default QPageSize, which is invalid.
    static const QRegularExpression custom(QStringLiteral("^(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)$"));
    const QRegularExpressionMatch match = custom.match(text);
    if (!match.hasMatch())
        return {};
    return QPageSize(QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()), QPageSize::Point);
}

} // namespace

QPageLayout savedPageLayout()
{
    const QSettings store = settingsfile::open();
    const QPageSize paper = paperOf(store.value(kPaper).toString().trimmed());
    if (!paper.isValid())
        return {};
    // Any other text, a missing key included, means portrait.
    const QPageLayout::Orientation orientation =
        store.value(kOrientation).toString().trimmed().compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0
            ? QPageLayout::Landscape
            : QPageLayout::Portrait;
    QMarginsF margins;
    const QStringList sides = store.value(kMargins).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Margins are taken only when exactly four numbers are stored, in the left, top, right, bottom
    // order savePageLayout writes; otherwise they stay zero.
    if (sides.size() == 4)
        margins = QMarginsF(sides[0].toDouble(), sides[1].toDouble(), sides[2].toDouble(), sides[3].toDouble());
    // Built with zero margins, so the constructor always takes the paper.
    QPageLayout layout(paper, orientation, QMarginsF(), QPageLayout::Point);
    // Margins a paper cannot take are left off rather than losing the paper.
    layout.setMargins(margins);
    return layout;
}

void savePageLayout(const QPageLayout& layout)
{
    // An invalid layout is not written, so the previous set-up stays.
    if (!layout.isValid())
        return;
    QSettings store = settingsfile::open();
    store.setValue(kPaper, paperText(layout.pageSize()));
    store.setValue(kOrientation, layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                                : QStringLiteral("portrait"));
    // Read in points, the unit savedPageLayout reads them back in.
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    store.setValue(kMargins, QStringLiteral("%1 %2 %3 %4")
                                 .arg(margins.left())
                                 .arg(margins.top())
                                 .arg(margins.right())
                                 .arg(margins.bottom()));
}

} // namespace printer
