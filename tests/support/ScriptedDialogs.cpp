/*
 * Stands in for the program's modal boxes during a test. Each answer call queues an Answer tagged
 * with its kind, along with any action set by duringNext. When the code under test opens a box,
 * the matching override builds a Shown record and passes it to take, which logs it, checks that
 * the first queued answer has the same kind, and hands that answer back. If the queue is empty or
 * the kinds differ, the test fails and an empty Answer comes back, which each override turns into
 * a cancel-like result. The destructor reports any answers still queued.
 */
#include "support/ScriptedDialogs.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

ScriptedDialogs::ScriptedDialogs()
{
    // Every box the program opens now comes here; the destructor resets the driver to nullptr.
    dialogs::setDriver(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    dialogs::setDriver(nullptr);
    // An answer left here is a box the test expected that never appeared; the ": text" part is
    // added only when an expected text was given.
    for (const auto& answer : m_answers)
        ADD_FAILURE() << "a " << answer.kind.toStdString() << " answer was queued but no such box was shown"
                      << (answer.expectedText.isEmpty() ? "" : ": ") << answer.expectedText.toStdString();
}

ScriptedDialogs& ScriptedDialogs::answerMsgBox(int answer, const QString& expectedText)
{
    // std::exchange moves the pending duringNext action onto this answer and empties m_during, so
    // the action belongs only to the answer queued right after it.
    m_answers.append({QStringLiteral("msgbox"), answer, expectedText, std::exchange(m_during, {})});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerInput(const std::optional<QString>& text)
{
    // nullopt is stored as an invalid QVariant, which inputBox reads back as cancelled; an empty
    // string stays valid and counts as typed text.
    m_answers.append({QStringLiteral("input"), text ? QVariant(*text) : QVariant(), {}, std::exchange(m_during, {})});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerOpenFile(const QString& path)
{
    m_answers.append({QStringLiteral("open"), path, {}, std::exchange(m_during, {})});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerFolder(const QString& path)
{
    m_answers.append({QStringLiteral("folder"), path, {}, std::exchange(m_during, {})});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerSaveFile(const QString& path)
{
    m_answers.append({QStringLiteral("save"), path, {}, std::exchange(m_during, {})});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerPrinterSetup(const std::optional<dialogs::PrinterChoice>& choice)
{
    // As with input, nullopt becomes an invalid QVariant, which printerSetup returns as nullopt.
    m_answers.append({QStringLiteral("printersetup"),
                      choice ? QVariant::fromValue(*choice) : QVariant(),
                      {},
                      std::exchange(m_during, {})});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerPrint(const std::optional<dialogs::PrintChoice>& choice)
{
    m_answers.append(
        {QStringLiteral("print"), choice ? QVariant::fromValue(*choice) : QVariant(), {}, std::exchange(m_during, {})});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::duringNext(std::function<void()> action)
{
    m_during = std::move(action);
    return *this;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    for (const auto& shown : m_shown)
        if (shown.kind == QLatin1String("msgbox"))
            texts << shown.text;
    return texts;
}

ScriptedDialogs::Answer ScriptedDialogs::take(Shown shown)
{
    // The active form is captured before processEvents, so inFront names the window that was in
    // front when the box was asked for.
    if (const forms::Form* front = forms::FormRegistry::instance().activeForm())
        shown.inFront = front->objectName();
    // A modal box runs its own event loop: what waits to run, runs while the operator reads it.
    QCoreApplication::processEvents();
    // Logged before the kind check, so an unexpected box still appears in shown() and messages().
    m_shown.append(shown);
    // Answers are used strictly in queue order. A kind mismatch leaves the queued answer in place,
    // so the destructor also reports it.
    if (m_answers.isEmpty() || m_answers.first().kind != shown.kind) {
        ADD_FAILURE() << "unexpected " << shown.kind.toStdString() << " box: \"" << shown.text.toStdString()
                      << "\" titled \"" << shown.title.toStdString() << "\"";
        // The empty Answer has an invalid value, which every caller treats as the careful or
        // cancelled choice.
        return {};
    }
    Answer answer = m_answers.takeFirst();
    if (!answer.expectedText.isEmpty())
        EXPECT_EQ(shown.text.toStdString(), answer.expectedText.toStdString());
    // Runs after the answer is taken, so the action sees this box in shown() and pending() already
    // reduced by one.
    if (answer.during)
        answer.during();
    return answer;
}

int ScriptedDialogs::msgBox(const dialogs::MsgBoxRequest& request)
{
    Shown shown{QStringLiteral("msgbox"), request.text, request.title,
                request.buttons,          request.icon, request.defaultButton};
    // Only a box given a parent records the top-level window it belongs to.
    if (request.parent)
        shown.over = request.parent->window()->objectName();
    const Answer answer = take(shown);
    // An unexpected box is answered with its most careful choice.
    if (!answer.value.isValid())
        return request.buttons == dialogs::vbOKOnly  ? dialogs::vbOK
               : request.buttons == dialogs::vbYesNo ? dialogs::vbNo
                                                     : dialogs::vbCancel;
    return answer.value.toInt();
}

std::optional<QString> ScriptedDialogs::inputBox(const dialogs::InputBoxRequest& request)
{
    const Answer answer = take({QStringLiteral("input"), request.prompt, request.title, 0, 0});
    if (!answer.value.isValid())
        return std::nullopt;
    return answer.value.toString();
}

QString ScriptedDialogs::openFile(const dialogs::FileRequest& request)
{
    // An unexpected box gives an empty path, since an invalid QVariant converts to an empty
    // string.
    return take({QStringLiteral("open"), request.filter, request.title, 0, 0}).value.toString();
}

QString ScriptedDialogs::chooseFolder(const dialogs::FileRequest& request)
{
    return take({QStringLiteral("folder"), request.initialPath, request.title, 0, 0}).value.toString();
}

QString ScriptedDialogs::saveFile(const dialogs::FileRequest& request)
{
    return take({QStringLiteral("save"), request.initialPath, request.title, 0, 0}).value.toString();
}

std::optional<dialogs::PrinterChoice> ScriptedDialogs::printerSetup(const dialogs::PrinterChoice& current)
{
    const Answer answer =
        take({QStringLiteral("printersetup"), current.isPdf() ? current.pdfFile : current.printerName, {}, 0, 0});
    if (!answer.value.isValid())
        return std::nullopt;
    return answer.value.value<dialogs::PrinterChoice>();
}

QString ScriptedDialogs::proposedPdfName() const
{
    // Walks backwards so the most recent print dialog wins; returns an empty string when none was
    // shown.
    for (auto shown = m_shown.crbegin(); shown != m_shown.crend(); ++shown) {
        if (shown->kind == QLatin1String("print"))
            return QFileInfo(shown->text).fileName();
    }
    return {};
}

std::optional<dialogs::PrintChoice> ScriptedDialogs::printDialog(const dialogs::PrintRequest& request,
                                                                 const dialogs::PrinterChoice&)
{
    // The current printer argument is not used; only the proposed PDF file and the page-range flag
    // are recorded.
    const Answer answer = take({QStringLiteral("print"), request.pdfFile, request.allowPageRange ? "range" : "", 0, 0});
    if (!answer.value.isValid())
        return std::nullopt;
    return answer.value.value<dialogs::PrintChoice>();
}
