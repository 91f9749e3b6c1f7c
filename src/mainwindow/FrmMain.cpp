#include "mainwindow/FrmMain.h"

#include "common/CompanyTexts.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "common/SystemRecordsets.h"
#include "common/report/ReportLogo.h"
#include "keysystem/KeyLevels.h"
#include "mainwindow/KeyEditor.h"
#include "mainwindow/KeyIdRegister.h"
#include "mainwindow/ListPanes.h"
#include "mainwindow/MainMenus.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ElidedLabel.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"
#include "platform/printer/PrintSetup.h"
#include "platform/vb/VbNumber.h"
#include "shell/IdleLogoff.h"
#include "shell/KeySystemRow.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>

FrmMain::FrmMain() : ActivityForm(QStringLiteral("frmMain"))
{
    readInParts(storedParts());
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    m_menus = new MainMenus(this);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setMouseTracking(true);
    m_client->setFixedSize(forms::px(8700), forms::px(6900));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menus->menuBar());
    layout->addWidget(m_client);
    // The window is of its designed size: enlarged, it would only move its controls about.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    buildHeader();
    buildDetails();
    buildButtons();
    m_pageView = new PageView(m_model, *this, m_client);
    m_pageView->addToButtonRow(cmdHelp);
    m_pageView->addToButtonRow(cmdExit);
    m_keyEditor = std::make_unique<KeyEditor>(
        KeyEditorBoxes{txtKeyway, txtKeyID, cmbDepartment, txtDescription, lblCuts, lblSerial, lblDate}, *m_pageView,
        binding());
    m_panes = new ListPanes(m_client, [this] {
        const int cell = m_pageView->selectedCell();
        const int pins = ps().pinCount;
        return SelectedKey{txtKeyID->text(), m_model.cellTag.at(cell), ChgKeyTag(grandMasterPosition(pins)), pins,
                           m_model.cellIsMaster.at(cell)};
    });
    connect(m_panes, &ListPanes::keyIdChosen, this, &FrmMain::showKeyIdLine);
    // The key-users window and the door register open over the main window, the key's typing settled first.
    connect(m_panes, &ListPanes::keyUserChosen, this, [this](const QString& userId) {
        if (mayLeaveKey())
            nav().showKeyUser(userId);
        else
            m_panes->unchooseLine();
    });
    connect(m_panes, &ListPanes::doorChosen, this, [this](qint32 doorId) {
        if (mayLeaveKey())
            nav().openDoor(doorId);
        else
            m_panes->unchooseLine();
    });
    // Known at once, so that the handler that saved opens or prints nothing for the gone system; left once
    // that handler has ended, so that it never runs on in an unloaded window.
    connect(m_keyEditor.get(), &KeyEditor::systemGone, this, [this] { m_isSystemGone = true; });
    connect(
        m_keyEditor.get(), &KeyEditor::systemGone, this, [] { nav().leaveGoneSystem(); }, Qt::QueuedConnection);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(idleTickMs());
    connect(Timer1, &QTimer::timeout, this, [] { IdleTick(); });
    connect(m_pageView, &PageView::pageViewEntered, this, [this] {
        m_panes->RestoreListLayout();
        m_panes->isListExpanded = false;
    });
    connect(m_pageView, &PageView::pageScrolling, this, [this] { m_panes->isListExpanded = false; });
    connect(m_pageView, &PageView::pageChanged, this, [this] { m_panes->isListExpanded = false; });
    connectMenus();
}

FrmMain::~FrmMain() = default;

