#include "shell/FrmNetwork.h"

#include "common/AppSettings.h"
#include "common/CompanyTexts.h"
#include "common/GuardedWrite.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/db/Database.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"
#include "shell/DeliveredFiles.h"
#include "shell/FrmDrive.h"
#include "shell/FrmExit.h"
#include "shell/NetworkSettings.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

QString localKeyDbPath()
{
    return AppSettings::programFolder() + QLatin1Char('/') + DeliveredFiles::keyDbFileName;
}

// Whether the file can serve as the key-system database: it holds every table and field of one. Only
// looked at: the file is not opened for use, so a file refused here stays as it was.
bool isKeySystemDatabase(const QString& path, QString* reason)
{
    return db::Database::check(path, DeliveredFiles::keySystemSchema(), reason);
}

const QString keyDbPathField = QStringLiteral("NetworkPath");
const QString personnelFileField = QStringLiteral("PersonelFile");
const QString personnelTableField = QStringLiteral("PersonelTable");
const QString networkedField = QStringLiteral("Networked");
const QString personnelField = QStringLiteral("personel");
const QString mapFolderField = QStringLiteral("MapFolder");

// The settings as the boxes show them; an option group's value is the index of its button chosen.
forms::FieldValues rowOf(const NetworkSettings& settings)
{
    return {{keyDbPathField, settings.keyDbPath},
            {personnelFileField, settings.personnelFile},
            {personnelTableField, settings.personnelTable},
            {networkedField, settings.networked ? 1 : 0},
            {personnelField, settings.networkedPersonnel ? 1 : 0},
            {mapFolderField, settings.mapFolder}};
}

// The settings as the window shows them: a map folder equal to the key-system database path is a setting never made,
// the program folder; in local mode the database is the program folder's own, whatever path the row still holds.
forms::FieldValues shownRowOf(NetworkSettings settings)
{
    if (settings.mapFolder == settings.keyDbPath)
        settings.mapFolder = AppSettings::programFolder();
    if (!settings.networked)
        settings.keyDbPath = localKeyDbPath();
    return rowOf(settings);
}

// The settings the fields name, as their store names them.
std::vector<NetworkSetting> settingsNamed(const QStringList& fields)
{
    static const std::pair<QString, NetworkSetting> settings[] = {
        {keyDbPathField, NetworkSetting::KeyDbPath},           {personnelFileField, NetworkSetting::PersonnelFile},
        {personnelTableField, NetworkSetting::PersonnelTable}, {networkedField, NetworkSetting::Networked},
        {personnelField, NetworkSetting::NetworkedPersonnel},  {mapFolderField, NetworkSetting::MapFolder},
    };
    std::vector<NetworkSetting> named;
    for (const auto& [field, setting] : settings) {
        if (fields.contains(field))
            named.push_back(setting);
    }
    return named;
}

NetworkSettings settingsOf(const forms::FieldValues& row)
{
    return {row.value(keyDbPathField).toString(),      row.value(personnelFileField).toString(),
            row.value(personnelTableField).toString(), row.value(networkedField).toInt() == 1,
            row.value(personnelField).toInt() == 1,    row.value(mapFolderField).toString()};
}

void sayRestartNeeded()
{
    dialogs::MsgBox(QStringLiteral("You will need to restart Corvanta II now."), dialogs::vbOKOnly);
}

} // namespace

