#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class QWindow;

// Event filters the form base sets on a window's pieces, each for one moment of what the window system does.
namespace forms {

// Watches a grid's cell being typed in, ahead of its delegate (filters go first the later they come): Esc, and where
// the caret stands as the cell closes, before the delegate takes the typing into the grid and shows it again with
// the caret after it.
class CellWatch : public QObject
{
public:
    CellWatch(QWidget* cell, std::function<bool()> esc, std::function<void(int)> closing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_cell;
    std::function<bool()> m_esc;
    std::function<void(int)> m_closing;
};

// Runs a call once when a popup (a list dropped down, a menu) closes, if the window it is for is still there.
class WhenClosed : public QObject
{
public:
    WhenClosed(QWidget* popup, QObject* forWhom, std::function<void()> call);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QObject> m_forWhom;
    std::function<void()> m_call;
};

// Runs a call once when a window is first on screen (exposed), or when it is hidden before that.
class WhenOnScreen : public QObject
{
public:
    WhenOnScreen(QWindow* window, std::function<void()> call);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_call;
};

} // namespace forms
