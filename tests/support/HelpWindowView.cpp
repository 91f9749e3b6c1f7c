/*
 * Finds the program's open help window among the top-level widgets and reads the text block under
 * a point near the top left of its browser, the line shown first.
 */
#include "support/HelpWindowView.h"

#include "platform/help/HelpWindow.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextBrowser>

Help::HelpWindow* openHelpWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Help::HelpWindow*>(widget))
            return window;
    }
    return nullptr;
}

QString helpLineInView()
{
    const Help::HelpWindow* window = openHelpWindow();
    // The point lies just inside the browser's upper-left corner, on the first visible line; an
    // empty string when no help window is open.
    return window ? window->browser->cursorForPosition(QPoint(20, 8)).block().text() : QString();
}
