#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include <span>

// The company logo at the top left of every printout: the company's logo file, or a default picture where the company
// data names none.
namespace report {

// The picture printed where the company data names no logo, drawn here.
inline constexpr QSize kDefaultReportLogoSize{187, 119};
QImage defaultReportLogo();

// The picture of the company logo file (companyLogoPath) when the path is longer than 6 characters and names a
// picture file that exists; otherwise the default picture. What a window took before plays no part: a logo cleared
// in the company data, here or by another installation, prints the default picture, as after a fresh start.
QImage LoadReportLogo();

// The size at which a logo of this own size is painted at the top-left corner of a page whose printable area is
// so large: its own, or smaller in its own proportions, so that it covers none of the texts on the page (their
// inked boxes, see Printer::inkedTextBoxes) and ends above `bottom`. It stands beside the heading, reaching at
// least to the end of its first line, never across the blank lines above it alone; empty where no room is left.
QSizeF logoSizeInBox(QSizeF ownSize, std::span<const QRectF> inked, QSizeF page, double bottom);

} // namespace report