void FrmMain::buildHeader()
{
    QWidget* w = m_client;
    forms::label(w, QStringLiteral("lblSystemCaption"), QStringLiteral("System Name"), {3480, 60, 2600, 240});
    // A name or address of 50 characters is longer than its place: it shows what fits and tells the rest.
    lblSystem = forms::control(new forms::ElidedLabel(w), QStringLiteral("lblSystem"), {3480, 280, 2600, 240});
    forms::label(w, QStringLiteral("lblPinsCaption"), QStringLiteral("# of Pins    Increment   Safety"),
                 {6200, 60, 2400, 240});
    lblNumofPins = forms::label(w, QStringLiteral("lblNumofPins"), QString(), {6200, 280, 700, 240});
    lblIncrement = forms::label(w, QStringLiteral("lblIncrement"), QString(), {7000, 280, 700, 240});
    lblSafety = forms::label(w, QStringLiteral("lblSafety"), QString(), {7800, 280, 700, 240});
    forms::label(w, QStringLiteral("lblAddressCaption"), QStringLiteral("Address"), {3480, 560, 2600, 240});
    lblAddress = forms::control(new forms::ElidedLabel(w), QStringLiteral("lblAddress"), {3480, 780, 2600, 240});
    forms::label(w, QStringLiteral("lblBrandCaption"), QStringLiteral("Lock Brand & Type"), {6200, 560, 2400, 240});
    lblBrand = forms::label(w, QStringLiteral("lblBrand"), QStringLiteral("None Selected"), {6200, 780, 2400, 240});
    lblNotes = forms::label(w, QStringLiteral("lblNotes"), QString(), {3480, 1060, 2600, 440});
    lblNotes->setWordWrap(true);
    // The angle pair and the control-key pair share one place; at most one of them shows.
    lblAngleLabel =
        forms::label(w, QStringLiteral("lblAngleLabel"), QStringLiteral("Angle Cuts"), {6200, 1060, 1200, 240});
    lblAngle = forms::label(w, QStringLiteral("lblAngle"), QString(), {6200, 1280, 1200, 240});
    lblControlKeyLabel =
        forms::label(w, QStringLiteral("lblControlKeyLabel"), QStringLiteral("Control Key"), {6200, 1060, 1200, 240});
    lblControlKey = forms::label(w, QStringLiteral("lblControlKey"), QString(), {6200, 1280, 1200, 240});
    lblSysid = forms::label(w, QStringLiteral("lblSysid"), QString(), {7800, 1280, 700, 240});
}

void FrmMain::buildDetails()
{
    QWidget* w = m_client;
    forms::label(w, QStringLiteral("lblKeywayCaption"), QStringLiteral("KeyWay"), {120, 120, 900, 240});
    txtKeyway = forms::control(new QLineEdit(w), QStringLiteral("txtKeyway"), {120, 340, 900, 285});
    forms::label(w, QStringLiteral("lblKeyIDCaption"), QStringLiteral("Key ID"), {1140, 120, 2235, 240});
    txtKeyID = forms::control(new QLineEdit(w), QStringLiteral("txtKeyID"), {1140, 340, 2235, 285});
    QPalette red = txtKeyID->palette();
    red.setColor(QPalette::Text, Qt::red);
    txtKeyID->setPalette(red);
    forms::label(w, QStringLiteral("lblDepartmentCaption"), QStringLiteral("Department"), {120, 700, 3255, 240});
    cmbDepartment = forms::control(new QComboBox(w), QStringLiteral("cmbDepartment"), {120, 920, 3255, 300},
                                   QStringLiteral("Click the down arrow to select from list."));
    cmbDepartment->setEditable(true);
    forms::label(w, QStringLiteral("lblDescriptionCaption"), QStringLiteral("Description of Use"),
                 {120, 1300, 3255, 240});
    txtDescription = forms::control(new forms::MemoBox(w), QStringLiteral("txtDescription"), {120, 1520, 3255, 900});
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblCuts = forms::label(w, QStringLiteral("lblCuts"), QString(), {120, 2520, 1500, 240});
    lblSerial = forms::label(w, QStringLiteral("lblSerial"), QString(), {1700, 2520, 1600, 240});
    lblDate = forms::label(w, QStringLiteral("lblDate"), QStringLiteral("Date Created:"), {120, 2820, 3255, 240});
}

