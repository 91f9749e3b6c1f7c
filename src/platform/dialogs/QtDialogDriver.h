#pragma once

#include "platform/dialogs/Dialogs.h"

namespace dialogs {

// The boxes as Qt shows them in the running program.
class QtDialogDriver : public DialogDriver
{
public:
    int msgBox(const MsgBoxRequest& request) override;
    std::optional<QString> inputBox(const InputBoxRequest& request) override;
    QString openFile(const FileRequest& request) override;
    QString chooseFolder(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    std::optional<PrinterChoice> printerSetup(const PrinterChoice& current) override;
    std::optional<PrintChoice> printDialog(const PrintRequest& request, const PrinterChoice& current) override;
};

// "Images (*.bmp;*.jpg)|*.bmp;*.jpg" -> "Images (*.bmp *.jpg)", the form Qt's file dialog reads.
QString qtFileFilter(const QString& filter);

} // namespace dialogs
