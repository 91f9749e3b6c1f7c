#pragma once

#include "support/WindowTest.h"

#include "platform/printer/RecordingBackend.h"

#include <QString>
#include <QStringList>

class FrmMain;

// A small system open in the main window, for the printouts of the charts.
class ChartTest : public WindowTest
{
protected:
    void SetUp() override;

    // Opens a system and shows the main window on it; the system's number.
    SystemNumber openAndShow(const NewKeySystem& system);
    // A 4-pin standard system "North" at "1 Main St", grand master 9630.
    static NewKeySystem smallSystem();
    // The day the tests print on, in the short-date form.
    static QString today();

    // Writes a field of the system's pattern at a place (and so what the printouts read).
    void setPattern(int page, int position, const QString& field, const QVariant& value);
    // Chooses a main-window menu item by its name, as the operator does.
    void choose(const QString& item);
    // The text of every page of a job, each page its lines.
    static QList<QStringList> pagesOf(const printer::RecordedJob& job);
    // The runs of a page whose text contains the text.
    static QList<printer::TextRun> runsWith(const printer::RecordedPage& page, const QString& text);

    SystemNumber m_system = 0;
};
