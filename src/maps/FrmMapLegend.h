#pragma once

#include "platform/forms/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

// What each marker colour of the maps means on this site, one text per colour, kept per key system.
class FrmMapLegend : public forms::Form
{
    Q_OBJECT

public:
    FrmMapLegend();

    QLabel* Label1;
    std::array<QLabel*, 8> picColor;
    std::array<QLineEdit*, 8> txtLegend;
    QPushButton* cmdSave;
    QPushButton* cmdExit;

protected:
    void Form_Load() override;
    bool storeTyping() override { return cmdSave_Click(); }
    // The legend's texts: shown again as stored, the typing kept.
    bool showWhatIsStored() override;

private:
    // The texts as stored; none when they cannot be read, which is said.
    std::optional<QStringList> readTexts();
    void showLegend(const QStringList& texts);
    bool cmdSave_Click();
    // A save refused as changed elsewhere: the legend as stored now is shown under the texts typed, and said so.
    void showStoredUnderTyping();

    // The system whose legend the window was loaded for.
    qint16 m_system = 0;
};

FrmMapLegend& frmMapLegend();