FrmNetwork::FrmNetwork() : Form(QStringLiteral("frmNetwork"))
{
    setWindowTitle(QStringLiteral("Corvanta II - Network Access"));
    setFixedSize(forms::px(6720), forms::px(6300));

    Frame1 = forms::control(new QGroupBox(QStringLiteral("System Data File Location"), this), QString(),
                            {120, 120, 6480, 3120});
    optLocal = forms::control(new QRadioButton(QStringLiteral("Local"), Frame1), QString(), {240, 360, 1500, 300});
    optLocal->setChecked(true);
    optNetwork = forms::control(new QRadioButton(QStringLiteral("Network"), Frame1), QString(), {1920, 360, 1500, 300});
    lblNetPath = forms::label(Frame1, QString(), QStringLiteral("System File Location"), {240, 780, 3000, 255});
    txtNetPath = forms::control(new QLineEdit(QStringLiteral("This is the location of the files."), Frame1), QString(),
                                {240, 1050, 4800, 315});
    cmdBrowse[0] = forms::button(Frame1, QString(), QStringLiteral("&Browse..."), {5160, 1020, 1140, 375});
    Label2 = forms::label(Frame1, QString(),
                          QStringLiteral("Copy both KeySystem.cv2 and MapSystem.pvx to destination folder."),
                          {240, 1500, 6000, 420});
    Label2->setWordWrap(true);
    Label3 = forms::label(Frame1, QString(), QStringLiteral("Map Files default Location"), {240, 2040, 3000, 255});
    txtMapPath = forms::control(new QLineEdit(QStringLiteral("This is where to save maps."), Frame1), QString(),
                                {240, 2310, 4800, 315});
    cmdBrowse[1] = forms::button(Frame1, QString(), QStringLiteral("B&rowse..."), {5160, 2280, 1140, 375});

    Frame2 = forms::control(new QGroupBox(QStringLiteral("External Personnel File"), this), QString(),
                            {120, 3360, 6480, 2160});
    optLocalPer = forms::control(new QRadioButton(QStringLiteral("None"), Frame2), QString(), {240, 360, 1500, 300});
    optLocalPer->setChecked(true);
    optNetworkPer =
        forms::control(new QRadioButton(QStringLiteral("Network"), Frame2), QString(), {1920, 360, 1500, 300});
    lblPersonelFile = forms::label(Frame2, QString(), QStringLiteral("Personnel File Location"), {240, 780, 3000, 255});
    txtPersonelFile = forms::control(new QLineEdit(QStringLiteral(" "), Frame2), QString(), {240, 1050, 4800, 315});
    cmdBrowsePer = forms::button(Frame2, QString(), QStringLiteral("Browse"), {5160, 1020, 1140, 375});
    Label1 = forms::label(Frame2, QString(), QStringLiteral("Access Table Name"), {240, 1560, 1800, 255});
    txtTable = forms::control(new QLineEdit(Frame2), QString(), {2040, 1530, 3000, 315});

    cmdHelp = forms::button(this, QString(), QStringLiteral("Help"), {240, 5700, 1500, 375});
    cmdSave = forms::button(this, QString(), QStringLiteral("&Save"), {2610, 5700, 1500, 375});
    cmdExit = forms::button(this, QString(), QStringLiteral("E&xit"), {4980, 5700, 1500, 375});

    // Choosing Local names the program folder's own database; the box is not typed into then.
    connect(optLocal, &QRadioButton::clicked, this, [this] { binding().fill(keyDbPathField, localKeyDbPath()); });
    for (QRadioButton* option : {optLocal, optNetwork, optLocalPer, optNetworkPer})
        connect(option, &QRadioButton::toggled, this, &FrmNetwork::applyEnabling);
    connect(cmdBrowse[0], &QPushButton::clicked, this, [this] { cmdBrowse_Click(0); });
    connect(cmdBrowse[1], &QPushButton::clicked, this, [this] { cmdBrowse_Click(1); });
    connect(cmdBrowsePer, &QPushButton::clicked, this, &FrmNetwork::cmdBrowsePer_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    storesOnPress(cmdSave, [this] { return cmdSave_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
    setCancelButtons({cmdExit});
    binding()
        .text(txtNetPath, keyDbPathField)
        .text(txtPersonelFile, personnelFileField)
        .text(txtTable, personnelTableField)
        .options({optLocal, optNetwork}, networkedField)
        .options({optLocalPer, optNetworkPer}, personnelField)
        .text(txtMapPath, mapFolderField);
    centerOnScreen();
}

void FrmNetwork::Form_Load()
{
    const std::optional<NetworkSettings> settings = readNetworkSettings();
    if (settings) {
        binding().show(shownRowOf(*settings));
        // The program folder shown for a map folder never set is stored at once, so that the map window finds its
        // maps there too.
        if (settings->mapFolder == settings->keyDbPath)
            storeMapFolder();
    } else {
        // Nothing stored to show: the boxes as designed, the database the program folder's own.
        forms::FieldValues designed = binding().typed();
        designed.insert(keyDbPathField, localKeyDbPath());
        binding().show(designed);
    }
    applyEnabling();
}

bool FrmNetwork::showWhatIsStored()
{
    if (const std::optional<NetworkSettings> settings = readNetworkSettings()) {
        binding().refresh(shownRowOf(*settings));
        applyEnabling();
    }
    return true;
}

void FrmNetwork::showStoredUnderTyping()
{
    dialogs::MsgBox(changedKeepingTypingText(RowKind::NetworkSetting), dialogs::vbOKOnly | dialogs::vbExclamation,
                    appTitle());
    const std::optional<NetworkSettings> stored = readNetworkSettings();
    if (!stored)
        return;
    // The typing now stands over the settings as stored: the next save stores it over the change.
    const forms::FieldValues typed = binding().typed();
    const QStringList typedFields = binding().typedFields();
    binding().show(shownRowOf(*stored));
    for (const QString& field : typedFields)
        binding().fill(field, typed.value(field));
    applyEnabling();
}

NetworkSettings FrmNetwork::settingsToStore() const
{
    return settingsOf(binding().toStore());
}

void FrmNetwork::takeMapFolder(const QString& folder)
{
    binding().fill(mapFolderField, folder);
}

void FrmNetwork::storeMapFolder()
{
    QString error;
    if (!ps().settingsDb || storeMapFolderSetting(txtMapPath->text(), &error))
        return;
    dialogs::MsgBox(QStringLiteral("The map folder was not stored: %1").arg(error),
                    dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
}

void FrmNetwork::applyEnabling()
{
    const bool networked = !optLocal->isChecked();
    cmdBrowse[0]->setEnabled(networked);
    txtNetPath->setEnabled(networked);
    lblNetPath->setEnabled(networked);
    const bool withPersonnel = !optLocalPer->isChecked();
    cmdBrowsePer->setEnabled(withPersonnel);
    txtPersonelFile->setEnabled(withPersonnel);
    lblPersonelFile->setEnabled(withPersonnel);
}

void FrmNetwork::cmdBrowse_Click(int index)
{
    if (index == 1) {
        frmDrive().showForm();
        hideForm();
        return;
    }
    const QString chosen = dialogs::OpenFileDialog(QStringLiteral("Open"),
                                                   QStringLiteral("Key Databases (*.cv2)|*.cv2"), txtNetPath->text());
    if (!chosen.isEmpty())
        binding().fill(keyDbPathField, chosen);
}

void FrmNetwork::cmdBrowsePer_Click()
{
    // Files of Access 2007 and later end in .accdb, the older ones in .mdb; the reader takes both.
    const QString chosen =
        dialogs::OpenFileDialog(QStringLiteral("Open"), QStringLiteral("Access Database (*.mdb;*.accdb)|*.mdb;*.accdb"),
                                txtPersonelFile->text());
    if (!chosen.isEmpty())
        binding().fill(personnelFileField, chosen);
}

bool FrmNetwork::storeSettings()
{
    ProgramState& s = ps();
    // Checked as they are stored: a path another program stored longer than its box is checked whole.
    NetworkSettings settings = settingsToStore();
    QString reason;
    if (!isKeySystemDatabase(settings.keyDbPath, &reason)) {
        dialogs::MsgBox(QStringLiteral("%1 cannot be used as the key-system database: %2\nNothing has been stored.")
                            .arg(settings.keyDbPath, reason),
                        dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return false;
    }
    // The personnel file is read the way start-up reads it, so a file that start-up could not read, or a table
    // the look-up could fill nothing from, is never stored.
    if (settings.networkedPersonnel && !openPersonnelTable(settings.personnelFile, settings.personnelTable, &reason)) {
        dialogs::MsgBox(QStringLiteral("%1 cannot be used as the personnel file: %2\nNothing has been stored.")
                            .arg(settings.personnelFile, reason),
                        dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return false;
    }
    if (!s.settingsDb || !s.settingsDb->isOpen()) {
        dialogs::MsgBox(QStringLiteral("The settings database is not open; nothing has been stored."),
                        dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
        return false;
    }
    if (settings.mapFolder.isEmpty()) {
        binding().fill(mapFolderField, s.mapFolder);
        settings.mapFolder = s.mapFolder;
    }
    // The map window takes the folder at once (Load New Map copies into it), so one that is not there, or a file
    // in its place, is never stored.
    const QFileInfo mapFolder(settings.mapFolder);
    if (!mapFolder.isDir()) {
        const QString why = mapFolder.exists() ? QStringLiteral("it is a file, not a folder. Choose a folder")
                                               : QStringLiteral("there is no such folder. Choose a folder that exists");
        dialogs::MsgBox(QStringLiteral("%1 cannot be used as the map folder: %2 (Browse... can make a new one).\n"
                                       "Nothing has been stored.")
                            .arg(settings.mapFolder, why),
                        dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return false;
    }

    // Only the settings typed are written, each refused when another program changed it since it was shown here.
    const QStringList typed = binding().typedFields();
    const forms::FieldValues shown = binding().shown();
    const auto unchanged = [&typed, &shown](const NetworkSettings& stored) {
        const forms::FieldValues now = shownRowOf(stored);
        return std::all_of(typed.cbegin(), typed.cend(),
                           [&](const QString& field) { return now.value(field) == shown.value(field); });
    };
    QString error;
    if (!storeNetworkSettings(settings, settingsNamed(typed), unchanged, &error)) {
        if (refusalOf(error) == WriteRefusal::RowChanged) {
            showStoredUnderTyping();
            return false;
        }
        dialogs::MsgBox(QStringLiteral("The settings were not stored: %1").arg(error),
                        dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
        return false;
    }
    s.mapFolder = settings.mapFolder;
    binding().noteStored();
    return true;
}

bool FrmNetwork::cmdSave_Click()
{
    if (!storeSettings())
        return false;
    sayRestartNeeded();
    if (m_startUpMode)
        forms::End();
    else
        frmExit().showForm();
    return true;
}

bool FrmNetwork::storeTyping()
{
    if (!storeSettings())
        return false;
    m_isStoredOnLeaving = true;
    return true;
}

void FrmNetwork::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    // Said here rather than when stored: at the program's end (the log-off included) nobody needs telling.
    if (m_isStoredOnLeaving)
        sayRestartNeeded();
    if (m_startUpMode)
        forms::End();
    else
        nav().showMainWindow();
}

FrmNetwork& frmNetwork()
{
    static forms::FormSlot<FrmNetwork> slot;
    return slot();
}
