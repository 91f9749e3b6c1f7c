#pragma once

#include "lists/ListReportForm.h"

// Key List by Department: prints, for each chosen department, its key users and the units they hold.
class FrmKeysbyDepartment : public ListReportForm
{
    Q_OBJECT

public:
    FrmKeysbyDepartment();

protected:
    void printList() override;
};

FrmKeysbyDepartment& frmKeysbyDepartment();
