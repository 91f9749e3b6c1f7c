/*
 * Builds the main window's menu bar of five top menus and a Print submenu, and keeps every menu
 * and item under its object name. The constructor fills the lookup tables through addMenu and
 * addItem. Every action starts disabled until applyPermissions enables it from the gates, working
 * down the menu tree. applyActivationPermissions re-checks two Search items. Triggering an item
 * emits chosen. run then prefers a handler given by setHandler, then a Navigator print member,
 * then a window the navigator can open. hasAction, run and isPermitted all read the one item
 * table.
 */
#include "mainwindow/MainMenus.h"

#include "common/ProgramState.h"
#include "mainwindow/MenuEditKeys.h"

#include <QMenu>
#include <QMenuBar>

namespace {

using MW = MainMenus::MainWindow;
using Gate = MainMenus::Gate;
using navigation::Window;

// Combines the Ctrl modifier with a key code into one sequence: ctrl(Qt::Key_N) is Ctrl+N and
// ctrl(Qt::Key_F1) is Ctrl+F1.
QKeySequence ctrl(int key)
{
    return QKeySequence(Qt::CTRL | key);
}

QKeySequence shift(int key)
{
    return QKeySequence(Qt::SHIFT | key);
}

} // namespace

// The menu bar and this object both have the window as parent, so Qt deletes them with it;
// MenuEditKeys is parented to this object and lives as long as the menus do.
MainMenus::MainMenus(QWidget* window) : QObject(window), m_menuBar(new QMenuBar(window))
{
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    new MenuEditKeys(window, this);

    QMenu* file = addMenu(m_menuBar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    addItem(file, QStringLiteral("mnuFileNew"), QStringLiteral("&New"), ctrl(Qt::Key_N), true, MW::Unloaded,
            Gate::CreateSystem);
    addItem(file, QStringLiteral("mnuFileOpen"), QStringLiteral("&Open"), ctrl(Qt::Key_O), true, MW::Unloaded);
    // The submenu's own gate caps every item in it: with RunReports off, setEffectiveEnabled
    // disables all nine whatever their gates, so Complete System needs reports through the menu
    // and pinning through its own gate.
    QMenu* print = addMenu(file, QStringLiteral("mnuFilePrint"), QStringLiteral("&Print"), Gate::RunReports);
    // No window here: prints names a Navigator member that run calls, and its presence alone makes
    // hasAction true.
    addItem(print, QStringLiteral("mnuPrintAll"), QStringLiteral("Complete &System"), ctrl(Qt::Key_C), true, MW::Stays,
            Gate::PinningAndReports, std::nullopt, &navigation::Navigator::printCompleteSystem);
    addItem(print, QStringLiteral("mnuDoorsDep"), QStringLiteral("Doors by Department"), ctrl(Qt::Key_E), true,
            MW::Hidden, Gate::None, Window::DoorsByDepartment);
    addItem(print, QStringLiteral("mnuPrintDoors"), QStringLiteral("&Doors by Key"), ctrl(Qt::Key_K), true, MW::Stays,
            Gate::None, Window::DoorsByKey);
    addItem(print, QStringLiteral("mnuHardware"), QStringLiteral("&Hardware Totals"), ctrl(Qt::Key_H), true, MW::Hidden,
            Gate::None, Window::HardwareTotals);
    addItem(print, QStringLiteral("mnuKeysByDepartment"), QStringLiteral("Keys &by Department"), ctrl(Qt::Key_D), true,
            MW::Hidden, Gate::None, Window::KeysByDepartment);
    addItem(print, QStringLiteral("mnuKeysByUsers"), QStringLiteral("Keys by &Users"), ctrl(Qt::Key_U), true, MW::Stays,
            Gate::None, Window::KeysByUsers);
    addItem(print, QStringLiteral("mnuPrintKeyChart"), QStringLiteral("Key &Issue Chart"), ctrl(Qt::Key_I), true,
            MW::Stays, Gate::None, Window::PrintKeyPages);
    addItem(print, QStringLiteral("mnuPrintKeys"), QStringLiteral("Key &List Chart"), ctrl(Qt::Key_L), true, MW::Stays,
            Gate::None, std::nullopt, &navigation::Navigator::printKeyList);
    addItem(print, QStringLiteral("mnuPrintChart"), QStringLiteral("&Pinning Charts"), ctrl(Qt::Key_P), true, MW::Stays,
            Gate::ReadPrintPinning, Window::PrintPinning);
    addItem(print, QStringLiteral("mnuUnKeyed"), QStringLiteral("U&nKeyed Doors"), ctrl(Qt::Key_V), true, MW::Stays,
            Gate::None, Window::UnkeyedDoors);
    // Neither window nor printout, so Printer Setup stays disabled until the main window gives it
    // a handler through setHandler.
    addItem(file, QStringLiteral("mnuFilePrinter"), QStringLiteral("Printer Setup"), ctrl(Qt::Key_S), true);
    file->addSeparator();
    addItem(file, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit"), ctrl(Qt::Key_X), true, MW::Stays, Gate::None,
            Window::Exit);

    // Gated on ProgramUsers, so every Edit item needs that permission too; Company Info and
    // Network Settings need CreateSystem on top of it.
    QMenu* edit = addMenu(m_menuBar, QStringLiteral("mnuUsers"), QStringLiteral("&Edit"), Gate::ProgramUsers);
    addItem(edit, QStringLiteral("mnuCompanyInfo"), QStringLiteral("&Company Info"), ctrl(Qt::Key_F1), true, MW::Stays,
            Gate::CreateSystem);
    addItem(edit, QStringLiteral("mnuEditDepartment"), QStringLiteral("&Departments"), ctrl(Qt::Key_F2), true,
            MW::Stays, Gate::None, Window::Departments);
    addItem(edit, QStringLiteral("mnuEditHardware"), QStringLiteral("&Hardware Descriptions"), ctrl(Qt::Key_F3), true,
            MW::Hidden, Gate::None, Window::EditHardware);
    addItem(edit, QStringLiteral("mnuUsersAdd"), QStringLiteral("&Permissions"), ctrl(Qt::Key_F4), true);
    addItem(edit, QStringLiteral("mnuNetwork"), QStringLiteral("&Network Settings"), ctrl(Qt::Key_F5), true, MW::Stays,
            Gate::CreateSystem);

    QMenu* assign = addMenu(m_menuBar, QStringLiteral("mnuAssign"), QStringLiteral("&Assignments"));
    addItem(assign, QStringLiteral("mnuAssignDoors"), QStringLiteral("&Doors"), ctrl(Qt::Key_F6), true, MW::Hidden,
            Gate::IssueKeys2, Window::Doors);
    addItem(assign, QStringLiteral("mnuAssignUsers"), QStringLiteral("&Key Users"), ctrl(Qt::Key_F7), true, MW::Hidden,
            Gate::None, Window::KeyUsers);
    addItem(assign, QStringLiteral("mnuPinSizes"), QStringLiteral("&Pin Sizes"), ctrl(Qt::Key_F8), true, MW::Stays,
            Gate::CreateSystem, Window::PinSizes);
    addItem(assign, QStringLiteral("mnuMapFiles"), QStringLiteral("Map Files"), ctrl(Qt::Key_F9), true, MW::Hidden,
            Gate::CreateSystem, Window::MapFiles);

    QMenu* find = addMenu(m_menuBar, QStringLiteral("mnuFind"), QStringLiteral("&Search"));
    // A doubled ampersand shows one literal ampersand, so the caption reads Current Keys & Doors.
    addItem(find, QStringLiteral("mnuCurrent"), QStringLiteral("&Current Keys && Doors"), shift(Qt::Key_F1), true,
            MW::Hidden, Gate::None, Window::FindKey);
    addItem(find, QStringLiteral("mnuReturned"), QStringLiteral("&Returned Keys"), shift(Qt::Key_F2), true, MW::Hidden,
            Gate::ProgramUsers, Window::ReturnedKeys);
    addItem(find, QStringLiteral("mnuLost"), QStringLiteral("&Lost Keys"), shift(Qt::Key_F3), true, MW::Hidden,
            Gate::ProgramUsers, Window::LostKeys);

    QMenu* help = addMenu(m_menuBar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    // No shortcut, no window and no printout: this item becomes enabled only once it has a
    // handler.
    addItem(help, QStringLiteral("mnuHelpF1"), QStringLiteral("Press F1 key for Help System"), QKeySequence());
    addItem(help, QStringLiteral("mnuLicense"), QStringLiteral("&License Agreement"), shift(Qt::Key_F8), true,
            MW::Stays, Gate::None, Window::License);
    addItem(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About Corvanta"), shift(Qt::Key_F9), true, MW::Stays,
            Gate::None, Window::About);
}

// A menu is recorded as an item too, with the same name on the QMenu and its menuAction, so
// setEffectiveEnabled finds its gate through the menu's objectName. Its Item has no window or
// printout, so hasAction is false for it; only setEffectiveEnabled sets its state.
QMenu* MainMenus::addMenu(QWidget* parent, const QString& name, const QString& caption, Gate gate)
{
    const Item item{name, caption, QKeySequence(), false, MW::Stays, gate, std::nullopt};
    auto* menu = new QMenu(item.caption, parent);
    menu->setObjectName(item.name);
    menu->menuAction()->setObjectName(item.name);
    // The parent is either the menu bar or a QMenu; these are the two cases handled.
    if (auto* bar = qobject_cast<QMenuBar*>(parent))
        bar->addMenu(menu);
    else
        qobject_cast<QMenu*>(parent)->addMenu(menu);
    m_menus.insert(item.name, menu);
    m_actions.insert(item.name, menu->menuAction());
    m_items.insert(item.name, item);
    // m_order keeps creation order for itemNames; the hashes keep none.
    m_order.append(item.name);
    return menu;
}

void MainMenus::addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                        bool savesFirst, MainWindow mainWindow, Gate gate, std::optional<navigation::Window> opens,
                        void (navigation::Navigator::*prints)())
{
    const Item item{name, caption, shortcut, savesFirst, mainWindow, gate, opens, prints};
    QAction* action = menu->addAction(item.caption);
    action->setObjectName(item.name);
    action->setShortcut(item.shortcut);
    // A text box keeps its own editing keys (Ctrl+C copies there); the items' keys act elsewhere.
    action->setShortcutContext(Qt::WindowShortcut);
    // Every item starts disabled; only applyPermissions or applyActivationPermissions turns it on.
    action->setEnabled(false);
    // The name is captured by value and hasAction is asked again when the action fires, so a
    // shortcut arriving after the item lost its action emits nothing. The receiver of chosen
    // handles saving first and then calls run.
    connect(action, &QAction::triggered, this, [this, name = item.name] {
        if (hasAction(name))
            emit chosen(name);
    });
    m_actions.insert(item.name, action);
    m_items.insert(item.name, item);
    m_order.append(item.name);
}

const MainMenus::Item& MainMenus::item(const QString& name) const
{
    // The static default keeps the returned reference valid for unknown names: gate None, no
    // window and null prints, so hasAction and run do nothing for it.
    static const Item none;
    const auto found = m_items.constFind(name);
    return found == m_items.constEnd() ? none : *found;
}

QStringList MainMenus::itemNames() const
{
    return m_order;
}

void MainMenus::setHandler(const QString& name, std::function<void()> handler)
{
    // The assertion acts only in debug builds; the check below stops release builds from storing a
    // handler under an unknown name.
    Q_ASSERT_X(m_items.contains(name), "MainMenus::setHandler", qPrintable(name + QStringLiteral(" is no item")));
    if (m_items.contains(name))
        m_handlers.insert(name, std::move(handler));
}

bool MainMenus::hasAction(const QString& name) const
{
    // A handler or a printout always counts. A window counts only while the navigator reports it
    // can open it.
    if (m_handlers.contains(name) || item(name).prints)
        return true;
    const std::optional<navigation::Window> opens = item(name).opens;
    return opens && nav().canOpen(*opens);
}

void MainMenus::run(const QString& name) const
{
    // value() yields an empty std::function for a name without a handler, which tests false. The
    // checks therefore fall through in the same order hasAction uses.
    if (const auto handler = m_handlers.value(name)) {
        handler();
        return;
    }
    if (const auto prints = item(name).prints) {
        (nav().*prints)();
        return;
    }
    // canOpen is asked again, so run on an item whose window cannot open does nothing rather than
    // calling open.
    if (const std::optional<navigation::Window> opens = item(name).opens; opens && nav().canOpen(*opens))
        nav().open(*opens);
}

bool MainMenus::isPermitted(const QString& name) const
{
    const ProgramState& s = ps();
    // Used for menus and items alike; a menu's name resolves to the gate passed to addMenu.
    // PinningAndReports is the one gate needing two permissions.
    switch (item(name).gate) {
    case Gate::None:
        return true;
    case Gate::CreateSystem:
        return s.permCreateSystem;
    case Gate::ProgramUsers:
        return s.permAddEditProgramUsers;
    case Gate::ReadPrintPinning:
        return s.permReadPrintPinning;
    case Gate::PinningAndReports:
        return s.permReadPrintPinning && s.permRunReports;
    case Gate::RunReports:
        return s.permRunReports;
    case Gate::IssueKeys2:
        return s.permIssueKeys2;
    }
    // Reached only for a Gate value outside the enumerators.
    return false;
}

// A menu is enabled when its parent is and its own gate allows. That result is passed down to
// submenus, and a leaf item also needs an action. Example: Complete System needs File (no gate),
// Print's RunReports, its own pinning and reports permissions, and its printout.
void MainMenus::setEffectiveEnabled(QMenu* menu, bool parentEnabled)
{
    const bool enabled = parentEnabled && isPermitted(menu->objectName());
    menu->menuAction()->setEnabled(enabled);
    for (QAction* action : menu->actions()) {
        // Separators have no name or gate and are left untouched.
        if (action->isSeparator())
            continue;
        if (QMenu* sub = action->menu()) {
            setEffectiveEnabled(sub, enabled);
            continue;
        }
        const QString name = action->objectName();
        action->setEnabled(enabled && hasAction(name) && isPermitted(name));
    }
}

void MainMenus::applyPermissions()
{
    // The bar's top-level actions are the menus' menuActions, so each walk starts with
    // parentEnabled true.
    for (QAction* top : m_menuBar->actions()) {
        if (QMenu* menu = top->menu())
            setEffectiveEnabled(menu, true);
    }
}

void MainMenus::applyActivationPermissions()
{
    // Reuses the Search menu's state from the last applyPermissions rather than recomputing it, so
    // it relies on that having run. Current Keys & Doors is left as it was.
    const bool findEnabled = m_menus.value(QStringLiteral("mnuFind"))->menuAction()->isEnabled();
    for (const QString& name : QStringList{QStringLiteral("mnuReturned"), QStringLiteral("mnuLost")}) {
        m_actions.value(name)->setEnabled(findEnabled && hasAction(name) && isPermitted(name));
    }
}
