#pragma once

#include "common/Idle.h"
#include "shell/OpenSystem.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// The key-system chooser: lists every key system and opens, starts or deletes one. Closing it without
// a choice ends the program.
class FrmOpenFile : public ActivityForm
{
    Q_OBJECT

public:
    FrmOpenFile();

    QLabel* Label1;
    QListWidget* lstSystemFiles;
    QPushButton* cmdDelete;
    QPushButton* cmdOpen;
    QPushButton* cmdNew;

    // Opens the system selected in the list and hands over to the main window.
    void OpenSelectedSystem();
    // Deletes the system selected in the list after the operator's confirmations.
    void DeleteKeySystem();

    // Closes the chooser without ending the program (the run goes on in another window).
    void leave();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The key systems of the file: listed again, the one picked still picked.
    bool showWhatIsStored() override;

private:
    void cmdNew_Click();
    // Refills the list from `KeySystem`; false when there is no system left (the create window was
    // shown instead and the chooser closed) or none could be read and the operator ended the run.
    bool fillList();
    // The key systems, read again for as long as the operator asks when they cannot be read; none when
    // the operator gave up, which ends the run.
    std::optional<QList<KeySystemEntry>> readSystems();
    // A selected system that another installation removed: say so and show the list as it is now.
    void reportVanished(const QString& name);

    bool isLeavingOpenFile = false;
};

FrmOpenFile& frmOpenFile();
bool isKeySystemChooserLoaded();

// Closes the chooser when it is loaded, without ending the program; the main window's load does this
// once it has taken over.
void closeKeySystemChooser();
