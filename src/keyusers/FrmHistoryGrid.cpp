/*
 * Shows the returned-key or lost-key history of the open system in a table that sorts by column
 * heading, with buttons to add, update, delete and reread rows. A HistoryModel holds the rows and
 * the unsaved edits, and a QSortFilterProxyModel sits between it and the view, so each index taken
 * from the view is mapped to the model before use and mapped back before it is made current.
 * Reads, saves and deletes first fetch the active system. Their error text goes to showError,
 * which lets a refusal about a deleted record reread the rows and shows any other error in a
 * message box. Each kind's window is kept in its own static FormSlot.
 */
#include "keyusers/FrmHistoryGrid.h"

#include "common/ActiveSystem.h"
#include "common/CompanyTexts.h"
#include "common/GuardedWrite.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"

#include <QHeaderView>
#include <QLineEdit>

using forms::px;

namespace {

// Fixes the kind in a constructor without arguments so that a FormSlot can build the window; the
// lost variant below does the same.
class ReturnedKeysGrid : public FrmHistoryGrid
{
public:
    ReturnedKeysGrid() : FrmHistoryGrid(HistoryKind::Returned) {}
};

class LostKeysGrid : public FrmHistoryGrid
{
public:
    LostKeysGrid() : FrmHistoryGrid(HistoryKind::Lost) {}
};

} // namespace

