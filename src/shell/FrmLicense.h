/*
 * Declares the licence window: a read-only agreement box, a Close button and its unload hook.
 */
#pragma once

#include "common/Idle.h"
#include "platform/forms/MemoBox.h"

class QPushButton;

// The licence agreement, shown for reading.
class FrmLicense : public forms::ShowingNothingStored<ActivityForm>
{
    Q_OBJECT

public:
    FrmLicense();

    forms::MemoBox* txtLicense;
    QPushButton* cmdClose;

protected:
    void Form_Unload(bool& cancel) override;
};

FrmLicense& frmLicense();
