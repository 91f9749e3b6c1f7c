#pragma once

#include "common/Idle.h"
#include "platform/forms/MemoBox.h"

// The licence agreement, shown for reading; what is typed into it is not kept.
class FrmLicense : public ActivityForm
{
    Q_OBJECT

public:
    FrmLicense();

    forms::MemoBox* txtLicense;

protected:
    void Form_Unload(bool& cancel) override;
};

FrmLicense& frmLicense();
