#pragma once

#include "platform/printer/Printer.h"
#include "platform/printer/RecordingBackend.h"

#include <QStringList>

#include <memory>

// Puts a recorder behind the program's printer for the life of a test and gives back the backend that was in
// use afterwards. The printer's font settings are left as the run has them, as the program would find them.
class RecordingPrinter
{
public:
    explicit RecordingPrinter(QSizeF printableSize = printer::RecordingBackend::kLetterPrintable);
    ~RecordingPrinter();
    RecordingPrinter(const RecordingPrinter&) = delete;
    RecordingPrinter& operator=(const RecordingPrinter&) = delete;

    printer::RecordingBackend& recorder() { return *m_recorder; }
    const QList<printer::RecordedJob>& jobs() const { return m_recorder->jobs(); }
    const QList<printer::RecordedJob>& endedJobs() const { return m_recorder->endedJobs(); }

private:
    printer::RecordingBackend* m_recorder;
    std::unique_ptr<printer::PrinterBackend> m_previous;
};

// What of the jobs' pages ends past the right edge of a printable area so wide, one entry per text, line or
// picture ("page 3: text ..."); empty when everything is on the paper.
QStringList pastTheRightEdge(const QList<printer::RecordedJob>& jobs, double printableWidth);

// A picture of this size in one colour, such as a company logo file holds.
QImage plainPicture(QSize size);

// Company logos far wider, far taller and far larger than the default picture, which a heading must fit in its box.
struct OddLogo
{
    const char* name;
    QSize size;
};
inline constexpr OddLogo kOddLogos[] = {{"wide", {800, 60}}, {"tall", {60, 800}}, {"huge", {3000, 2000}}};

// The jobs that show no picture, or a picture other than one of this size, one entry (the job's name) each.
QStringList jobsNotShowingOnly(const QList<printer::RecordedJob>& jobs, QSize logo);

// What of the jobs' logos (the pictures at the top-left corner of their pages) covers a text of its page, reaches
// past the printable area or is out of its picture's proportions, one entry per fault ("page 2: the logo covers
// ..."); empty when every logo stays in the box its page leaves it. A text covers the line it stands on, from its
// first character that is not a blank to the end of its last.
QStringList logosOutOfTheirBox(const QList<printer::RecordedJob>& jobs, QSizeF printableSize);