// The kind chooses the form name, the title, the Add button's left edge and whether the F1 hint
// shows.
FrmHistoryGrid::FrmHistoryGrid(HistoryKind kind)
    : ActivityForm(kind == HistoryKind::Returned ? QStringLiteral("frmDBReturnKey") : QStringLiteral("frmDBLostKeys")),
      m_kind(kind)
{
    setWindowTitle(kind == HistoryKind::Returned ? QStringLiteral("Returned Keys Recorded")
                                                 : QStringLiteral("Lost Keys Recorded"));
    resize(px(9330), px(4245));
    m_model = new HistoryModel(kind, ps().currentSystemID, this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_model);
    // Sorting compares the values the model gives under SortRole, not the text shown in the cells.
    m_sorted->setSortRole(HistoryModel::SortRole);

    grdDataGrid = new QTableView(this);
    grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
    grdDataGrid->setModel(m_sorted);
    grdDataGrid->setSortingEnabled(true);
    // Column -1 keeps the rows in model order until a heading is clicked.
    grdDataGrid->sortByColumn(-1, Qt::AscendingOrder);
    grdDataGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDataGrid->setSelectionMode(QAbstractItemView::SingleSelection);

    picButtons = new QWidget(this);
    // In the lost grid the buttons start 59 twips to the right; each later button stands 1154
    // twips after the one before it.
    const int addLeft = kind == HistoryKind::Lost ? 59 : 0;
    cmdAdd = forms::button(picButtons, QStringLiteral("cmdAdd"), QStringLiteral("&Add"), {addLeft, 0, 1095, 300});
    cmdUpdate = forms::button(picButtons, QStringLiteral("cmdUpdate"), QStringLiteral("&Update"), {1213, 0, 1095, 300});
    cmdDelete = forms::button(picButtons, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), {2367, 0, 1095, 300});
    cmdRefresh =
        forms::button(picButtons, QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh"), {3521, 0, 1095, 300});
    cmdClose = forms::button(picButtons, QStringLiteral("cmdClose"), QStringLiteral("&Close"), {4675, 0, 1095, 300});
    datPrimaryRS = new QLabel(QStringLiteral(" "), this);
    datPrimaryRS->setObjectName(QStringLiteral("datPrimaryRS"));
    datPrimaryRS->setFrameShape(QFrame::Panel);
    lblHelp = forms::label(picButtons, QString(), QStringLiteral("Press F1 for Help"), {5880, 0, 1455, 300});
    lblHelp->setVisible(kind == HistoryKind::Lost);

    connect(cmdAdd, &QPushButton::clicked, this, &FrmHistoryGrid::cmdAdd_Click);
    // Update's result is a bool, true only when the save went through, so storeTyping can tell
    // whether the typing was stored.
    storesOnPress(cmdUpdate, [this] { return cmdUpdate_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, &FrmHistoryGrid::cmdDelete_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &FrmHistoryGrid::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
    setCancelButtons({cmdClose});
    // The record bar follows the current row whenever it changes.
    connect(grdDataGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &FrmHistoryGrid::showRecordNumber);
    // Rows read again, added or deleted move the current row without making another row current.
    connect(m_sorted, &QAbstractItemModel::layoutChanged, this, &FrmHistoryGrid::showRecordNumber);
    connect(m_sorted, &QAbstractItemModel::rowsInserted, this, &FrmHistoryGrid::showRecordNumber);
    connect(m_sorted, &QAbstractItemModel::rowsRemoved, this, &FrmHistoryGrid::showRecordNumber);
    layOut();
    centerOnScreen();
}

// The number counts rows in the order shown, so after a re-sort the same record can show another
// number; row 0 reads "Record: 1". With no current row the bar keeps its last text.
void FrmHistoryGrid::showRecordNumber()
{
    const QModelIndex current = grdDataGrid->currentIndex();
    if (current.isValid())
        datPrimaryRS->setText(QStringLiteral("Record: ") + QString::number(current.row() + 1));
}

bool FrmHistoryGrid::permitted() const
{
    // Both history kinds are guarded by the permission to add and edit program users.
    return ps().permAddEditProgramUsers;
}

void FrmHistoryGrid::Form_Load()
{
    // The history is kept by those who keep the program users; without that permission nothing is shown.
    const bool allowed = permitted();
    // Close stays enabled without the permission, so the window can always be left.
    for (QPushButton* b : {cmdAdd, cmdUpdate, cmdDelete, cmdRefresh})
        b->setEnabled(allowed);
    grdDataGrid->setEnabled(allowed);
    if (allowed)
        cmdRefresh_Click();
}

// Dropping the typing means reading every row again, which discards unsaved cells and added rows.
void FrmHistoryGrid::dropTyping()
{
    reload();
}

// Unloading is never cancelled; closing either grid brings the main window back.
void FrmHistoryGrid::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    nav().showMainWindow();
}

void FrmHistoryGrid::resizeEvent(QResizeEvent* event)
{
    ActivityForm::resizeEvent(event);
    layOut();
}

// Heights are in twips: a 330-twip record bar at the bottom, the 300-twip button strip above it,
// and the grid above both, with a 30-twip gap. With the starting height of 4245 twips the grid
// gets 4245 − 330 − 300 − 30 = 3585. The grid height never goes below 0.
void FrmHistoryGrid::layOut()
{
    const int barHeight = px(330);
    const int stripHeight = px(300);
    const int gridHeight = std::max(0, height() - barHeight - stripHeight - px(30));
    grdDataGrid->setGeometry(0, 0, width(), gridHeight);
    picButtons->setGeometry(0, height() - barHeight - stripHeight, width(), stripHeight);
    datPrimaryRS->setGeometry(0, height() - barHeight, width(), barHeight);
}

void FrmHistoryGrid::showError(const QString& error)
{
    // A record or system deleted elsewhere: the grid shows the records there are, unsaved changes dropped.
    const auto reload = [this] {
        if (const std::optional<ActiveSystem> system = activeSystem())
            m_model->reload(*system, nullptr);
    };
    if (answerGoneWrite(error, reload))
        return;
    dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation);
}

void FrmHistoryGrid::cmdAdd_Click()
{
    if (!permitted())
        return;
    const int row = m_model->addRow();
    // The added row is found through the proxy, because sorting may show it somewhere other than
    // the model's last row.
    const QModelIndex shown = m_sorted->mapFromSource(m_model->index(row, 0));
    grdDataGrid->setFocus();
    grdDataGrid->setCurrentIndex(shown);
    grdDataGrid->scrollTo(shown);
}

