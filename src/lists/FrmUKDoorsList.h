#pragma once

#include "lists/DoorListForm.h"

// Print UnKeyed Doors by Key ID: the doors of chosen change keys, and of no key ("Unassigned"), still to key.
class FrmUKDoorsList : public DoorListForm
{
    Q_OBJECT

public:
    FrmUKDoorsList();
};

FrmUKDoorsList& frmUKDoorsList();
