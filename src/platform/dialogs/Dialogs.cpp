#include "platform/dialogs/Dialogs.h"

#include "platform/dialogs/QtDialogDriver.h"

#include <QDebug>

namespace dialogs {

namespace {
DialogDriver* g_driver = nullptr;
int g_unattended = 0;

int answerGoingNoFurther(int buttons)
{
    switch (buttons) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel:
        return vbCancel;
    case vbAbortRetryIgnore:
        return vbIgnore;
    case vbYesNo:
        return vbNo;
    default:
        return vbOK;
    }
}

DialogDriver& driver()
{
    static QtDialogDriver qtDriver;
    return g_driver ? *g_driver : qtDriver;
}
} // namespace

QString defaultTitle()
{
    return QStringLiteral("Corvanta II");
}

void setDriver(DialogDriver* newDriver)
{
    g_driver = newDriver;
}

int MsgBox(const QString& text, int buttonsAndIcon, const QString& title)
{
    MsgBoxRequest request;
    request.text = text;
    request.buttons = buttonsAndIcon & 0x0F;
    request.icon = buttonsAndIcon & 0x70;
    request.defaultButton = (buttonsAndIcon & 0x300) >> 8;
    request.title = title.isEmpty() ? defaultTitle() : title;
    if (g_unattended > 0) {
        qWarning().noquote() << request.title << ":" << text;
        return answerGoingNoFurther(request.buttons);
    }
    return driver().msgBox(request);
}

Unattended::Unattended()
{
    ++g_unattended;
}

Unattended::~Unattended()
{
    --g_unattended;
}

std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return driver().inputBox({prompt, title.isEmpty() ? defaultTitle() : title, defaultText});
}

QString OpenFileDialog(const QString& title, const QString& filter, const QString& initialPath)
{
    return driver().openFile({title, filter, initialPath});
}

QString ChooseFolderDialog(const QString& title, const QString& initialPath)
{
    return driver().chooseFolder({title, QString(), initialPath});
}

QString SaveFileDialog(const QString& title, const QString& filter, const QString& initialPath)
{
    return driver().saveFile({title, filter, initialPath});
}

std::optional<PrinterChoice> ShowPrinterSetupDialog(const PrinterChoice& current)
{
    return driver().printerSetup(current);
}

std::optional<PrintChoice> ShowPrintDialog(const PrintRequest& request, const PrinterChoice& current)
{
    return driver().printDialog(request, current);
}

} // namespace dialogs
