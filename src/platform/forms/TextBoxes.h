#pragma once

#include <QChar>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace forms {

class MemoBox;

// What the program's text boxes share: how a box selects its text when it is entered, that an editable
// combo box keeps what was typed, which characters a box whose text is stored accepts, that a one-line box holds
// no line break, and how a password box hides its characters.

// Runs `select` whenever `box` is entered (by Tab, a click, a shortcut or code), after the box's own placing of the
// cursor: at once when the focus comes by the keyboard or by code, and after the press when it comes by a mouse
// click, whose press would otherwise put the cursor at the pointer and undo the selection. The focus coming back
// (with the box's window, by the window's own activation, from a menu or a popup) leaves the caret and selection as
// they were.
void selectOnFocus(QWidget* box, std::function<void()> select);
// Whether the focus goes or comes with this reason only for a while: a menu opened from the keyboard, a popup, or
// another window active. The operator neither leaves the box nor enters it.
bool isPassingFocus(Qt::FocusReason reason);
// While it lives, `window` is coming back into use (its activation runs): a box of it that the activation's own code
// gives the focus is not entered by the operator, and keeps its caret and selection as with the focus passing.
class WindowComingBack
{
public:
    explicit WindowComingBack(const QWidget* window);
    ~WindowComingBack();
    WindowComingBack(const WindowComingBack&) = delete;
    WindowComingBack& operator=(const WindowComingBack&) = delete;

private:
    const QWidget* m_window;
};
// Whether the focus coming into `box` for this reason only passes, or comes back with the box's window (above).
bool isFocusComingBack(const QWidget* box, Qt::FocusReason reason);
// Whether the focus going out of `box` for this reason leaves it for another control of its own window (Tab, a
// click, a shortcut, code): it does not only pass, and it does not go to another window or to a popup such as the
// box's own drop-down list. Another window coming in front moves the focus into one of its boxes by code, ahead of
// the activation's own focus change; the operator has not left the box.
bool isLeavingWithinWindow(const QWidget* box, Qt::FocusReason reason);
// The whole text, so that typing replaces it.
void selectAllOnFocus(QLineEdit* box);
void selectAllOnFocus(QComboBox* box);

// An editable combo box whose text is what was typed: no entry of the list is completed into it, and an
// entry counts only when it is chosen from the list.
void keepTypedText(QComboBox* box);

// Refuses, with a message, a typed or pasted character that Windows-1252 has no code for: stored texts, the
// text scrambler and the printouts work in that character set. The box keeps its text from before.
void acceptCodePageOnly(QLineEdit* box);
// As above, refusing as well the characters `accepts` says no to, with `why` as the message's reason.
void acceptCodePageOnly(QLineEdit* box, std::function<bool(QChar)> accepts, const QString& why);
// As above, refusing as well, with `tooLongWhy` as the message's reason, a typed or pasted edit that leaves the box
// longer than `width` characters, where a box of that most length would cut it without a word. A longer text the
// program put in (stored so by other software) shows whole and can be shortened.
void acceptCodePageOnly(QLineEdit* box, int width, const QString& tooLongWhy);
void acceptCodePageOnly(QComboBox* box);
void acceptCodePageOnly(MemoBox* box);
// The first character of the text that Windows-1252 has no code for (two units for one beyond the 16-bit
// range), or the empty text.
QString outsideCodePage(const QString& text);

// A one-line box never holds a line break: one typed, pasted, dropped or set goes as vb::onOneLine says. The
// boxes that take only the code page (above) keep this rule too; from this call on, every other one-line box of the
// program, of a window, a grid cell or an input box, gets it when it is first made ready to show. Installed once for
// the whole program; more calls change nothing.
void keepLineBoxesOnOneLine();

// Each character of the password shows as "*".
void makePasswordBox(QLineEdit* box);

} // namespace forms
