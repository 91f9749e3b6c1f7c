#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

ScriptedDialogs::ScriptedDialogs()
{
    dialogs::setDriver(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    dialogs::setDriver(nullptr);
    for (const auto& answer : m_answers)
        ADD_FAILURE() << "a " << answer.kind.toStdString() << " answer was queued but no such box was shown"
                      << (answer.expectedText.isEmpty() ? "" : ": ") << answer.expectedText.toStdString();
}

ScriptedDialogs& ScriptedDialogs::answerMsgBox(int answer, const QString& expectedText)
{
    m_answers.append({QStringLiteral("msgbox"), answer, expectedText, std::exchange(m_during, {})});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerInput(const std::optional<QString>& text)
{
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

ScriptedDialogs& ScriptedDialogs::answerPrinterSetup(bool ok)
{
    m_answers.append({QStringLiteral("printersetup"), ok, {}, std::exchange(m_during, {})});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerPrint(const std::optional<dialogs::PrintChoice>& choice)
{
    QVariant value;
    if (choice)
        value = QVariantList{choice->copies, choice->pageRange,   choice->fromPage,
                             choice->toPage, choice->printerName, choice->outputFile};
    m_answers.append({QStringLiteral("print"), value, {}, std::exchange(m_during, {})});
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

ScriptedDialogs::Answer ScriptedDialogs::take(const Shown& shown)
{
    m_shown.append(shown);
    if (m_answers.isEmpty() || m_answers.first().kind != shown.kind) {
        ADD_FAILURE() << "unexpected " << shown.kind.toStdString() << " box: \"" << shown.text.toStdString()
                      << "\" titled \"" << shown.title.toStdString() << "\"";
        return {};
    }
    Answer answer = m_answers.takeFirst();
    if (!answer.expectedText.isEmpty())
        EXPECT_EQ(shown.text.toStdString(), answer.expectedText.toStdString());
    if (answer.during)
        answer.during();
    return answer;
}

int ScriptedDialogs::msgBox(const dialogs::MsgBoxRequest& request)
{
    const Answer answer = take({QStringLiteral("msgbox"), request.text, request.title, request.buttons, request.icon});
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
    return take({QStringLiteral("open"), request.filter, request.title, 0, 0}).value.toString();
}

QString ScriptedDialogs::chooseFolder(const dialogs::FileRequest& request)
{
    return take({QStringLiteral("folder"), request.initialPath, request.title, 0, 0}).value.toString();
}

bool ScriptedDialogs::printerSetup()
{
    return take({QStringLiteral("printersetup"), {}, {}, 0, 0}).value.toBool();
}

std::optional<dialogs::PrintChoice> ScriptedDialogs::printDialog(const dialogs::PrintRequest& request)
{
    const Answer answer = take({QStringLiteral("print"), request.allowPageRange ? "range" : "", {}, 0, 0});
    if (!answer.value.isValid())
        return std::nullopt;
    const QVariantList v = answer.value.toList();
    dialogs::PrintChoice choice;
    choice.copies = v[0].toInt();
    choice.pageRange = v[1].toBool();
    choice.fromPage = v[2].toInt();
    choice.toPage = v[3].toInt();
    choice.printerName = v[4].toString();
    choice.outputFile = v[5].toString();
    return choice;
}
