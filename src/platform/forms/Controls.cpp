#include "platform/forms/Controls.h"

#include "platform/forms/TextBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace forms {

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, TwipsRect at, const QString& tip)
{
    return control(new QPushButton(caption, parent), name, at, tip);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, TwipsRect at, const QString& tip)
{
    return control(new QLabel(caption, parent), name, at, tip);
}

QLabel* heading(QWidget* parent, const QString& name, const QString& caption, TwipsRect at)
{
    auto* shown = label(parent, name, caption, at);
    QPalette palette = shown->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    shown->setPalette(palette);
    return shown;
}

QListWidget* list(QWidget* parent, const QString& name, TwipsRect at, const QString& tip)
{
    auto* lines = control(new QListWidget(parent), name, at, tip);
    lines->setSelectionMode(QAbstractItemView::SingleSelection);
    return lines;
}

QLineEdit* textBox(QWidget* parent, const QString& name, int maxLength, TwipsRect at, const QString& tip)
{
    auto* box = control(new QLineEdit(parent), name, at, tip);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    acceptCodePageOnly(box);
    return box;
}

} // namespace forms
