#pragma once

#include "platform/forms/Form.h"
#include "shell/NetworkSettings.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

// Where the key-system database, the map folder and the customer's personnel file are: edits the
// settings database, to take effect at the next start. Like the folder and exit windows, it leaves the
// inactivity count alone.
class FrmNetwork : public forms::Form
{
    Q_OBJECT

public:
    FrmNetwork();

    QGroupBox* Frame1;
    QRadioButton* optLocal;
    QRadioButton* optNetwork;
    QLabel* lblNetPath;
    QLineEdit* txtNetPath;
    std::array<QPushButton*, 2> cmdBrowse;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* txtMapPath;
    QGroupBox* Frame2;
    QRadioButton* optLocalPer;
    QRadioButton* optNetworkPer;
    QLabel* lblPersonelFile;
    QLineEdit* txtPersonelFile;
    QPushButton* cmdBrowsePer;
    QLabel* Label1;
    QLineEdit* txtTable;
    QPushButton* cmdHelp;
    QPushButton* cmdSave;
    QPushButton* cmdExit;

    // Start-up could not open its databases: there is no main window to go back to, so leaving this
    // window ends the program, and a save ends it too once the operator has been told to restart.
    void setStartUpMode(bool on) { m_startUpMode = on; }

    // The folder the folder window chose: the operator's choice, typing until stored.
    void takeMapFolder(const QString& folder);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool storeTyping() override;
    // The settings file's row: shown again as stored, the typing kept.
    bool showWhatIsStored() override;

private:
    // The boxes typed in, and every other setting as it was read.
    NetworkSettings settingsToStore() const;
    // A setting typed was changed elsewhere since it was shown: said, and the settings shown as now stored with the
    // typing over them, which the next save stores.
    void showStoredUnderTyping();
    // Checks what the boxes name and stores it; false (nothing stored) after saying why.
    bool storeSettings();
    // Enables the boxes that the options chosen use.
    void applyEnabling();
    // Stores the map folder box in the second settings row.
    void storeMapFolder();
    void cmdBrowse_Click(int index);
    void cmdBrowsePer_Click();
    bool cmdSave_Click();

    bool m_startUpMode = false;
    // Stored on the way out: the window says that they take effect at the next start once it has gone.
    bool m_isStoredOnLeaving = false;
};

FrmNetwork& frmNetwork();
