#pragma once

#include "lists/DoorListForm.h"

// Print Doors by Key ID: the doors each chosen Key ID opens, a master with the doors of every key below it.
class FrmDoorsList : public DoorListForm
{
    Q_OBJECT

public:
    FrmDoorsList();
};

FrmDoorsList& frmDoorsList();
