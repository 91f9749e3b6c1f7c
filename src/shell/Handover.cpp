#include "shell/Handover.h"

#include "common/ProgramState.h"
#include "keysystem/FrmCreateFile.h"
#include "mainwindow/FrmMain.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmNetwork.h"
#include "shell/FrmOpenFile.h"

namespace handover {

void showAfterLogon()
{
    const std::optional<QVariant> systems =
        ps().keyDb ? ps().keyDb->scalar(QStringLiteral("SELECT COUNT(*) FROM KeySystem")) : std::nullopt;
    // A table that cannot be read goes to the chooser, which says why.
    if (systems && systems->toInt() == 0)
        showCreateKeySystem();
    else
        showKeySystemChooser();
}

void showKeySystemChooser()
{
    // Every showing fills the chooser afresh.
    if (forms::FormRegistry::instance().isLoaded(QStringLiteral("frmOpenFile")))
        closeKeySystemChooser();
    FrmOpenFile& chooser = frmOpenFile();
    // With no system left the chooser's load has handed over to the create window already.
    if (!chooser.isUnloaded())
        chooser.showForm();
}

void showCreateKeySystem()
{
    frmCreateFile().showForm();
}

void loadMainWindow()
{
    openMainWindow();
}

void showMainWindow()
{
    // Loads the window afresh for the open system when it had been unloaded (its load shows it); with no
    // system opened yet there is no main window to go back to.
    if (forms::FormRegistry::instance().isLoaded(QStringLiteral("frmMain")))
        frmMain().showForm();
    else if (ps().currentSystemID != 0)
        frmMain();
}

void startUpFailed(const QString& failure)
{
    // The network settings live in the settings database: without it there is nothing to offer.
    if (!ps().settingsDb || !ps().rsSystemInfo.isOpen()) {
        dialogs::MsgBox(failure + QStringLiteral("\n\nThe settings database could not be opened, so the network "
                                                 "settings cannot be changed. Corvanta II will end now."),
                        dialogs::vbOKOnly | dialogs::vbCritical);
        forms::End();
        return;
    }
    dialogs::MsgBox(failure + QStringLiteral("\n\nCheck the network settings, then start Corvanta II again."),
                    dialogs::vbOKOnly | dialogs::vbCritical);
    FrmNetwork& network = frmNetwork();
    network.setStartUpMode(true);
    network.showForm();
}

} // namespace handover
