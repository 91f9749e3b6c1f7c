#pragma once

#include <QObject>

class QWidget;

// Ctrl+X, Ctrl+C and Ctrl+V are the keys of menu items (Exit, Complete System, UnKeyed Doors) and also a
// text box's cut, copy and paste. In the window's text boxes they edit only when there is something to edit:
// Ctrl+X and Ctrl+C when the box has selected text, Ctrl+V when the box takes typing and the clipboard holds
// text; otherwise they are the menu items' keys. Every other Ctrl+letter but select-all, undo and redo is a menu
// item's key only: the boxes' own bindings of this desktop (Ctrl+U erases the line, Ctrl+K its end ...) would
// otherwise take the keys of Keys by Users, Doors by Key and the others.
class MenuEditKeys : public QObject
{
    Q_OBJECT

public:
    // Watches the key presses of `window`'s boxes for as long as this object lives.
    MenuEditKeys(QWidget* window, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};
