#pragma once

#include "platform/dialogs/Dialogs.h"

#include <QList>
#include <QVariant>
#include <functional>

// Stands in for every modal box during a test: the test queues the answers it means to give, the
// driver records every box shown, and a box nobody expected fails the test. Installed for its lifetime. Like a
// real box, each lets waiting events and timers run while it is open.
class ScriptedDialogs : public dialogs::DialogDriver
{
public:
    struct Shown
    {
        QString kind;  // "msgbox", "input", "open", "folder", "save", "printersetup", "print"
        QString text;  // a print dialog's: the PDF file it proposes
        QString title; // a print dialog's: "range" when it offers a page range
        int buttons = 0;
        int icon = 0;
        int defaultButton = 0; // a message box's: the button Enter presses, from 0
        QString inFront;       // the name of the window active while the box was shown
        QString over;          // a message box's: the name of the window it was shown over, when it names one
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Queue the answer of the next message box; with expectedText the box must show that text.
    ScriptedDialogs& answerMsgBox(int answer, const QString& expectedText = QString());
    ScriptedDialogs& answerInput(const std::optional<QString>& text);
    ScriptedDialogs& answerOpenFile(const QString& path);
    ScriptedDialogs& answerFolder(const QString& path);
    // The name typed into a save dialog; empty: cancelled.
    ScriptedDialogs& answerSaveFile(const QString& path);
    // What Printer Setup chooses; nullopt: cancelled.
    ScriptedDialogs& answerPrinterSetup(const std::optional<dialogs::PrinterChoice>& choice);
    ScriptedDialogs& answerPrint(const std::optional<dialogs::PrintChoice>& choice);
    // Runs while the next box is "open" (e.g. to look at the windows behind it), then answers.
    ScriptedDialogs& duringNext(std::function<void()> action);

    const QList<Shown>& shown() const { return m_shown; }
    QStringList messages() const;
    // The name (without its folder) of the PDF file that the last print dialog proposed.
    QString proposedPdfName() const;
    int pending() const { return m_answers.size(); }

    int msgBox(const dialogs::MsgBoxRequest& request) override;
    std::optional<QString> inputBox(const dialogs::InputBoxRequest& request) override;
    QString openFile(const dialogs::FileRequest& request) override;
    QString chooseFolder(const dialogs::FileRequest& request) override;
    QString saveFile(const dialogs::FileRequest& request) override;
    std::optional<dialogs::PrinterChoice> printerSetup(const dialogs::PrinterChoice& current) override;
    std::optional<dialogs::PrintChoice> printDialog(const dialogs::PrintRequest& request,
                                                    const dialogs::PrinterChoice& current) override;

private:
    struct Answer
    {
        QString kind;
        QVariant value;
        QString expectedText;
        std::function<void()> during;
    };
    Answer take(Shown shown);

    QList<Answer> m_answers;
    QList<Shown> m_shown;
    std::function<void()> m_during;
};
