#pragma once

#include "common/picker/ReportPickerWindow.h"

#include <QLabel>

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

    // Lays out the buttons and the help line under the picker, with room for a note of noteHeight twips between
    // them, and sizes the window; a window whose lines stand above its buttons gives their top.
    void placeButtons(int noteHeight, int buttonTop = 3120, ButtonOrder order = ButtonOrder::PrintDoneHelp);
};
