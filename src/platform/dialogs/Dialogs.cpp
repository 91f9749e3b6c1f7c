#include "platform/dialogs/Dialogs.h"

#include "platform/dialogs/InFront.h"
#include "platform/dialogs/PressUnderWay.h"
#include "platform/dialogs/QtDialogDriver.h"

#include <QDebug>
#include <QWidget>

#include <vector>

namespace dialogs {

namespace {
DialogDriver* g_driver = nullptr;
// The unattended stretches under way, innermost last.
std::vector<Unattended*> g_unattended;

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

QPointer<QWidget> g_shownOver;

// Every box is shown through here, once a press under way has ended.
DialogDriver& driverForABox()
{
    endPressUnderWay();
    static QtDialogDriver qtDriver;
    return g_driver ? *g_driver : qtDriver;
}

int g_boxesOpen = 0;

// Asks the driver for a box, counted as open while it is.
template <typename Ask> auto asked(DialogDriver& driver, Ask ask)
{
    struct Open
    {
        Open() { ++g_boxesOpen; }
        ~Open() { --g_boxesOpen; }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
    } open;
    return ask(driver);
}

// How a box that asks for an answer is written while unattended.
const QLatin1StringView kCancelled(" (cancelled: nobody is there to answer)");

// While unattended, a box is written to the error output instead of shown: the title and what it says or asks.
bool writtenUnattended(const QString& title, const QString& text)
{
    if (g_unattended.empty())
        return false;
    qWarning().noquote() << (title.isEmpty() ? defaultTitle() : title) << ":" << text;
    return true;
}

} // namespace

QString defaultTitle()
{
    return QStringLiteral("Corvanta II");
}

ShownOver::ShownOver(QWidget* window) : m_outer(std::exchange(g_shownOver, window)) {}

ShownOver::~ShownOver()
{
    g_shownOver = m_outer;
}

bool isBoxOpen()
{
    return g_boxesOpen > 0;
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
    request.parent = g_shownOver;
    if (writtenUnattended(request.title, text)) {
        for (Unattended* stretch : g_unattended)
            stretch->m_said.append(text);
        return answerGoingNoFurther(request.buttons);
    }
    DialogDriver& driver = driverForABox();
    // The window the box is about comes in front of the program's other windows first: shown over a window the
    // window manager had not yet raised, the box would leave the window it names under another.
    if (request.parent)
        bringInFront(request.parent);
    return asked(driver, [&](DialogDriver& open) { return open.msgBox(request); });
}

Unattended::Unattended()
{
    g_unattended.push_back(this);
}

Unattended::~Unattended()
{
    std::erase(g_unattended, this);
}

std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    if (writtenUnattended(title, prompt + kCancelled))
        return std::nullopt;
    return asked(driverForABox(), [&](DialogDriver& open) {
        return open.inputBox({prompt, title.isEmpty() ? defaultTitle() : title, defaultText});
    });
}

QString OpenFileDialog(const QString& title, const QString& filter, const QString& initialPath)
{
    if (writtenUnattended(title, QStringLiteral("a file to open") + kCancelled))
        return {};
    return asked(driverForABox(), [&](DialogDriver& open) { return open.openFile({title, filter, initialPath}); });
}

QString ChooseFolderDialog(const QString& title, const QString& initialPath)
{
    if (writtenUnattended(title, QStringLiteral("a folder") + kCancelled))
        return {};
    return asked(driverForABox(), [&](DialogDriver& open) {
        return open.chooseFolder({title, QString(), initialPath});
    });
}

QString SaveFileDialog(const QString& title, const QString& filter, const QString& initialPath)
{
    if (writtenUnattended(title, QStringLiteral("a file to save") + kCancelled))
        return {};
    return asked(driverForABox(), [&](DialogDriver& open) { return open.saveFile({title, filter, initialPath}); });
}

std::optional<PrinterChoice> ShowPrinterSetupDialog(const PrinterChoice& current)
{
    if (writtenUnattended(QStringLiteral("Printer Setup"), QStringLiteral("a printer") + kCancelled))
        return std::nullopt;
    return asked(driverForABox(), [&](DialogDriver& open) { return open.printerSetup(current); });
}

std::optional<PrintChoice> ShowPrintDialog(const PrintRequest& request, const PrinterChoice& current)
{
    if (writtenUnattended(QStringLiteral("Print"), request.jobName + kCancelled))
        return std::nullopt;
    return asked(driverForABox(), [&](DialogDriver& open) { return open.printDialog(request, current); });
}

} // namespace dialogs
