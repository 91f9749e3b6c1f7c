#pragma once

#include "platform/printer/PrinterBackend.h"

#include <QPainter>
#include <QPrinter>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QSaveFile;

namespace printer {

// Prints on a QPrinter as the caller set it up (the print dialog chooses the printer, the copies, or a PDF file).
// A PDF is written to a temporary file that replaces the chosen file only when the job ends, so a failed or
// killed job leaves no half-written file behind.
class QPrinterBackend : public PrinterBackend
{
public:
    // Without a printer: the system's default printer.
    explicit QPrinterBackend(std::unique_ptr<QPrinter> printer = nullptr);
    ~QPrinterBackend() override;

    QPrinter& qprinter() { return *m_printer; }

    QSizeF printableSize() const override;
    bool beginJob(int copies) override;
    bool newPage() override;
    bool drawText(const TextRun& run) override;
    bool drawLine(const LineRun& run) override;
    bool drawPicture(const PictureRun& run) override;
    bool endJob() override;
    void abortJob() override;
    QString errorText() const override { return m_error; }

private:
    bool beginPdf();
    bool fail(const QString& error);
    void closeJob();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QSaveFile> m_pdfFile;
    std::unique_ptr<QPdfWriter> m_pdfWriter;
    QPagedPaintDevice* m_device = nullptr;
    QPainter m_painter;
    QString m_error;
};

} // namespace printer
