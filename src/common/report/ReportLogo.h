#pragma once

#include <QImage>

// The company logo at the top left of every printout. Each printing window holds a picture from the start (the
// default one) and replaces it with the company's logo file when it loads.
namespace report {

// The picture a printing window holds before the company logo replaces it: 187 x 119 pixels, drawn here.
QImage defaultReportLogo();

// The picture of the company logo file (companyLogoPath) when the path is longer than 6 characters and names a
// picture file that exists; otherwise the picture the window held, unchanged.
QImage LoadReportLogo(const QImage& current);

} // namespace report
