#pragma once

#include "common/Idle.h"
#include "keysystem/PinningChartLayout.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/PageModel.h"
#include "mainwindow/PageView.h"
#include "platform/forms/MemoBox.h"
#include "shell/KeySystemRow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

class KeyEditor;
class ListPanes;
class MainMenus;

// The main window: one page of the open key system in the Page View, the masters above the selected
// key, its details with their save rules, the list panes, and the menus that open every other window.
// It is a shell: the page model and view, the key editor, the panes and the menus do the work.
class FrmMain : public ActivityForm, private PageViewHost
{
    Q_OBJECT

public:
    FrmMain();
    ~FrmMain() override;

    // The leaving rule of every move that leaves the key shown (another cell, page or list line, a menu item,
    // Pinning, Print Page): a rename that units forbid is refused first; a key given its first Key ID, or
    // selected by a page load, is stored without a question; other typing asks the window's question. False when
    // the operator stays with the key and its typing (Cancel, or a store that was refused, which it has said)
    // or the system is gone: nothing is to follow.
    bool mayLeaveKey() override;
    // Refills the department list from rsDepartment, keeping the typed text (upper-cased).
    void FillDepartmentList();
    bool hasUnstoredTyping() const override;

    // The tag of a Page View cell (0 to 108): the cuts and the not-recommended marker, "0000000 " for an
    // empty cell. The tag of cell pinCount + 101 is the grand master (its digits and a blank).
    QString ChgKeyTag(int cell) const;
    PageModel& pageModel() { return m_model; }
    PageView& pageView() { return *m_pageView; }
    KeyEditor& keyEditor() { return *m_keyEditor; }
    ListPanes& listPanes() { return *m_panes; }
    MainMenus& menus() { return *m_menus; }

    // What the pinning chart of the selected key shows.
    PinningChartInput selectedKeyChart() const;
    // What a printout started here prints of the window: a copy, so the printout never reads its controls.
    MainWindowState printState();
    // A department renamed elsewhere shows at once in the department box.
    void showDepartment(const QString& department);
    // The load found the system with its patterns and shows it.
    bool hasOpenSystem() const { return m_hasSystem; }
    // Unloads without offering the exit window: another system is being opened.
    void unloadQuietly();
    // Unloads quietly and shows the chooser: the open system is gone.
    void leaveForChooser();

    // Header: the open system's `KeySystem` row.
    QLabel* lblSystem;
    QLabel* lblSysid;
    QLabel* lblAddress;
    QLabel* lblBrand;
    QLabel* lblNumofPins;
    QLabel* lblIncrement;
    QLabel* lblSafety;
    QLabel* lblNotes;
    QLabel* lblAngleLabel;
    QLabel* lblAngle;
    QLabel* lblControlKeyLabel;
    QLabel* lblControlKey;

    // The selected key's details.
    QLineEdit* txtKeyway;
    QLineEdit* txtKeyID;
    QComboBox* cmbDepartment;
    forms::MemoBox* txtDescription;
    QLabel* lblCuts;
    QLabel* lblSerial;
    QLabel* lblDate;

    QPushButton* cmdPinning;
    QPushButton* cmdPrintPage;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;
    // The company logo for printouts (hidden).
    QLabel* picKT;
    // Every 50,000 ms while the window is loaded, hidden or not: one tick of the inactivity log-off.
    QTimer* Timer1;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    bool storeTyping() override;
    QString storeQuestion() const override;
    // The page, the Key IDs, departments, doors and units: brought back, the window reads again only when they were
    // written since.
    // The key shown as stored now, the typing kept over it, and the lists as stored.
    bool showWhatIsStored() override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // PageViewHost
    void showCellDetails(int p, bool keepTyping) override;
    void focusKeyEditor(bool isAnotherKey) override;
    QString keyIdBoxText() const override;
    void selectKeywayText() override;
    int safetyFactor() const override;
    void pageLoaded() override;

    void buildHeader();
    void buildDetails();
    void buildButtons();
    void applyPermissions();
    bool loadSystem();
    void showSpecialRow(const PageModel::LastPattern& last);
    void LoadReportLogo();
    void connectMenus();
    void switchSystem(bool toCreateWindow);
    void menuChosen(const QString& name);
    void cmdPinning_Click();
    void cmdPrintPage_Click();
    void cmdExit_Click();
    void mnuFilePrinter_Click();
    void mnuCompanyInfo_Click();
    void mnuUsersAdd_Click();
    void mnuNetwork_Click();
    void showKeyIdLine(int page, int position);
    std::vector<forms::StoredParts::Show> storedParts();
    // Shows the open system's row, as stored now, in the header.
    KeySystemRow showSystemRow();

    PageModel m_model;
    PageView* m_pageView = nullptr;
    std::unique_ptr<KeyEditor> m_keyEditor;
    ListPanes* m_panes = nullptr;
    MainMenus* m_menus = nullptr;
    QString m_grandMaster;
    int m_numberOfPins = 0;
    bool m_isSwitchingSystem = false;
    bool m_isSystemGone = false;
    bool m_hasSystem = false;
    QWidget* m_client = nullptr;
    // What the window shows of the key-system file, each part read again when its own tables moved.
};

FrmMain& frmMain();
bool isFrmMainLoaded();

// The chooser has opened a system: the main window loads it afresh (a window left loaded by an opening
// that found no patterns is put away first) and shows it.
void openMainWindow();
