#pragma once

#include "platform/forms/Form.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <optional>

// Chooses, for the open key system, the map database of the rest of the run and whose map set it shows,
// moves the stored bitmap paths to another folder, and imports another system's maps and doors.
class FrmMapFiles : public forms::Form
{
    Q_OBJECT

public:
    FrmMapFiles();

    QLabel* Label1;
    QLineEdit* txtMapFile;
    QPushButton* cmdBrowse;
    QLabel* Label2;
    QListWidget* lstSystems;
    QLabel* Label3;
    QLineEdit* txtMapFileID;
    QPushButton* cmdImportMaps;
    QPushButton* cmdConvertPath;
    QPushButton* cmdHelp;
    QPushButton* cmdSave;
    QPushButton* cmdDone;
    QGroupBox* frmPath;
    QListWidget* lstPaths;
    QLabel* Label4;
    QLineEdit* txtNewPath;
    QPushButton* cmdConvert;
    QPushButton* cmdCancel;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool storeTyping() override { return cmdSave_Click(); }
    // The key systems, the system's map-file choice and its maps' folders: shown again as stored, the typing kept.
    bool showWhatIsStored() override;

private:
    // The system's map database and map-file number as stored, as the boxes show them.
    std::optional<forms::FieldValues> storedChoice();
    void FillSystemsList();
    void cmdBrowse_Click();
    bool cmdSave_Click();
    void ListMapFolders();
    void cmdConvert_Click();
    void cmdImportMaps_Click();
    void tell(const QString& text);
};

FrmMapFiles& frmMapFiles();
