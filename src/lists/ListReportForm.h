#pragma once

#include "common/Idle.h"
#include "common/picker/TwoListPicker.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>

// A list-report window: the two-list picker, Print, Done and Help under it, and the hidden report logo. The
// picker lists candidates only while the program user may run reports, so Print stays disabled without
// that permission. Done and closing the window return to the main window.
class ListReportForm : public ActivityForm
{
    Q_OBJECT

public:
    ListReportForm(const QString& name, const QString& caption);

    TwoListPicker* picker;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
    QLabel* HelpInfo;
    // The logo painted at the top left of each page (picKT).
    QImage picKT;

    // The database could not be read for a printout or a list: said as it is, never as a printer fault.
    void showReadError(const QString& error);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // Prints the print list; runs only while printing is permitted and the list holds entries.
    virtual void printList() = 0;

    // The open system's departments, each named as stored, as candidates.
    QList<PickerItem> departmentCandidates();

    // Lays out the buttons and the help line under the picker, with room for a note of noteHeight twips between
    // them, and sizes the window; a window whose lines stand above its buttons gives their top.
    void placeButtons(int noteHeight, int buttonTop = 3120);

private:
    void cmdPrint_Click();
};
