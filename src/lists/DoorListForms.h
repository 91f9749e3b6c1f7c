#pragma once

#include "lists/DoorListEngine.h"
#include "lists/ListReportForm.h"

// A window that prints one of the door lists: its print list gives the engine its entries.
class DoorListForm : public ListReportForm
{
    Q_OBJECT

public:
    DoorListForm(DoorList list, const QString& name, const QString& caption, const QString& note);

    QLabel* Label3;

protected:
    void printEntries() override;
    // The engine's entries for the print list, from the rows read for this printout.
    virtual QStringList printKeys(const DoorListSource& source) const;

private:
    DoorList m_list;
};

// Print Doors by Key ID: the doors each chosen Key ID opens, a master with the doors of every key below it.
class FrmDoorsList : public DoorListForm
{
    Q_OBJECT

public:
    FrmDoorsList();
};

// Print UnKeyed Doors by Key ID: the doors of chosen change keys, and of no key ("Unassigned"), still to key.
class FrmUKDoorsList : public DoorListForm
{
    Q_OBJECT

public:
    FrmUKDoorsList();
};

// Print Doors by Department: the door lists of the keys of chosen departments that doors are keyed to.
class FrmDoorsDepList : public DoorListForm
{
    Q_OBJECT

public:
    FrmDoorsDepList();

protected:
    QStringList printKeys(const DoorListSource& source) const override;
};

FrmDoorsList& frmDoorsList();
FrmUKDoorsList& frmUKDoorsList();
FrmDoorsDepList& frmDoorsDepList();
