#pragma once

#include "platform/printer/PrinterBackend.h"

#include <QPainter>
#include <QPrinter>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QPagedPaintDevice;
class QPdfWriter;
class QSaveFile;

namespace printer {

// Prints on a QPrinter: the one the caller set up, or, made without one, the printer and page set-up chosen for
// the run (PrintSetup.h), a PDF file named when each job begins where that is no printer. A PDF is written to a
// temporary file that replaces the chosen file only when the job ends, so a failed or killed job leaves no
// half-written file behind; the copies of one Print (beginRun) go into one such file, and so do the copies of a
// job that asks for several, which a printer would make itself.
class QPrinterBackend : public PrinterBackend
{
public:
    explicit QPrinterBackend(std::unique_ptr<QPrinter> printer = nullptr);
    ~QPrinterBackend() override;

    QPrinter& qprinter() { return *m_printer; }

    QSizeF printableSize() const override;
    bool beginJob(const JobStart& job) override;
    bool newPage() override;
    bool drawText(const TextRun& run) override;
    bool drawLine(const LineRun& run) override;
    bool drawPicture(const PictureRun& run) override;
    bool endJob() override;
    void abortJob() override;
    QString errorText() const override { return m_error; }
    bool cancelled() const override { return m_cancelled; }
    void beginRun(int jobs) override;
    void endRun() override;

private:
    // A new page begun, among the drawings of a job kept to draw again.
    struct PageStart
    {
    };
    using Drawing = std::variant<TextRun, LineRun, PictureRun, PageStart>;

    // The run's chosen printer and page set-up onto the QPrinter, when they changed since.
    void followChoice() const;
    bool beginPdf();
    // The pages of a PDF job drawn again for each copy after the first.
    bool drawFurtherCopies();
    void keep(const Drawing& drawing);
    bool fail(const QString& error);
    bool finishJob();
    void closeJob();

    // Before the printer: it is read from the constructor's argument before that is taken over.
    const bool m_followsChoice;
    std::unique_ptr<QPrinter> m_printer;
    mutable int m_followedGeneration = -1;
    mutable bool m_toPdf = false;
    bool m_cancelled = false;
    // Jobs of the run still to end, and whether the run's file is kept open for the next of them.
    int m_runJobsLeft = 0;
    bool m_holdingRunFile = false;
    std::unique_ptr<QSaveFile> m_pdfFile;
    std::unique_ptr<QPdfWriter> m_pdfWriter;
    QPagedPaintDevice* m_device = nullptr;
    QPainter m_painter;
    // The font the painter holds for text, since the job began.
    std::optional<PrinterFont> m_textFont;
    // A PDF job of several copies: their number and what the job drew, to be drawn again.
    int m_pdfCopies = 1;
    std::vector<Drawing> m_drawn;
    QString m_error;
};

} // namespace printer
