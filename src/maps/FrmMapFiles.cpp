/*
 * Lets the user choose, for the open key system, a map database file and a map-file number, and
 * save that pair. It also repoints the folder part of the stored map bitmap paths and imports maps
 * and doors from another key system. The two text boxes are bound to the fields MapFile and
 * MapFileID. storedChoice reads the saved pair, and loading, saving, importing and
 * showWhatIsStored all pass it back through the binding. The systems list is filled before
 * storedChoice runs, because only a number that one of its rows holds is shown. The path panel
 * frmPath lies over the main controls, and ListMapFolders fills it again after each conversion.
 */
#include "maps/FrmMapFiles.h"

#include "common/ActiveSystem.h"
#include "common/CompanyTexts.h"
#include "common/GuardedWrite.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "maps/MapFilesStore.h"
#include "maps/MapImport.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"
#include "platform/vb/VbNumber.h"
#include "shell/OpenSystem.h"

#include <QFileInfo>

namespace {

// Each list row keeps its system number as plain text under this role, apart from its "number -
// name" label. Clicking a row copies this value into txtMapFileID, and lookups compare it through
// toInt.
constexpr int kSystemRole = Qt::UserRole;

// These are the field names under which the binding and every FieldValues carry the two boxes'
// values.
const QString kMapFile = QStringLiteral("MapFile");
const QString kMapFileID = QStringLiteral("MapFileID");

// A map-file number as Save takes it: empty is the open system's own; what is no number stays as typed.
QVariant mapSetAsStored(const QVariant& typed)
{
    const std::optional<SystemNumber> number = parseMapFileNumber(typed.toString(), ps().currentSystemID);
    // A number that parses comes back as its plain decimal text. Text that parses to no number is
    // only trimmed.
    return number ? QString::number(*number) : typed.toString().trimmed();
}

QPushButton* button(const QString& text, QWidget* parent, int left, int top, int width)
{
    // Every button made here is 375 tall and has no object name.
    auto* created = forms::button(parent, QString(), text, {left, top, width, 375});
    return created;
}

} // namespace

