/*
 * Draws a one-line label cut to its width with "…" at the end, and shows the whole text as a tool
 * tip only when it was cut and the label has no tool tip of its own; painting and tool tip both
 * use shownText, so they agree.
 */
#include "platform/forms/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace forms {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), int(alignment()), shownText());
}

bool ElidedLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The shown text differs from text() only when it was cut to fit.
        if (shownText() != text())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        // The event is handled here, so QLabel's own tool tip handling does not run.
        return true;
    }
    return QLabel::event(event);
}

} // namespace forms
