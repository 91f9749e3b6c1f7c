#include "support/RecordingPrinter.h"

RecordingPrinter::RecordingPrinter(QSizeF printableSize)
{
    auto recorder = std::make_unique<printer::RecordingBackend>(printableSize);
    m_recorder = recorder.get();
    m_previous = printer::thePrinter().setBackend(std::move(recorder));
}

RecordingPrinter::~RecordingPrinter()
{
    printer::thePrinter().setBackend(std::move(m_previous));
}
