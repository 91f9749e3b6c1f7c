/*
 * Draws the Page View's cell icons and zoom icons with QPainter and caches each one in a
 * function-local static array the first time it is asked for. A CellIcon's index encodes its
 * picture: the index modulo five picks the relation colour, the parity of the index divided by
 * five says whether the key has an ID, and indexes from ten up add the not-recommended line. Sizes
 * are given in twips and turned into pixels, and only the large zoom draws keys antialiased.
 */
#include "mainwindow/CellIcons.h"

#include "platform/forms/Twips.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kZoomCount = 2;
constexpr int kRelationCount = 5;

// The colour of each relation: grey unselected, red selected, green sub key, amber pre-master, violet
// sub-master.
QColor relationColour(int relation)
{
    // Indexed by relation; at() throws for a relation outside 0 to 4.
    static const std::array<QColor, kRelationCount> colours{
        QColor(200, 200, 200), QColor(224, 32, 32), QColor(40, 168, 64), QColor(240, 176, 0), QColor(160, 64, 200)};
    return colours.at(relation);
}

QSize pixels(QSize twips)
{
    return {forms::px(twips.width()), forms::px(twips.height())};
}

// A key seen from the side: a round bow at the left, a blade with two bits to the right. Keys with an ID
// carry a dark band on the bow; not-recommended keys a blue line along the blade.
QPixmap drawKey(CellIcon icon, int zoom)
{
    const QSize size = pixels(cellIconTwips(icon, zoom));
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Only the large view is antialiased; the normal one keeps hard pixel edges.
    painter.setRenderHint(QPainter::Antialiasing, zoom == 1);

    // The area is inset by half a pixel so that a one-pixel outline falls on pixel centres.
    const QRectF area(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    // The blank key is only a grey rectangle, with no outline, relation colour, ID band or line.
    if (icon == CellIcon::BlankKey) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(212, 208, 200));
        painter.drawRect(area);
        return picture;
    }

    const int index = int(icon);
    const int relation = index % kRelationCount;
    const bool withId = (index / kRelationCount) % 2 == 1;
    const bool notRecommended = index >= 2 * kRelationCount;

    // The bow is a circle as wide as the picture is tall; the blade spans the middle 40% of the
    // height, from the bow's centre to the right edge.
    const qreal bow = area.height();
    const QRectF bowRect(area.left(), area.top(), bow, bow);
    const qreal bladeTop = area.top() + area.height() * 0.3;
    const qreal bladeHeight = area.height() * 0.4;
    QPainterPath key;
    key.addEllipse(bowRect);
    key.addRect(QRectF(bowRect.center().x(), bladeTop, area.right() - bowRect.center().x(), bladeHeight));
    // Each bit is an eighth of the width, but at least one pixel; e.g. an area 30 pixels wide
    // gives 3.75-pixel bits, the first starting 11.25 from the right edge and reaching the bottom,
    // the second starting 3.75 from it and 60% as deep.
    const qreal bitWidth = qMax<qreal>(1.0, area.width() / 8.0);
    key.addRect(
        QRectF(area.right() - 3 * bitWidth, bladeTop + bladeHeight, bitWidth, area.bottom() - bladeTop - bladeHeight));
    key.addRect(QRectF(area.right() - bitWidth, bladeTop + bladeHeight, bitWidth,
                       (area.bottom() - bladeTop - bladeHeight) * 0.6));
    // Winding fill and simplified() merge the overlapping bow, blade and bits into one outline, so
    // the pen draws no seams inside the key.
    key.setFillRule(Qt::WindingFill);

    // A width of 0 is Qt's cosmetic one-pixel pen, used at the normal size.
    painter.setPen(QPen(QColor(64, 64, 64), zoom == 1 ? 1.0 : 0.0));
    painter.setBrush(relationColour(relation));
    painter.drawPath(key.simplified());

    if (withId) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(32, 32, 32));
        // The ID band is the bow shrunk by a quarter of its size on each side, a dark disc half
        // the bow's diameter.
        painter.drawEllipse(bowRect.adjusted(bow * 0.25, bow * 0.25, -bow * 0.25, -bow * 0.25));
    }
    if (notRecommended) {
        painter.setPen(QPen(QColor(0, 0, 255), zoom == 1 ? 2.0 : 1.0));
        const qreal y = bladeTop + bladeHeight / 2.0;
        painter.drawLine(QPointF(bowRect.center().x(), y), QPointF(area.right(), y));
    }
    return picture;
}

// A magnifying glass with a plus (to the large view) or a minus (back to normal).
QPixmap drawZoomIcon(int index)
{
    // Both zoom icons have the same 260 by 300 twip size.
    const QSize size = pixels(QSize(260, 300));
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal lens = size.width() * 0.7;
    const QRectF glass(1.0, 1.0, lens, lens);
    painter.setPen(QPen(QColor(48, 48, 48), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(QColor(220, 236, 255));
    painter.drawEllipse(glass);
    painter.drawLine(QPointF(glass.right() - 2.0, glass.bottom() - 2.0),
                     QPointF(size.width() - 1.0, size.height() - 1.0));
    const QPointF centre = glass.center();
    const qreal arm = lens * 0.25;
    painter.setPen(QPen(QColor(48, 48, 48), 1.5));
    painter.drawLine(QPointF(centre.x() - arm, centre.y()), QPointF(centre.x() + arm, centre.y()));
    // Index 0 adds the vertical arm that makes a plus; any other index leaves a minus.
    if (index == 0) {
        painter.drawLine(QPointF(centre.x(), centre.y() - arm), QPointF(centre.x(), centre.y() + arm));
    }
    return picture;
}

} // namespace

QSize cellIconTwips(CellIcon icon, int zoom)
{
    // The blank key has one size at both zooms; every other icon is 225 by 105 twips at the normal
    // size.
    if (icon == CellIcon::BlankKey) {
        return {165, 60};
    }
    if (zoom == 0) {
        return {225, 105};
    }
    // At the large size the plain inactive, sub and pre keys are 435 wide, their not-recommended
    // forms and the not-recommended sub-master are 450 by 195, and all other icons are 450 by 210.
    switch (icon) {
    case CellIcon::InactiveKey:
    case CellIcon::SubKey:
    case CellIcon::PreKey:
        return {435, 195};
    case CellIcon::NRInactiveKey:
    case CellIcon::NRSubKey:
    case CellIcon::NRPreKey:
    case CellIcon::NRSubMaster:
        return {450, 195};
    default:
        return {450, 210};
    }
}

const QPixmap& cellIconPixmap(CellIcon icon, int zoom)
{
    static std::array<std::array<QPixmap, kCellIconCount>, kZoomCount> pictures;
    // Any zoom other than 1 uses the normal set, so the cache is only ever indexed 0 or 1.
    const int set = zoom == 1 ? 1 : 0;
    QPixmap& picture = pictures[set][int(icon)];
    // A null pixmap marks a slot not yet drawn; later calls return the same stored pixmap, so the
    // reference stays valid.
    if (picture.isNull()) {
        picture = drawKey(icon, set);
    }
    return picture;
}

const QPixmap& zoomIconPixmap(int index)
{
    static std::array<QPixmap, kZoomCount> pictures;
    // Any index other than 1 gives the plus icon.
    const int which = index == 1 ? 1 : 0;
    if (pictures[which].isNull()) {
        pictures[which] = drawZoomIcon(which);
    }
    return pictures[which];
}
