/*
 * Builds the single controls of the key-user and find windows: each helper creates the widget as a
 * child of parent, which then owns it, sets its name, caption or tip, and places it with
 * forms::place at the given left, top, width and height.
 */
#include "keyusers/WindowControls.h"

#include "platform/forms/TextBoxes.h"
#include "platform/forms/Twips.h"

using forms::place;

QLabel* heading(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* label = new QLabel(caption, parent);
    QPalette palette = label->palette();
    // The text colour is set on this label's own palette, so other widgets keep theirs.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    label->setPalette(palette);
    place(label, left, top, width, height);
    return label;
}

QLineEdit* textBox(QWidget* parent, const QString& name, int maxLength, int left, int top, int width, int height)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    forms::acceptCodePageOnly(box);
    place(box, left, top, width, height);
    return box;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QString& tip, int left, int top,
                    int width, int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    place(b, left, top, width, height);
    return b;
}

QListWidget* listBox(QWidget* parent, const QString& name, const QString& tip, int left, int top, int width, int height)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setToolTip(tip);
    // With SingleSelection, selectedItems holds at most one line.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    place(list, left, top, width, height);
    return list;
}
