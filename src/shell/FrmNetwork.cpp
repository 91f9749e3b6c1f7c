#include "shell/FrmNetwork.h"

#include "common/AppSettings.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/db/Database.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"
#include "platform/personnel/AccessTable.h"
#include "shell/DeliveredFiles.h"
#include "shell/FrmDrive.h"
#include "shell/FrmExit.h"
#include "shell/NetworkSettings.h"

using forms::place;

namespace {

QString localKeyDbPath()
{
    return AppSettings::programFolder() + QLatin1Char('/') + DeliveredFiles::keyDbFileName;
}

// Whether the file can serve as the key-system database: it holds every table and field of one. Only
// looked at: the file is not opened for use, so a file refused here stays as it was.
bool isKeySystemDatabase(const QString& path, QString* reason)
{
    return db::Database::check(path, DeliveredFiles::keySystemTablesRead(), reason);
}

} // namespace

FrmNetwork::FrmNetwork() : Form(QStringLiteral("frmNetwork"))
{
    setWindowTitle(QStringLiteral("Corvanta II - Network Access"));
    setFixedSize(forms::px(6720), forms::px(6300));

    Frame1 = new QGroupBox(QStringLiteral("System Data File Location"), this);
    place(Frame1, 120, 120, 6480, 3120);
    optLocal = new QRadioButton(QStringLiteral("Local"), Frame1);
    optLocal->setChecked(true);
    place(optLocal, 240, 360, 1500, 300);
    optNetwork = new QRadioButton(QStringLiteral("Network"), Frame1);
    place(optNetwork, 1920, 360, 1500, 300);
    lblNetPath = new QLabel(QStringLiteral("System File Location"), Frame1);
    place(lblNetPath, 240, 780, 3000, 255);
    txtNetPath = new QLineEdit(QStringLiteral("This is the location of the files."), Frame1);
    place(txtNetPath, 240, 1050, 4800, 315);
    cmdBrowse[0] = new QPushButton(QStringLiteral("&Browse..."), Frame1);
    place(cmdBrowse[0], 5160, 1020, 1140, 375);
    Label2 = new QLabel(QStringLiteral("Copy both KeySystem.cv2 and MapSystem.pvx to destination folder."), Frame1);
    Label2->setWordWrap(true);
    place(Label2, 240, 1500, 6000, 420);
    Label3 = new QLabel(QStringLiteral("Map Files default Location"), Frame1);
    place(Label3, 240, 2040, 3000, 255);
    txtMapPath = new QLineEdit(QStringLiteral("This is where to save maps."), Frame1);
    place(txtMapPath, 240, 2310, 4800, 315);
    cmdBrowse[1] = new QPushButton(QStringLiteral("B&rowse..."), Frame1);
    place(cmdBrowse[1], 5160, 2280, 1140, 375);

    Frame2 = new QGroupBox(QStringLiteral("External Personnel File"), this);
    place(Frame2, 120, 3360, 6480, 2160);
    optLocalPer = new QRadioButton(QStringLiteral("None"), Frame2);
    optLocalPer->setChecked(true);
    place(optLocalPer, 240, 360, 1500, 300);
    optNetworkPer = new QRadioButton(QStringLiteral("Network"), Frame2);
    place(optNetworkPer, 1920, 360, 1500, 300);
    lblPersonelFile = new QLabel(QStringLiteral("Personnel File Location"), Frame2);
    place(lblPersonelFile, 240, 780, 3000, 255);
    txtPersonelFile = new QLineEdit(QStringLiteral(" "), Frame2);
    place(txtPersonelFile, 240, 1050, 4800, 315);
    cmdBrowsePer = new QPushButton(QStringLiteral("Browse"), Frame2);
    place(cmdBrowsePer, 5160, 1020, 1140, 375);
    Label1 = new QLabel(QStringLiteral("Access Table Name"), Frame2);
    place(Label1, 240, 1560, 1800, 255);
    txtTable = new QLineEdit(Frame2);
    place(txtTable, 2040, 1530, 3000, 315);

    cmdHelp = new QPushButton(QStringLiteral("Help"), this);
    place(cmdHelp, 240, 5700, 1500, 375);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    place(cmdSave, 2610, 5700, 1500, 375);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    place(cmdExit, 4980, 5700, 1500, 375);

    for (QRadioButton* option : {optLocal, optNetwork, optLocalPer, optNetworkPer})
        connect(option, &QRadioButton::clicked, this, &FrmNetwork::applyEnabling);
    connect(cmdBrowse[0], &QPushButton::clicked, this, [this] { cmdBrowse_Click(0); });
    connect(cmdBrowse[1], &QPushButton::clicked, this, [this] { cmdBrowse_Click(1); });
    connect(cmdBrowsePer, &QPushButton::clicked, this, &FrmNetwork::cmdBrowsePer_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    connect(cmdSave, &QPushButton::clicked, this, &FrmNetwork::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
    centerOnScreen();
}

void FrmNetwork::Form_Load()
{
    if (const std::optional<NetworkSettings> settings = readNetworkSettings()) {
        txtNetPath->setText(settings->keyDbPath);
        txtPersonelFile->setText(settings->personnelFile);
        txtTable->setText(settings->personnelTable);
        (settings->networked ? optNetwork : optLocal)->setChecked(true);
        (settings->networkedPersonnel ? optNetworkPer : optLocalPer)->setChecked(true);
        txtMapPath->setText(settings->mapFolder);
    }
    // A map folder equal to the key-system database path is a setting never made: the program folder, which
    // is stored at once so that the map window finds its maps there too.
    if (txtMapPath->text() == txtNetPath->text()) {
        txtMapPath->setText(AppSettings::programFolder());
        storeMapFolder();
    }
    applyEnabling();
}

void FrmNetwork::storeMapFolder()
{
    QString error;
    if (!ps().rsSystemInfo.isOpen() || storeMapFolderSetting(txtMapPath->text(), &error))
        return;
    dialogs::MsgBox(QStringLiteral("The map folder was not stored: %1").arg(error),
                    dialogs::vbOKOnly | dialogs::vbCritical, ps().appTitle);
}

void FrmNetwork::applyEnabling()
{
    const bool networked = !optLocal->isChecked();
    if (!networked)
        txtNetPath->setText(localKeyDbPath());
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
        txtNetPath->setText(chosen);
}

void FrmNetwork::cmdBrowsePer_Click()
{
    const QString chosen = dialogs::OpenFileDialog(
        QStringLiteral("Open"), QStringLiteral("Access Database (*.mdb)|*.mdb"), txtPersonelFile->text());
    if (!chosen.isEmpty())
        txtPersonelFile->setText(chosen);
}

void FrmNetwork::cmdSave_Click()
{
    ProgramState& s = ps();
    QString reason;
    if (!isKeySystemDatabase(txtNetPath->text(), &reason)) {
        dialogs::MsgBox(QStringLiteral("%1 cannot be used as the key-system database: %2\nNothing has been stored.")
                            .arg(txtNetPath->text(), reason),
                        dialogs::vbOKOnly | dialogs::vbExclamation, s.appTitle);
        return;
    }
    // The personnel file is read the way start-up reads it, so a file that start-up could not read is
    // never stored.
    if (optNetworkPer->isChecked() &&
        !personnel::AccessTable::open(txtPersonelFile->text(), txtTable->text(), &reason)) {
        dialogs::MsgBox(QStringLiteral("%1 cannot be used as the personnel file: %2\nNothing has been stored.")
                            .arg(txtPersonelFile->text(), reason),
                        dialogs::vbOKOnly | dialogs::vbExclamation, s.appTitle);
        return;
    }
    if (!s.settingsDb || !s.rsSystemInfo.isOpen()) {
        dialogs::MsgBox(QStringLiteral("The settings database is not open; nothing has been stored."),
                        dialogs::vbOKOnly | dialogs::vbCritical, s.appTitle);
        return;
    }
    if (txtMapPath->text().isEmpty())
        txtMapPath->setText(s.mapFolder);

    QString error;
    const NetworkSettings settings{txtNetPath->text(),      txtPersonelFile->text(),    txtTable->text(),
                                   optNetwork->isChecked(), optNetworkPer->isChecked(), txtMapPath->text()};
    if (!storeNetworkSettings(settings, &error)) {
        dialogs::MsgBox(QStringLiteral("The settings were not stored: %1").arg(error),
                        dialogs::vbOKOnly | dialogs::vbCritical, s.appTitle);
        return;
    }
    s.mapFolder = txtMapPath->text();

    dialogs::MsgBox(QStringLiteral("You will need to restart Corvanta II now."), dialogs::vbOKOnly);
    if (m_startUpMode) {
        forms::End();
        return;
    }
    frmExit().showForm();
}

void FrmNetwork::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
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
