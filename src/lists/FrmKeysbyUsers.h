#pragma once

#include "lists/ListReportForm.h"

// Key List by User: prints the units each chosen key user holds.
class FrmKeysbyUsers : public ListReportForm
{
    Q_OBJECT

public:
    FrmKeysbyUsers();

protected:
    void printList() override;
};

FrmKeysbyUsers& frmKeysbyUsers();
