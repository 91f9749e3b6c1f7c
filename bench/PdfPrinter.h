#pragma once

#include "platform/printer/Printer.h"
#include "platform/printer/QPrinterBackend.h"

#include <QPrinter>

#include <memory>

// The program's printer writing each job to a PDF file, as the print dialog sets it up, for the life of the
// object.
class PdfPrinter
{
public:
    explicit PdfPrinter(const QString& path)
    {
        auto qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        qprinter->setOutputFormat(QPrinter::PdfFormat);
        qprinter->setOutputFileName(path);
        m_previous = printer::thePrinter().setBackend(std::make_unique<printer::QPrinterBackend>(std::move(qprinter)));
    }
    ~PdfPrinter() { printer::thePrinter().setBackend(std::move(m_previous)); }

private:
    std::unique_ptr<printer::PrinterBackend> m_previous;
};
