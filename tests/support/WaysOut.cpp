/*
 * Names and performs the three ways an operator leaves a window, and lists the three answers to
 * the leaving question with their effects.
 */
#include "support/WaysOut.h"

#include "platform/dialogs/Dialogs.h"

#include <QAbstractButton>
#include <QTest>

const char* wayOutName(WayOut way)
{
    switch (way) {
    case WayOut::CloseBox:
        return "CloseBox";
    case WayOut::Esc:
        return "Esc";
    case WayOut::Button:
        return "Button";
    }
    // Reached only for a value outside the enum.
    return "";
}

void leaveBy(WayOut way, QWidget& window, QWidget* escFrom, QAbstractButton* button)
{
    switch (way) {
    case WayOut::CloseBox:
        window.close();
        break;
    case WayOut::Esc:
        // Esc goes to escFrom, not to the window, so it reaches whichever widget the test picked.
        QTest::keyClick(escFrom, Qt::Key_Escape);
        break;
    case WayOut::Button:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    }
}

std::span<const LeavingAnswer> leavingAnswers()
{
    // Static storage keeps the returned span valid after the function returns. Cancel neither
    // leaves nor stores.
    static constexpr LeavingAnswer answers[] = {
        {dialogs::vbCancel, false, false}, {dialogs::vbNo, true, false}, {dialogs::vbYes, true, true}};
    return answers;
}
