#pragma once

#include <QObject>

class QWidget;

// In the window's text boxes every Ctrl+letter but select-all, undo and redo is a menu item's key only, whatever
// the box holds or the clipboard: Ctrl+X, Ctrl+C and Ctrl+V are Exit, Complete System and UnKeyed Doors, and a
// copy that turned into a paste onto the shown key would be registered by the next command without a word. The
// boxes cut, copy and paste through their context menu and Shift+Delete, Ctrl+Insert and Shift+Insert. The
// boxes' own bindings of this desktop (Ctrl+U erases the line, Ctrl+K its end ...) would otherwise take the keys
// of Keys by Users, Doors by Key and the others.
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
