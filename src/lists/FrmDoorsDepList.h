#pragma once

#include "lists/DoorListForm.h"

// Print Doors by Department: the door lists of the keys of chosen departments that doors are keyed to.
class FrmDoorsDepList : public DoorListForm
{
    Q_OBJECT

public:
    FrmDoorsDepList();

protected:
    QStringList printKeys(const DoorListSource& source) const override;
    QString nothingToPrintText() const override;
};

FrmDoorsDepList& frmDoorsDepList();