FrmMapFiles::FrmMapFiles() : Form(QStringLiteral("frmMapFiles"))
{
    setWindowTitle(QStringLiteral("Map Files"));
    // The window is sized in twips, which forms::px converts to pixels.
    setFixedSize(forms::px(6600), forms::px(5520));
    Label1 = forms::label(this, QString(), QStringLiteral("Map Files - Corvanta II or Plotvane files."),
                          {240, 120, 6000, 255});
    txtMapFile = forms::control(new QLineEdit(this), QString(), {240, 420, 4560, 315});
    cmdBrowse = button(QStringLiteral("Browse"), this, 4920, 390, 1335);
    Label2 = forms::label(this, QString(), QStringLiteral("Systems Available"), {240, 900, 3000, 255});
    lstSystems = forms::list(this, QString(), {240, 1140, 6000, 2400});
    Label3 = forms::label(this, QString(), QStringLiteral("Current System ID"), {240, 3690, 1800, 255});
    txtMapFileID = forms::control(new QLineEdit(this), QString(), {2160, 3660, 1200, 315});
    cmdImportMaps = button(QStringLiteral("Import Maps && Doors"), this, 240, 4140, 2880);
    cmdImportMaps->setToolTip(QStringLiteral("Import from other systems."));
    cmdConvertPath = button(QStringLiteral("Change Map Path"), this, 3360, 4140, 2880);
    cmdConvertPath->setToolTip(QStringLiteral("If your maps get moved you can change the pointers to them."));
    cmdHelp = button(QStringLiteral("Help"), this, 240, 4740, 1335);
    cmdSave = button(QStringLiteral("Save"), this, 2640, 4740, 1335);
    cmdDone = button(QStringLiteral("Done"), this, 4920, 4740, 1335);

    // The path panel covers most of the window and starts hidden. It paints its own background so
    // that the main controls beneath it do not show through, and only ListMapFolders shows it.
    frmPath = forms::control(new QGroupBox(QStringLiteral("Convert Map Location Records"), this), QString(),
                             {120, 120, 6360, 4500});
    lstPaths = forms::list(frmPath, QString(), {240, 360, 5880, 2400});
    Label4 = forms::label(frmPath, QString(), QStringLiteral("Change Selected Path to :"), {240, 2880, 3000, 255});
    txtNewPath = forms::control(new QLineEdit(frmPath), QString(), {240, 3120, 5880, 315});
    cmdConvert = button(QStringLiteral("Convert"), frmPath, 3120, 3720, 1335);
    cmdCancel = button(QStringLiteral("Cancel"), frmPath, 4680, 3720, 1335);
    frmPath->setAutoFillBackground(true);
    frmPath->hide();

    // Each box has its own normalizer, so typed values are put in the form the store uses before
    // the binding handles them.
    binding()
        .text(txtMapFile, kMapFile, [](const QVariant& typed) { return QVariant(mapFileAsStored(typed.toString())); })
        .text(txtMapFileID, kMapFileID, mapSetAsStored);

    connect(cmdBrowse, &QPushButton::clicked, this, &FrmMapFiles::cmdBrowse_Click);
    // Only a click copies the row's number into the ID box; the box is not kept in step with the
    // selection otherwise.
    connect(lstSystems, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { txtMapFileID->setText(item->data(kSystemRole).toString()); });
    // Save reports success as a bool, and storeTyping reuses the same handler.
    storesOnPress(cmdSave, [this] { return cmdSave_Click(); });
    connect(cmdConvertPath, &QPushButton::clicked, this, &FrmMapFiles::ListMapFolders);
    connect(lstPaths, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { txtNewPath->setText(item->text()); });
    connect(cmdConvert, &QPushButton::clicked, this, &FrmMapFiles::cmdConvert_Click);
    // Convert renames this button to "Done", so closing the panel sets its text back for the next
    // time it opens.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        cmdCancel->setText(QStringLiteral("Cancel"));
        frmPath->hide();
    });
    connect(cmdImportMaps, &QPushButton::clicked, this, &FrmMapFiles::cmdImportMaps_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { unload(); });
    setCancelButtons({cmdCancel, cmdDone});
    centerOnScreen();
}

