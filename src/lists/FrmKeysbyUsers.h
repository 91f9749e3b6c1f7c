#pragma once

#include "lists/KeyIssueForm.h"

// Key List by User: prints the units each chosen key user holds.
class FrmKeysbyUsers : public KeyIssueForm
{
    Q_OBJECT

public:
    FrmKeysbyUsers();
};

FrmKeysbyUsers& frmKeysbyUsers();
