#include "shell/FrmOpenFile.h"

#include "common/CompanyTexts.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"
#include "shell/KeySystemDelete.h"
#include "shell/OpenSystem.h"

#include <QKeyEvent>

namespace {

constexpr int SystemIDRole = Qt::UserRole;
// The system's stored name; the line itself may add what tells two systems of one name apart.
constexpr int SystemNameRole = Qt::UserRole + 1;

// The system a line of the list stands for: its number and its stored name.
KeySystemEntry entryOf(const QListWidgetItem& line)
{
    KeySystemEntry system;
    system.systemNumber = SystemNumber(line.data(SystemIDRole).toInt());
    system.systemName = line.data(SystemNameRole).toString();
    return system;
}

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

FrmOpenFile::FrmOpenFile() : ActivityForm(QStringLiteral("frmOpenFile"))
{
    setOfTheRun();
    setWindowTitle(QStringLiteral("Corvanta II - Open File"));
    setFixedSize(forms::px(3855), forms::px(3375));

    Label1 = forms::label(this, QString(),
                          QStringLiteral("Select the Key System you wish to access   Then click on Open or Delete"),
                          {240, 120, 3375, 375});
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QPalette highlight = Label1->palette();
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::Highlight));
    Label1->setPalette(highlight);

    lstSystemFiles = forms::list(this, QString(), {240, 600, 3375, 2010});
    lstSystemFiles->setSelectionMode(QAbstractItemView::SingleSelection);

    cmdDelete = forms::button(this, QString(), QStringLiteral("&Delete"), {240, 2880, 975, 375});
    cmdOpen = forms::button(this, QString(), QStringLiteral("&Open"), {1440, 2880, 975, 375});
    cmdNew = forms::button(this, QString(), QStringLiteral("&New"), {2640, 2880, 975, 375});

    lstSystemFiles->installEventFilter(this);
    cmdOpen->installEventFilter(this);
    connect(cmdOpen, &QPushButton::clicked, this, &FrmOpenFile::OpenSelectedSystem);
    connect(lstSystemFiles, &QListWidget::itemDoubleClicked, this, &FrmOpenFile::OpenSelectedSystem);
    connect(cmdNew, &QPushButton::clicked, this, &FrmOpenFile::cmdNew_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &FrmOpenFile::DeleteKeySystem);
    centerOnScreen();
}

void FrmOpenFile::Form_Load()
{
    isLeavingOpenFile = false;
    cmdNew->setEnabled(ps().permCreateSystem);
    cmdDelete->setEnabled(ps().permCreateSystem);
    cmdOpen->setEnabled(true);
    fillList();
}

void FrmOpenFile::Form_Activate()
{
    ps().currentPosition = 0;
}

std::optional<QList<KeySystemEntry>> FrmOpenFile::readSystems()
{
    for (;;) {
        QString error;
        if (ps().keyDb) {
            // Kept open, whole and updatable, for the map-files window.
            ps().rsKeySystemList.openTable(*ps().keyDb, QStringLiteral("KeySystem"));
            if (std::optional<QList<KeySystemEntry>> systems = listKeySystems(*ps().keyDb, &error))
                return systems;
        } else {
            error = QStringLiteral("The key-system database is not open.");
        }
        // An empty list offers nothing to choose: the operator tries again or ends the run.
        restoreNormalCursor();
        const QString text = QStringLiteral("The key systems cannot be read from the key-system database '%1': %2\n\n"
                                            "Retry reads them again. If the file is damaged, end Corvanta II and put "
                                            "back the last backup copy of that file.")
                                 .arg(ps().keyDbPath, error);
        if (dialogs::MsgBox(text, dialogs::vbRetryCancel | dialogs::vbCritical, appTitle()) != dialogs::vbRetry) {
            forms::End();
            return std::nullopt;
        }
    }
}

bool FrmOpenFile::fillList()
{
    lstSystemFiles->clear();
    const std::optional<QList<KeySystemEntry>> systems = readSystems();
    if (!systems)
        return false;
    if (systems->isEmpty()) {
        restoreNormalCursor();
        nav().showCreateKeySystem();
        leave();
        return false;
    }
    // Systems of one name are told apart by their number and address, before any of them is opened or deleted.
    const QStringList captions = keySystemCaptions(*systems);
    int current = 0;
    for (int row = 0; row < systems->size(); ++row) {
        auto* item = new QListWidgetItem(captions.at(row), lstSystemFiles);
        item->setData(SystemIDRole, systems->at(row).systemNumber);
        item->setData(SystemNameRole, systems->at(row).systemName);
        if (systems->at(row).systemNumber == ps().currentSystemID && ps().currentSystemID != 0)
            current = row;
    }
    // The system just created, or the one left for the chooser, stands selected; else the first.
    lstSystemFiles->setCurrentRow(current);
    ps().currentPage = 1;
    return true;
}

bool FrmOpenFile::showWhatIsStored()
{
    const QListWidgetItem* item = lstSystemFiles->currentItem();
    const QVariant picked = item ? item->data(SystemIDRole) : QVariant();
    if (!fillList())
        return false;
    for (int row = 0; row < lstSystemFiles->count() && picked.isValid(); ++row) {
        if (lstSystemFiles->item(row)->data(SystemIDRole) == picked)
            lstSystemFiles->setCurrentRow(row);
    }
    return true;
}