// Every error from a load, read or save goes through this exclamation box, titled with the
// application title.
void FrmMapFiles::tell(const QString& text)
{
    dialogs::MsgBox(text, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
}

void FrmMapFiles::Form_Load()
{
    // The list must be filled first, because storedChoice shows a stored number only when some row
    // holds it.
    FillSystemsList();
    if (const std::optional<forms::FieldValues> stored = storedChoice())
        binding().show(*stored);
}

std::optional<forms::FieldValues> FrmMapFiles::storedChoice()
{
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    // A failed activeSystem skips the second read, and its message is reported. Either failure is
    // told once and yields no values.
    const std::optional<MapFileChoice> choice = system ? storedMapFileChoice(*system, &error) : std::nullopt;
    if (!choice) {
        tell(error);
        return std::nullopt;
    }
    // A number that names no key system shows as none.
    QString number;
    // For example, if the stored mapSet is 12 and the list holds only systems 3 and 7, number
    // stays empty and the ID box shows blank.
    for (int row = 0; row < lstSystems->count(); ++row) {
        if (lstSystems->item(row)->data(kSystemRole).toInt() == choice->mapSet)
            number = QString::number(choice->mapSet);
    }
    return forms::FieldValues{{kMapFile, choice->file}, {kMapFileID, number}};
}

bool FrmMapFiles::showWhatIsStored()
{
    // The selected system is remembered by number before the list is rebuilt, because clear()
    // drops the selection. If that system is no longer listed, no row ends up selected.
    const int pickedRow = lstSystems->currentRow();
    const QVariant picked = pickedRow < 0 ? QVariant() : lstSystems->item(pickedRow)->data(kSystemRole);
    FillSystemsList();
    for (int row = 0; row < lstSystems->count() && picked.isValid(); ++row) {
        if (lstSystems->item(row)->data(kSystemRole) == picked)
            lstSystems->setCurrentRow(row);
    }
    const std::optional<forms::FieldValues> stored = storedChoice();
    if (!stored)
        return false;
    binding().refresh(*stored);
    // The folder list is reread only while the panel is showing, so a hidden panel is left as it
    // is.
    if (frmPath->isVisible())
        ListMapFolders();
    return true;
}

void FrmMapFiles::Form_Unload(bool& cancel)
{
    // cancel is never set, so unloading always goes ahead and returns to the main window.
    Q_UNUSED(cancel)
    nav().showMainWindow();
}

void FrmMapFiles::FillSystemsList()
{
    // The list is cleared first, so a failed read leaves it empty rather than showing old rows.
    lstSystems->clear();
    QString error;
    const std::optional<QList<KeySystemEntry>> systems = listKeySystems(*ps().keyDb, &error);
    if (!systems) {
        tell(error);
        return;
    }
    for (const KeySystemEntry& system : *systems) {
        const QString number = QString::number(system.systemNumber);
        auto* item =
            new QListWidgetItem(vb::str(system.systemNumber) + QStringLiteral(" - ") + system.systemName, lstSystems);
        item->setData(kSystemRole, number);
    }
}

void FrmMapFiles::cmdBrowse_Click()
{
    const QString chosen =
        dialogs::OpenFileDialog(QStringLiteral("Map Files"), QStringLiteral("Map Databases (*.pvx;*.cv2)|*.pvx;*.cv2"),
                                QFileInfo(ps().mapDbPath).absolutePath());
    if (!chosen.isEmpty())
        txtMapFile->setText(chosen);
    // The systems list is rebuilt whether or not a file was chosen.
    FillSystemsList();
}

bool FrmMapFiles::cmdSave_Click()
{
    const forms::FieldValues typed = binding().typed();
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<SystemNumber> number =
        system ? parseMapFileNumber(typed.value(kMapFileID).toString(), system->number, &error) : std::nullopt;
    if (!number) {
        tell(error);
        return false;
    }
    bool saved;
    {
        // The busy cursor covers only the write and ends before any message box appears.
        const BusyCursor busy;
        saved = saveMapFileChoice(*system, typed.value(kMapFile).toString(), *number, &error);
    }
    if (!saved) {
        // When answerGoneWrite does not take the error, it is shown under a "Select Map File"
        // heading.
        if (!answerGoneWrite(error, {}))
            tell(QStringLiteral("Select Map File\n\n") + error);
        return false;
    }
    // After a save the boxes show the choice as now stored, so a number matching no listed system
    // comes back blank.
    if (const std::optional<forms::FieldValues> stored = storedChoice())
        binding().show(*stored);
    return true;
}

void FrmMapFiles::ListMapFolders()
{
    lstPaths->clear();
    // The panel is shown before anything is read. With no active system or no map database, it
    // opens with an empty list.
    frmPath->show();
    frmPath->raise();
    const std::optional<ActiveSystem> system = activeSystem();
    if (!system || !system->mapDb)
        return;
    QString error;
    // The folders come from the maps of the system's own map-file number.
    const std::optional<QList<MapRecord>> maps = readMapSet(*system->mapDb, mapFileNumber(*system), &error);
    if (!maps) {
        tell(error);
        return;
    }
    lstPaths->addItems(mapFolders(*maps));
}

void FrmMapFiles::cmdConvert_Click()
{
    // The button becomes "Done" as soon as Convert is pressed, even if a later step stops the
    // change.
    cmdCancel->setText(QStringLiteral("Done"));
    QString folder = txtNewPath->text().trimmed();
    // A folder that does not exist is used only after the user answers Yes.
    if (!QFileInfo(folder).isDir() &&
        dialogs::MsgBox(QStringLiteral("That Directory does not exist.  Are you sure? "), dialogs::vbYesNo,
                        QStringLiteral("Confirm Change")) != dialogs::vbYes)
        return;
    // A trailing slash is added and written back, so the box shows the folder as it is stored;
    // "maps/new" becomes "maps/new/".
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
        txtNewPath->setText(folder);
    }
    if (dialogs::MsgBox(QStringLiteral("Please confirm change: "), dialogs::vbOKCancel,
                        QStringLiteral("Confirm Change")) != dialogs::vbOK)
        return;
    // The selection and the system are checked only after both confirmations. Without either,
    // nothing happens and nothing is said.
    const QListWidgetItem* selected = lstPaths->currentItem();
    const std::optional<ActiveSystem> system = activeSystem();
    if (!selected || !system || !system->mapDb)
        return;
    QString error;
    bool converted;
    {
        const BusyCursor busy;
        converted = convertMapFolder(*system, selected->text(), folder, nullptr, &error);
    }
    if (!converted && !answerGoneWrite(error, {}))
        tell(error);
    // The list is reloaded whether or not the conversion succeeded, so it shows the folders as now
    // stored.
    ListMapFolders();
}

