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
    ReportPickerWindow(const QString& name, const QString& caption, int widthTwips, int heightTwips);

    TwoListPicker* picker;
    QPushButton* cmdHelp;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    // The logo box: a picture of its own until the company logo replaces it at loading.
    QImage picKT;

protected:
    // Whether the program user may use the window.
    virtual bool isPermittedNow() const = 0;
    // The printout of the print list; runs only while the window is permitted.
    virtual void printEntries() = 0;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    // The system name the printouts print: the main window's.
    QString systemName() const;

private:
    void cmdPrint_Click();
};
