#include "doors/WindowParts.h"

#include "common/ProgramState.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Twips.h"

QLabel* makeCaption(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* label = new QLabel(caption, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    label->setPalette(palette);
    forms::place(label, left, top, width, height);
    return label;
}

void showDoorError(const QString& error)
{
    restoreNormalCursor();
    ps().lastAnswer = qint16(dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation));
}
