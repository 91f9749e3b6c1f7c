#pragma once

#include "common/Idle.h"
#include "keyusers/HistoryModel.h"

#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

// The grid of returned units ("Returned Keys Recorded") or of lost units ("Lost Keys Recorded") of the
// open key system: sorted by a column heading, rows added, changed and deleted.
class FrmHistoryGrid : public ActivityForm
{
    Q_OBJECT

public:
    explicit FrmHistoryGrid(HistoryKind kind);

    QTableView* grdDataGrid;
    QWidget* picButtons;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdRefresh;
    QPushButton* cmdClose;
    QLabel* datPrimaryRS; // the record bar: "Record: " and the current row
    QLabel* lblHelp;      // the lost grid's "Press F1 for Help"

    HistoryModel& model() { return *m_model; }

    // Cells changed and rows added that Update has not written.
    bool hasUnstoredTyping() const override { return m_model->hasChanges(); }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool storeTyping() override { return cmdUpdate_Click(); }
    void dropTyping() override;
    // The rows of the system: shown again as stored, what was typed kept.
    bool showWhatIsStored() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void cmdAdd_Click();
    bool cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    bool permitted() const;
    // Reads the rows afresh; false when they could not be read, which the window has said.
    bool reload();
    // Reads the rows by the model's read named; false when they could not be read, which the window has said.
    bool readRows(bool (HistoryModel::*read)(const ActiveSystem&, QString*));
    void showError(const QString& error);
    // A date or time cell holds a text that is not one: says so and puts the operator back in that cell.
    void refuseNotADateOrTime(const QModelIndex& cell, const QString& refusal);
    void keepGoneTyping(const ActiveSystem& system, const QString& refusal);
    void layOut();
    // The record bar names the current row where it stands now.
    void showRecordNumber();

    HistoryKind m_kind;
    HistoryModel* m_model;
    QSortFilterProxyModel* m_sorted;
};

FrmHistoryGrid& frmDBReturnKey();
FrmHistoryGrid& frmDBLostKeys();
