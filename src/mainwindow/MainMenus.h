#pragma once

#include "common/Navigation.h"

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The main window's menu bar: every item with its caption and shortcut, the permission that gates it,
// whether it saves the selected key first, what becomes of the main window, and what it does (a window
// it opens through the navigator, or a handler the main window gives it). An item whose window is not
// part of the program yet stands with its caption and shortcut, disabled.
class MainMenus : public QObject
{
    Q_OBJECT

public:
    // What the main window does once an item's target is open.
    enum class MainWindow
    {
        Stays,    // no other window, or the target opens over it
        Hidden,   // hidden after the target is shown
        Unloaded, // File > New and File > Open
    };

    // The permission an item or menu needs besides those of the menus above it.
    enum class Gate
    {
        None,
        CreateSystem,
        ProgramUsers,
        ReadPrintPinning,
        PinningAndReports,
        RunReports,
        IssueKeys2,
    };

    struct Item
    {
        QString name;
        QString caption;
        QKeySequence shortcut;
        bool savesFirst = false;
        MainWindow mainWindow = MainWindow::Stays;
        Gate gate = Gate::None;
        // The window the item opens when the main window gives it no handler of its own.
        std::optional<navigation::Window> opens;
        // The printout the item starts, an intent of the navigator, when it opens no window.
        void (navigation::Navigator::*prints)() = nullptr;
    };

    explicit MainMenus(QWidget* window);

    QMenuBar* menuBar() const { return m_menuBar; }
    // Every item by its name (`mnuFileNew` ...); the five menus and the print submenu are items too.
    QAction* action(const QString& name) const { return m_actions.value(name); }
    QMenu* menu(const QString& name) const { return m_menus.value(name); }
    const Item& item(const QString& name) const;
    QStringList itemNames() const;

    // Gives an item a handler of its own in place of the window it opens; naming an item that does not
    // exist is a programming error. The main window applies the save-before-leaving rule first where
    // the item saves first.
    void setHandler(const QString& name, std::function<void()> handler);
    // The item has something to do: its own handler, or a window the program has.
    bool hasAction(const QString& name) const;
    // Runs an item's action (without the save first).
    void run(const QString& name) const;

    // The load's gates: an item is enabled when it has its action, its own permission allows it and
    // every menu above it is enabled.
    void applyPermissions();
    // The activation's gate of Returned Keys and Lost Keys.
    void applyActivationPermissions();

signals:
    // An item with an action was chosen; the window saves first where the item says so, then runs it.
    void chosen(const QString& name);

private:
    QMenu* addMenu(QWidget* parent, const QString& name, const QString& caption, Gate gate = Gate::None);
    void addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                 bool savesFirst = false, MainWindow mainWindow = MainWindow::Stays, Gate gate = Gate::None,
                 std::optional<navigation::Window> opens = std::nullopt,
                 void (navigation::Navigator::*prints)() = nullptr);
    bool isPermitted(const QString& name) const;
    void setEffectiveEnabled(QMenu* menu, bool parentEnabled);

    QMenuBar* m_menuBar;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, Item> m_items;
    QStringList m_order;
    QHash<QString, std::function<void()>> m_handlers;
};