void FrmMapFiles::cmdImportMaps_Click()
{
    // The source is checked before anything is asked: the questions name the system the rows come from.
    QString message;
    const std::optional<ActiveSystem> system = activeSystem(&message);
    // The source number is read from the ID box and parsed against the active system's number. Any
    // failure is shown in a plain box with no title.
    const std::optional<SystemNumber> source =
        system ? parseImportSource(txtMapFileID->text(), system->number, &message) : std::nullopt;
    if (!source) {
        dialogs::MsgBox(message, dialogs::vbOKOnly, QString());
        return;
    }
    const QListWidgetItem* line = nullptr;
    // The row for the source gives the system's label text used in the first confirmation.
    for (int row = 0; row < lstSystems->count() && !line; ++row) {
        if (lstSystems->item(row)->data(kSystemRole).toInt() == *source)
            line = lstSystems->item(row);
    }
    if (!line) {
        tell(QStringLiteral("There is no key system #%1 to import from.").arg(*source));
        return;
    }
    if (dialogs::MsgBox(QStringLiteral("This will import Doors and Maps from system #") + QString::number(*source) +
                            QStringLiteral(" - ") + line->text() + QStringLiteral(", continue?"),
                        dialogs::vbYesNo, QStringLiteral("Import Maps & Doors")) != dialogs::vbYes)
        return;
    if (dialogs::MsgBox(
            QStringLiteral("This should only be performed on systems without existing doors and maps, are you sure?"),
            dialogs::vbYesNo, QStringLiteral("Import Maps & Doors")) != dialogs::vbYes)
        return;
    // The import runs only after two Yes answers.
    std::optional<ImportSummary> summary;
    {
        const BusyCursor busy;
        summary = importMapsAndDoors(*system, *source, &message);
    }
    if (!summary) {
        tell(QStringLiteral("Nothing was imported: ") + message);
        return;
    }
    // The number was the import's source, not a choice to save: the box shows the map-file number as stored
    // again, which the import leaves as it was. A map database typed stays typed.
    if (const std::optional<forms::FieldValues> stored = storedChoice()) {
        binding().fill(kMapFileID, stored->value(kMapFileID));
        binding().refresh(*stored);
    }
    dialogs::MsgBox(importSummaryText(*summary), dialogs::vbOKOnly | dialogs::vbInformation,
                    QStringLiteral("Import Maps & Doors"));
}

FrmMapFiles& frmMapFiles()
{
    static forms::FormSlot<FrmMapFiles> slot;
    // One function-local slot is built on the first call and used by every later call.
    return slot();
}
