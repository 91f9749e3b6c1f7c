#include "platform/forms/PlainText.h"

#include <QLabel>
#include <QTextDocument>

namespace forms {

void showLabelsAsPlainText(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

void setPlainToolTip(QWidget* widget, const QString& text)
{
    // A tool tip has no format of its own: text that looks like markup would be shown formatted.
    widget->setToolTip(text.trimmed().isEmpty() ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
}

} // namespace forms
