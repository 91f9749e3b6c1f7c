#pragma once

#include "platform/forms/Form.h"
#include "shell/CompanyData.h"

#include <QLabel>
#include <optional>

// The first window of every run: its load opens the databases, plays the splash and hands over to the
// first-run notice or the logon window, then it unloads itself.
class FrmStart : public forms::ShowingNothingStored<forms::Form>
{
    Q_OBJECT

public:
    FrmStart();

    QLabel* picQuillon;

    // Milliseconds between two splash pictures; a few seconds in all by default, 0 in tests.
    static void setFrameDelay(int milliseconds);

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;

private:
    void showPicture(int number);
    void wait(int milliseconds);
    // The company row, or none on a first start; false when the operator gave up reading it.
    bool readCompanyRow(std::optional<CompanyData>* company);

    bool m_playing = false;
};

FrmStart& frmStart();
