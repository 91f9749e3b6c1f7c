#pragma once

#include "common/ActiveSystem.h"
#include "common/picker/ReportPickerWindow.h"
#include "common/report/PrintProgress.h"
#include "platform/cursor/BusyCursor.h"

#include <QLabel>

#include <optional>

// A list-report window: the report picker with its buttons under the lists, by default Print, Done and Help,
// and the help line under them.
class ListReportForm : public ReportPickerWindow
{
    Q_OBJECT

public:
    ListReportForm(const QString& name, const QString& caption);

    QLabel* HelpInfo;

protected:
    // The open system's departments, each named as stored, as candidates.
    QList<PickerItem> departmentCandidates();

    // Rows of the open system for the window's lists; nothing, the reason shown, when they cannot be read.
    template <class Rows> std::optional<Rows> readShown(std::optional<Rows> (*read)(const ActiveSystem&, QString*))
    {
        QString error;
        const std::optional<ActiveSystem> system = activeSystem(&error);
        std::optional<Rows> rows = system ? read(*system, &error) : std::nullopt;
        if (!rows)
            showReadError(error);
        return rows;
    }

    // Print: reads what the printout prints from the open system under a progress titled progressText, whose
    // Cancel stops the read, and hands it to print with the progress for the job's steps. A read that fails is
    // reported and nothing printed; a cancelled one ends quietly.
    template <class Source, class Print>
    void readThenPrint(const QString& progressText, std::optional<Source> (*read)(const ActiveSystem&, QString*),
                       Print print)
    {
        BusyCursor busy;
        PrintProgress progress(progressText);
        QString error;
        const std::optional<Source> source = progress.whileReading([&error, read]() -> std::optional<Source> {
            const std::optional<ActiveSystem> system = activeSystem(&error);
            return system ? read(*system, &error) : std::nullopt;
        });
        if (progress.wasCancelled())
            return;
        if (!source) {
            progress.close();
            showReadError(error);
            return;
        }
        print(*source, progress);
    }

    // Lays out the buttons and the help line under the picker, with room for a note of noteHeight twips between
    // them, and sizes the window; a window whose lines stand above its buttons gives their top.
    void placeButtons(int noteHeight, int buttonTop = 3120, ButtonOrder order = ButtonOrder::PrintDoneHelp);
};
