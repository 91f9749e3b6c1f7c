#pragma once

#include "common/Idle.h"
#include "common/picker/TwoListPicker.h"

#include <QImage>
#include <QPushButton>

// A report window built on the two-list picker: the picker, the buttons Help, Print and Done, and the logo
// its printout paints. It opens over the main window and shows the main window again when it closes. The
// window checks the program user's permissions itself, at loading and again whenever it becomes active, so
// that no button of it works for a user who may not run the report.
class ReportPickerWindow : public ActivityForm
{
    Q_OBJECT

public:
    ReportPickerWindow(const QString& name, const QString& caption);

    TwoListPicker* picker;
    QPushButton* cmdHelp;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    // The logo its printouts carry, as the company data named it when the window loaded.
    QImage picKT;

    // The database could not be read for a printout or a list: said as it is, never as a printer fault.
    void showReadError(const QString& error);

protected:
    // The windows place their three buttons side by side, in one of two orders from the left.
    enum class ButtonOrder
    {
        HelpPrintDone,
        PrintDoneHelp,
    };

    // Whether the program user may use the window: whoever may run reports, unless a window asks for more.
    virtual bool isPermittedNow() const;
    // The printout of the print list; runs only while the window is permitted and the list holds entries.
    virtual void printEntries() = 0;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    // The candidates are read again when the window comes back after the file was written, the search text and the
    // print list kept.
    bool showWhatIsStored() override;
    // The system name the printouts print: the main window's.
    QString systemName() const;
    // Puts the buttons in a row at buttonTop, Tab going along it, and makes the window widthTwips x heightTwips,
    // centred.
    void layOut(ButtonOrder order, int buttonTop, int widthTwips, int heightTwips);

private:
    void cmdPrint_Click();
};