void FrmMain::buildButtons()
{
    QWidget* w = m_client;
    cmdPinning = forms::button(w, QStringLiteral("cmdPinning"), QStringLiteral("&Pinning"), {3480, 1560, 975, 375},
                               QStringLiteral("Displays how to pin this cylinder."));
    cmdPrintPage =
        forms::button(w, QStringLiteral("cmdPrintPage"), QStringLiteral("Print Page"), {4680, 1560, 975, 375},
                      QStringLiteral("Prints a full page of change keys and masters."));
    // Alt+H opens the Help menu; the button is F1's, which it sends.
    cmdHelp = forms::button(w, QStringLiteral("cmdHelp"), QStringLiteral("Help"), {5400, 6120, 975, 375});
    cmdExit = forms::button(w, QStringLiteral("cmdExit"), QStringLiteral("E&xit"), {6840, 6120, 975, 375});
    picKT = new QLabel(w);
    picKT->setObjectName(QStringLiteral("picKT"));
    picKT->setPixmap(QPixmap::fromImage(report::defaultReportLogo()));
    picKT->hide();
    connect(cmdPinning, &QPushButton::clicked, this, &FrmMain::cmdPinning_Click);
    connect(cmdPrintPage, &QPushButton::clicked, this, &FrmMain::cmdPrintPage_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    connect(cmdExit, &QPushButton::clicked, this, &FrmMain::cmdExit_Click);
}

void FrmMain::connectMenus()
{
    // Items that only open a window do so through the navigator, as the menu table says.
    m_menus->setHandler(QStringLiteral("mnuFileNew"), [this] { switchSystem(true); });
    m_menus->setHandler(QStringLiteral("mnuFileOpen"), [this] { switchSystem(false); });
    m_menus->setHandler(QStringLiteral("mnuFilePrinter"), [this] { mnuFilePrinter_Click(); });
    m_menus->setHandler(QStringLiteral("mnuCompanyInfo"), [this] { mnuCompanyInfo_Click(); });
    m_menus->setHandler(QStringLiteral("mnuUsersAdd"), [this] { mnuUsersAdd_Click(); });
    m_menus->setHandler(QStringLiteral("mnuNetwork"), [this] { mnuNetwork_Click(); });
    // What the item says: help as F1 in this window opens it.
    m_menus->setHandler(QStringLiteral("mnuHelpF1"), [this] { ShowContextHelp(this); });
    connect(m_menus, &MainMenus::chosen, this, &FrmMain::menuChosen);
}

void FrmMain::menuChosen(const QString& name)
{
    const MainMenus::Item& item = m_menus->item(name);
    const forms::LeavingScope wayOut;
    if (item.savesFirst && !mayLeaveKey())
        return;
    m_menus->run(name);
    if (item.mainWindow == MainMenus::MainWindow::Hidden && !isUnloaded())
        hideForm();
}

void FrmMain::applyPermissions()
{
    const ProgramState& s = ps();
    cmdPinning->setEnabled(s.permReadPrintPinning);
    cmdPrintPage->setEnabled(s.permReadPrintPinning && s.permRunReports);
    m_menus->applyPermissions();
    m_keyEditor->setEditable(s.permAlterKeyInformation);
    for (QLabel* label : {lblAngleLabel, lblAngle, lblControlKeyLabel, lblControlKey})
        label->hide();
}

void FrmMain::Form_Load()
{
    BusyCursor busy;
    setWindowTitle(appTitle());
    m_isSwitchingSystem = false;
    m_hasSystem = false;
    applyPermissions();
    m_pageView->ClearPageCells();
    binding().clear();
    lblDate->setText(QStringLiteral("Date Created:"));
    Timer1->start();
    countKeyPressesAsActivity();
    if (!loadSystem())
        return;
    centerOnScreen();
    showForm();
}

// The system's row, recordsets, key type, last page and first page; false when the window is not to be
// shown (the system has vanished, or has no patterns).
bool FrmMain::loadSystem()
{
    QString error;
    if (!openSystemRecordset(SystemRecordset::KeySystemRow, &error) || ps().rsKeySystem.recordCount() == 0) {
        // Without its row the window would show the pins of whatever system was open before.
        dialogs::MsgBox(error.isEmpty() ? QStringLiteral("This Key System could not be found. Choose another one.")
                                        : error,
                        dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        leaveForChooser();
        return false;
    }
    const KeySystemRow system = showSystemRow();
    // The open system's brand, set once: a window that shows another brand is not overwritten by an activation.
    ps().currentLockBrand = lblBrand->text();
    ps().pinCount = qint16(vb::val(lblNumofPins->text()));
    m_numberOfPins = ps().pinCount;
    m_grandMaster = system.grandMaster.left(ps().pinCount);
    m_pageView->setGrandMaster(m_grandMaster);

    // The patterns are read once, by the page view, and give the system's extent as well as its pages.
    const bool opened = m_pageView->ReadSystemPatterns(&error) && openSystemRecordset(SystemRecordset::Doors, &error) &&
                        openSystemRecordset(SystemRecordset::Departments, &error) &&
                        openSystemRecordset(SystemRecordset::KeyUsers, &error) &&
                        openSystemRecordset(SystemRecordset::AllKeys, &error);
    if (!opened) {
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
        leaveForChooser();
        return false;
    }
    if (!openSystemRecordset(SystemRecordset::Maps))
        dialogs::MsgBox(QStringLiteral("No Map Files are available"), dialogs::vbOKOnly,
                        QStringLiteral("File Access Error"));
    FillDepartmentList();

    const std::optional<PageModel::LastPattern> last = m_model.lastByPosition();
    if (!last)
        return false;
    showSpecialRow(*last);
    m_pageView->setLastPage(m_model.lastPage());
    nav().closeKeySystemChooser();
    if (!m_pageView->LoadPage(&error))
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
    m_pageView->ShowMasterLevels(m_numberOfPins);
    m_hasSystem = true;
    return true;
}

KeySystemRow FrmMain::showSystemRow()
{
    ps().rsKeySystem.moveFirst();
    const KeySystemRow system = keySystemOf(ps().rsKeySystem);
    lblSystem->setText(system.name);
    lblAddress->setText(system.address);
    lblBrand->setText(system.lockBrand);
    lblSafety->setText(system.safetyFactor);
    lblNumofPins->setText(system.numberOfPins);
    lblIncrement->setText(system.pinIncrement);
    lblNotes->setText(system.notes);
    return system;
}

// The angle or control-key row, the last by position where the system has one, shows its cuts in the header.
void FrmMain::showSpecialRow(const PageModel::LastPattern& last)
{
    const bool showCuts = ps().permReadPrintPinning;
    // Without the permission to read cuts they are not put in the labels at all, hidden or not.
    const QString shownCuts = showCuts ? last.cuts : QString();
    if (last.position == kAngleRowPosition) {
        ps().controlKeyCuts = last.cuts;
        lblAngle->setText(shownCuts);
        lblAngleLabel->setVisible(showCuts);
        lblAngle->setVisible(showCuts);
    }
    ps().hasControlKey = last.position == kControlKeyRowPosition;
    if (ps().hasControlKey) {
        ps().controlKeyCuts = last.cuts;
        lblControlKey->setText(shownCuts);
        lblControlKeyLabel->setVisible(showCuts);
        lblControlKey->setVisible(showCuts);
    }
}

void FrmMain::leaveForChooser()
{
    unloadQuietly();
    nav().showKeySystemChooser();
}

void FrmMain::unloadQuietly()
{
    m_isSwitchingSystem = true;
    hideForm();
    unload();
}

void FrmMain::Form_Activate()
{
    if (!m_hasSystem)
        return;
    // The company data may have been saved over this window since it loaded.
    setWindowTitle(appTitle());
    LoadReportLogo();
    m_menus->applyActivationPermissions();
    BusyCursor busy;
    lblSysid->setText(QString::number(ps().currentSystemID));
    openSystemRecordset(SystemRecordset::UsertoUnit);
    FillDepartmentList();
    m_pageView->showNormalSize();
    // The key where the find window took the operator, or the one shown, read again when another window or
    // installation wrote the page since: what the operator typed into the key's details stays.
    m_pageView->showKey(ps().currentPage, ps().currentPosition);
}

bool FrmMain::showWhatIsStored()
{
    if (!m_hasSystem || m_isSystemGone)
        return true;
    BusyCursor busy;
    return showChangedParts();
}

// The shared recordsets are opened again each for its own table; the page and the lists show what moved, and come
// last, over the recordsets as they stand.
std::vector<forms::StoredParts::Show> FrmMain::storedParts()
{
    // The header: the system's row, and the company's title and logo the window carries.
    std::vector<forms::StoredParts::Show> parts{[this] {
        showSystemRow();
        setWindowTitle(appTitle());
        LoadReportLogo();
        return true;
    }};
    for (const SystemRecordset rows : {SystemRecordset::AllKeys, SystemRecordset::Departments, SystemRecordset::Doors,
                                       SystemRecordset::KeyUsers, SystemRecordset::UsertoUnit})
        parts.push_back([rows] { return openSystemRecordset(rows); });
    parts.push_back([this] {
        FillDepartmentList();
        m_pageView->showStoredPage();
        // The lists are of the key shown, whatever place a hand-off has asked for meanwhile.
        const qint16 askedPosition = ps().currentPosition;
        ps().currentPosition = qint16(m_pageView->selectedCell());
        m_panes->showStoredLists();
        ps().currentPosition = askedPosition;
        return true;
    });
    return parts;
}

void FrmMain::LoadReportLogo()
{
    picKT->setPixmap(QPixmap::fromImage(report::LoadReportLogo(picKT->pixmap().toImage())));
}

void FrmMain::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    Timer1->stop();
    if (!m_isSwitchingSystem)
        nav().open(navigation::Window::Exit);
}

void FrmMain::mouseMoveEvent(QMouseEvent* event)
{
    m_panes->RestoreListLayout();
    m_panes->isListExpanded = false;
    ActivityForm::mouseMoveEvent(event);
}

void FrmMain::FillDepartmentList()
{
    m_keyEditor->FillDepartmentList();
}

bool FrmMain::hasUnstoredTyping() const
{
    // Nothing is left to store into a system that is gone.
    return m_hasSystem && !m_isSystemGone && m_keyEditor->hasUnstoredTyping();
}

bool FrmMain::mayLeaveKey()
{
    if (!hasUnstoredTyping())
        return !m_isSystemGone;
    // A rename the key's units forbid is refused before anything is asked, as a store is: the operator is back in the
    // Key ID box.
    if (!storeBackAtTheTyping([this] { return m_keyEditor->isRenameAllowed(); }))
        return false;
    if (m_keyEditor->storesUnasked())
        return storeBackAtTheTyping([this] { return storeTyping(); });
    return mayLeave();
}

bool FrmMain::storeTyping()
{
    // Yes to the question about a key without a Key ID: the operator stays to type one.
    if (m_keyEditor->isWithoutKeyId()) {
        txtKeyID->setFocus();
        return false;
    }
    const bool isStored = m_keyEditor->store();
    return isStored && !m_isSystemGone;
}

QString FrmMain::ChgKeyTag(int cell) const
{
    return m_model.cellTag.at(cell);
}

// PageViewHost

void FrmMain::showCellDetails(int p, bool keepTyping)
{
    m_keyEditor->showCellDetails(p, keepTyping);
    if (!isVisible() && m_hasSystem)
        showForm();
}

void FrmMain::focusKeyEditor(bool isAnotherKey)
{
    txtKeyID->setFocus();
    // The panes list what the key shown opens and who holds it: they keep their lines for as long as it is shown.
    if (isAnotherKey)
        m_panes->clearKeyLists();
}

QString FrmMain::keyIdBoxText() const
{
    return txtKeyID->text();
}

void FrmMain::selectKeywayText()
{
    txtKeyway->setSelection(0, 12);
}

int FrmMain::safetyFactor() const
{
    return int(vb::val(lblSafety->text()));
}

void FrmMain::pageLoaded()
{
    FillDepartmentList();
}

// Menus and buttons

void FrmMain::showKeyIdLine(int page, int position)
{
    BusyCursor busy;
    if (!m_pageView->showKey(page, position))
        m_panes->unchooseLine();
}

QString FrmMain::storeQuestion() const
{
    if (m_keyEditor->isWithoutKeyId())
        return QStringLiteral("This key has no Key ID: the department and description typed are kept only with a "
                              "Key ID. Type one, or leave without them?\n\nYes: stay and type a Key ID. No: leave "
                              "without them.");
    return QStringLiteral("Are you sure you want to save changes to this record?");
}

void FrmMain::switchSystem(bool toCreateWindow)
{
    // No window loaded for this system outlives it: a store from one would write into the next.
    if (!forms::FormRegistry::instance().leaveKeySystem(this))
        return;
    if (toCreateWindow)
        nav().showCreateKeySystem();
    else
        nav().showKeySystemChooser();
    unloadQuietly();
}

void FrmMain::mnuFilePrinter_Click()
{
    printer::PrinterSetup();
}

void FrmMain::cmdExit_Click()
{
    if (!mayLeave())
        return;
    nav().open(navigation::Window::Exit);
    hideForm();
}

void FrmMain::mnuCompanyInfo_Click()
{
    // The company window then edits the stored company row instead of adding one.
    ps().isFirstRun = false;
    nav().open(navigation::Window::CompanyInfo);
    ps().isCompanyInfoFromMain = true;
}

void FrmMain::mnuUsersAdd_Click()
{
    if (ps().permAddEditProgramUsers) {
        nav().open(navigation::Window::Permissions);
        return;
    }
    dialogs::MsgBox(QStringLiteral("You Do Not Have Permission to Set User Paramiters"), dialogs::vbOKOnly, appTitle());
}

void FrmMain::mnuNetwork_Click()
{
    if (ps().permAddEditProgramUsers)
        nav().open(navigation::Window::NetworkSettings);
}

void FrmMain::cmdPrintPage_Click()
{
    if (mayLeaveKey())
        nav().printPageView();
}

void FrmMain::cmdPinning_Click()
{
    BusyCursor busy;
    if (!mayLeaveKey())
        return;
    const QString tag = ChgKeyTag(ps().currentPosition);
    const QString keyId = txtKeyID->text();
    if (tag.mid(ps().pinCount, 1) == QLatin1String("*") && isKeyIdBoxEmpty(keyId)) {
        dialogs::MsgBox(QStringLiteral("This Pattern is Not Recomended due to Safety Factor limitation"),
                        dialogs::vbOKOnly, appTitle());
        return;
    }
    ps().isMasterLevelKey = false;
    nav().openPinningChart();
}

PinningChartInput FrmMain::selectedKeyChart() const
{
    // The chart shows what this window read: it depends on those tables as this window does.
    noteWhatItShows();
    PinningChartInput input;
    // The cuts come from the cells, since lblCuts may be masked.
    input.keyCuts = ChgKeyTag(ps().currentPosition);
    input.grandMasterCuts = ChgKeyTag(grandMasterPosition(ps().pinCount));
    input.keyId = txtKeyID->text();
    input.keyWay = txtKeyway->text();
    input.systemName = lblSystem->text();
    input.address = lblAddress->text();
    input.department = cmbDepartment->currentText();
    input.description = txtDescription->toPlainText();
    input.lockBrand = lblBrand->text();
    input.controlKeyCuts = ps().controlKeyCuts;
    input.pinCount = ps().pinCount;
    input.hasControlKey = ps().hasControlKey;
    return input;
}

MainWindowState FrmMain::printState()
{
    // A printout carries the system's row as stored when it prints.
    showSystemRow();
    MainWindowState state;
    state.systemName = lblSystem->text();
    state.address = lblAddress->text();
    state.lockBrand = lblBrand->text();
    state.numberOfPins = lblNumofPins->text();
    state.currentPageCaption = pageView().lblCurrentPage->text();
    state.controlKey = lblControlKey->text();
    state.logo = picKT->pixmap().toImage();
    state.cellTag = m_model.cellTag;
    state.cellLabel = m_model.cellLabel;
    state.cellIsEmpty = m_model.cellIsEmpty;
    state.grandMasterTag = m_model.cellTag.at(grandMasterPosition(ps().pinCount));
    return state;
}

void FrmMain::showDepartment(const QString& department)
{
    const db::RecordingReads own = readingAsItsOwn();
    m_keyEditor->showRenamedDepartment(department);
}

namespace {

forms::FormSlot<FrmMain> mainSlot;

} // namespace

FrmMain& frmMain()
{
    return mainSlot();
}

bool isFrmMainLoaded()
{
    return mainSlot.isLoaded();
}

void openMainWindow()
{
    // A window that an opening without patterns left loaded is put away, so the new system loads afresh.
    if (isFrmMainLoaded() && !frmMain().isVisible()) {
        FrmMain& stale = frmMain();
        stale.unloadQuietly();
    }
    frmMain();
}
