#pragma once

#include "lists/KeyIssueForm.h"

// Key List by Department: prints, for each chosen department, its key users and the units they hold.
class FrmKeysbyDepartment : public KeyIssueForm
{
    Q_OBJECT

public:
    FrmKeysbyDepartment();
};

FrmKeysbyDepartment& frmKeysbyDepartment();
