/*
 * Copies what printouts need from the loaded main window: its caption labels, the logo as an
 * image, the page cells' tags, labels and emptiness, and the grand master's tag. It returns no
 * state when frmMain is not loaded.
 */
#include "mainwindow/MainWindowState.h"

#include "common/ProgramState.h"
#include "common/report/ReportLogo.h"
#include "keysystem/KeyLevels.h"
#include "mainwindow/FrmMain.h"
#include "platform/forms/FormRegistry.h"

std::optional<MainWindowState> mainWindowState()
{
    if (!forms::FormRegistry::instance().isLoaded(QStringLiteral("frmMain")))
        return std::nullopt;
    FrmMain& w = frmMain();
    MainWindowState state;
    state.systemName = w.lblSystem->text();
    state.address = w.lblAddress->text();
    state.lockBrand = w.lblBrand->text();
    state.numberOfPins = w.lblNumofPins->text();
    state.currentPageCaption = w.pageView().lblCurrentPage->text();
    state.controlKey = w.lblControlKey->text();
    state.logo = w.picKT->pixmap().toImage();
    const PageModel& model = w.pageModel();
    state.cellTag = model.cellTag;
    state.cellLabel = model.cellLabel;
    state.cellIsEmpty = model.cellIsEmpty;
    // grandMasterPosition maps the open system's pin count to a cell index; at() throws if that
    // index falls outside the array.
    state.grandMasterTag = model.cellTag.at(grandMasterPosition(ps().pinCount));
    return state;
}
