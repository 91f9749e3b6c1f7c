#pragma once

#include <QImage>
#include <QString>

// Reads a PDF file back as a reader of it would see it, through the poppler tools (poppler-utils).
namespace pdf {

// The number of pages, or -1 when the file cannot be read.
int pageCount(const QString& path);
// The page size in points, as "width x height".
QString pageSize(const QString& path);
// The text of every page.
QString text(const QString& path);
// The first page drawn at `dpi` dots an inch; null when it cannot be.
QImage firstPage(const QString& path, int dpi);

} // namespace pdf
