/*
 * Provides the picture painted at a printout's top-left corner and the size it may take there.
 * LoadReportLogo reads the company's logo file, or falls back on a key picture drawn in code.
 * logoSizeInBox then shrinks any such picture, never enlarging it, so that it stays left of and
 * above the texts already inked on the page.
 */
#include "common/report/ReportLogo.h"

#include "common/CompanyTexts.h"
#include "common/ProgramState.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <vector>

namespace report {

QImage defaultReportLogo()
{
    QImage image(kDefaultReportLogoSize, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0, 51, 102);
    painter.setPen(QPen(ink, 3));
    painter.drawRoundedRect(QRectF(2, 2, 183, 115), 10, 10);

    // A key lying across the frame: a round bow with a hole, the blade with its cuts.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    QPainterPath key;
    key.addEllipse(QPointF(48, 60), 28, 28);
    key.addRect(QRectF(72, 52, 90, 16));
    const int cuts[] = {6, 11, 4, 9, 7};
    for (int i = 0; i < 5; ++i)
        key.addRect(QRectF(92 + i * 14, 68, 10, cuts[i]));
    painter.drawPath(key);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(40, 60), 10, 10);
    return image;
}

QImage LoadReportLogo()
{
    const QString path = companyLogoPath();
    // A path of six characters or fewer counts as no logo, as does a path naming no existing file;
    // an existing file that QImage cannot read also gives the drawn picture.
    if (path.size() <= 6 || !QFileInfo::exists(path))
        return defaultReportLogo();
    const QImage logo(path);
    return logo.isNull() ? defaultReportLogo() : logo;
}

QSizeF logoSizeInBox(QSizeF ownSize, std::span<const QRectF> inked, QSizeF page, double bottom)
{
    if (ownSize.isEmpty())
        return {};
    bottom = std::min(bottom, page.height());
    std::vector<QRectF> above;
    for (const QRectF& box : inked) {
        if (box.top() < bottom)
            above.push_back(box);
    }
    std::sort(above.begin(), above.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    // firstLineEnd is the earliest foot among the texts above bottom. Texts that begin before it
    // give no candidate height, so the logo never ends above the heading's first line.
    double firstLineEnd = bottom;
    for (const QRectF& box : above)
        firstLineEnd = std::min(firstLineEnd, box.bottom());

    // The box is the room left of every text above its foot; its foot is where a line begins, or the bottom.
    double right = page.width();
    double scale = 0;
    // Each candidate is capped at the picture's own size, and the largest candidate wins. E.g. a
    // 187 x 119 picture, a heading text starting at x 200 and bottom 100 give min(1, 200/187,
    // 100/119) = 0.84, about 157 x 100. Where nothing fits, scale stays 0 and the size is empty.
    const auto fit = [&](double foot) {
        scale = std::max(scale, std::min({1.0, right / ownSize.width(), foot / ownSize.height()}));
    };
    for (const QRectF& box : above) {
        if (box.top() >= firstLineEnd)
            fit(box.top());
        right = std::min(right, box.left());
    }
    fit(bottom);
    return ownSize * scale;
}

} // namespace report