void FrmOpenFile::reportVanished(const QString& name)
{
    restoreNormalCursor();
    dialogs::MsgBox(QStringLiteral("The key system '%1' is no longer in the key-system database; another "
                                   "installation may have deleted it. The list now shows the key systems there are.")
                        .arg(name),
                    dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
    fillList();
}

void FrmOpenFile::OpenSelectedSystem()
{
    const QListWidgetItem* item = lstSystemFiles->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString name = item->text();
    const KeySystemEntry system = entryOf(*item);

    QString error;
    OpenSystemResult result;
    {
        const BusyCursor busy;
        result = openKeySystem(system, nullptr, &error);
    }
    switch (result) {
    case OpenSystemResult::Vanished:
        reportVanished(name);
        return;
    case OpenSystemResult::NoSystemNumber:
        dialogs::MsgBox(QStringLiteral("The key system '%1' has no system number and cannot be opened.").arg(name),
                        dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return;
    case OpenSystemResult::Failed:
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
        return;
    case OpenSystemResult::OpenedWithoutMaps:
        // The main window's load gives the notice that no map files are available.
    case OpenSystemResult::Opened:
        break;
    }

    const BusyCursor busy;
    isLeavingOpenFile = true;
    hideForm();
    nav().openMainWindow();
    leave();
}

void FrmOpenFile::DeleteKeySystem()
{
    if (!ps().permCreateSystem)
        return;
    const QListWidgetItem* item = lstSystemFiles->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString name = item->text();
    const KeySystemEntry system = entryOf(*item);
    const SystemNumber systemNumber = system.systemNumber;
    ProgramState& s = ps();

    // Each question that destroys data has No for Enter, so a key pressed in haste keeps the system.
    if (dialogs::MsgBox(QStringLiteral("Are You sure you want to delete the '%1' Master Key System?").arg(name),
                        dialogs::vbYesNo | dialogs::vbDefaultButton2, appTitle()) == dialogs::vbNo)
        return;
    if (dialogs::MsgBox(
            QStringLiteral("Are You realy sure? This will irrevocably remove the '%1' Master Key System?").arg(name),
            dialogs::vbYesNo | dialogs::vbDefaultButton2, appTitle()) == dialogs::vbNo)
        return;
    if (!s.keyDb || !keySystemExists(*s.keyDb, system)) {
        reportVanished(name);
        return;
    }
    // Read before the system's row goes: it may name a map database of its own.
    const QString mapPath = keySystemMapDatabasePath(*s.keyDb, systemNumber);

    // Both map boxes come before any row goes, so the deletion holds no lock while a box waits.
    dialogs::MsgBox(QStringLiteral("The Map files may be used or usable by other Systems Delete??"
                                   "?!!!!"),
                    dialogs::vbOKOnly);
    const int mapAnswer = dialogs::MsgBox(QStringLiteral("Are you sure? This action is not reversible y/n"),
                                          dialogs::vbYesNo | dialogs::vbDefaultButton2);

    QString error;
    DeleteSystemResult result;
    {
        const BusyCursor busy;
        s.currentSystemID = systemNumber;
        // The key-system database may have been closed while a box waited.
        const db::Database* keyDb = openKeyDb(&error);
        result = keyDb ? deleteKeySystem(*keyDb, system, mapAnswer != dialogs::vbNo ? mapPath : QString(), &error)
                       : DeleteSystemResult::Failed;
        s.currentSystemID = 0;
    }
    if (result == DeleteSystemResult::Vanished) {
        reportVanished(name);
        return;
    }
    if (result == DeleteSystemResult::Failed) {
        dialogs::MsgBox(QStringLiteral("The key system '%1' was not deleted: %2").arg(name, error),
                        dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
        return;
    }
    s.currentPage = 1;
    fillList();
}

void FrmOpenFile::cmdNew_Click()
{
    if (!ps().permCreateSystem)
        return;
    nav().showCreateKeySystem();
    leave();
}

void FrmOpenFile::leave()
{
    isLeavingOpenFile = true;
    unload();
}

bool FrmOpenFile::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lstSystemFiles || watched == cmdOpen) && isEnter(event)) {
        OpenSelectedSystem();
        return true;
    }
    return ActivityForm::eventFilter(watched, event);
}

void FrmOpenFile::keyPressEvent(QKeyEvent* event)
{
    // Enter that New or Delete let pass reaches the window too; only the window's own opens the system.
    const QWidget* focus = focusWidget();
    if (isEnter(event) && (!focus || focus == this)) {
        OpenSelectedSystem();
        return;
    }
    // Escape has no effect.
    ActivityForm::keyPressEvent(event);
}

void FrmOpenFile::Form_Unload(bool& cancel)
{
    // Closed without a choice: there is nothing to go on to, once the windows still open have kept their typing.
    if (isLeavingOpenFile)
        return;
    if (!forms::FormRegistry::instance().mayEndProgram(forms::Leaving::Ask)) {
        cancel = true;
        return;
    }
    forms::End();
}

namespace {

forms::FormSlot<FrmOpenFile> chooserSlot;

} // namespace

FrmOpenFile& frmOpenFile()
{
    return chooserSlot();
}

bool isKeySystemChooserLoaded()
{
    return chooserSlot.isLoaded();
}

void closeKeySystemChooser()
{
    if (isKeySystemChooserLoaded())
        frmOpenFile().leave();
}