bool FrmHistoryGrid::cmdUpdate_Click()
{
    if (!permitted())
        return false;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    // With no active system the grid skips the checks for a bad cell and for a deleted row and
    // goes straight to showError.
    if (!system || !m_model->saveChanges(*system, &error)) {
        // A cell that holds no valid date or time is handled before the kind of refusal is
        // checked.
        if (const QModelIndex cell = m_model->notADateOrTime(); system && cell.isValid())
            refuseNotADateOrTime(cell, error);
        else if (system && refusalOf(error) == WriteRefusal::RowGone)
            keepGoneTyping(*system, error);
        else
            showError(error);
        return false;
    }
    return true;
}

void FrmHistoryGrid::refuseNotADateOrTime(const QModelIndex& cell, const QString& refusal)
{
    restoreNormalCursor();
    dialogs::MsgBox(refusal, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
    // The operator goes on in the cell that holds the text. The cell last typed in opens again with its caret where
    // it stood, as after any refused store; another opens with the caret after its text.
    const QModelIndex shown = m_sorted->mapFromSource(cell);
    if (grdDataGrid->currentIndex() == shown)
        return;
    grdDataGrid->setFocus(Qt::OtherFocusReason);
    grdDataGrid->setCurrentIndex(shown);
    grdDataGrid->scrollTo(shown);
    grdDataGrid->edit(shown);
    // The caret moves to the end, with nothing selected, only when the view gives a QLineEdit for
    // the cell.
    if (auto* line = qobject_cast<QLineEdit*>(grdDataGrid->indexWidget(shown))) {
        line->deselect();
        line->end(false);
    }
}

void FrmHistoryGrid::keepGoneTyping(const ActiveSystem& system, const QString& refusal)
{
    // As the door register does with a door deleted meanwhile: what was typed over the record stays, to be stored
    // as a new record by the next Update or left.
    QString error;
    // If the rows cannot be kept as added, that error is shown and the refusal message is not.
    if (!m_model->keepGoneRowsAsAdded(system, &error)) {
        showError(error);
        return;
    }
    restoreNormalCursor();
    dialogs::MsgBox(refusal + QStringLiteral(" What you typed is still there, to be saved as a new record or left."),
                    dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
}

void FrmHistoryGrid::cmdDelete_Click()
{
    if (!permitted())
        return;
    const QModelIndex current = grdDataGrid->currentIndex();
    if (!current.isValid())
        return;
    // The delete works on the model row; the question names the record by the model's caption for
    // it and has No as its default button.
    const int row = m_sorted->mapToSource(current).row();
    if (dialogs::MsgBox(QStringLiteral("Are you sure you want to delete ") + m_model->rowCaption(row) +
                            QStringLiteral("?"),
                        dialogs::vbYesNo | dialogs::vbDefaultButton2, appTitle()) != dialogs::vbYes)
        return;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    if (!system || !m_model->deleteRow(*system, row, &error))
        showError(error);
}

void FrmHistoryGrid::cmdRefresh_Click()
{
    // Refreshing reads the rows afresh, which would drop what was typed without a word: it is asked about as
    // leaving the typing is.
    if (!permitted() || !mayLeave())
        return;
    reload();
}

bool FrmHistoryGrid::showWhatIsStored()
{
    // Without the permission nothing is shown, so this reports success without reading.
    return !permitted() || readRows(&HistoryModel::showStored);
}

bool FrmHistoryGrid::reload()
{
    return readRows(&HistoryModel::reload);
}

// The member-function pointer lets reload and showStored share the fetch of the system and the
// error path; reload passes &HistoryModel::reload, showWhatIsStored passes
// &HistoryModel::showStored.
bool FrmHistoryGrid::readRows(bool (HistoryModel::*read)(const ActiveSystem&, QString*))
{
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    if (!system || !(m_model->*read)(*system, &error)) {
        showError(error);
        return false;
    }
    return true;
}

// Each function has its own static slot, so the returned and lost grids are separate windows with
// separate models.
FrmHistoryGrid& frmDBReturnKey()
{
    static forms::FormSlot<ReturnedKeysGrid> slot;
    return slot();
}

FrmHistoryGrid& frmDBLostKeys()
{
    static forms::FormSlot<LostKeysGrid> slot;
    return slot();
}
