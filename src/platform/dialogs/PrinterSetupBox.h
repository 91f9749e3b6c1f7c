#pragma once

#include "platform/dialogs/Dialogs.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace dialogs {

// File > Printer Setup as the program shows it: the installed printers and a PDF file to choose from, and
// the page set-up (paper, orientation, margins) of the jobs sent there.
class PrinterSetupBox : public QDialog
{
    Q_OBJECT

public:
    PrinterSetupBox(const PrinterChoice& current, QWidget* parent);

    PrinterChoice choice() const;

private:
    void destinationChanged();
    void browse();
    void pageSetup();

    QComboBox* m_destination;
    QLineEdit* m_pdfFile;
    QPushButton* m_browse;
    QPageLayout m_pageLayout;
};

// Where a PDF is proposed when none was chosen before: the documents folder, or the home folder without one.
QString proposedPdfFile();

} // namespace dialogs
