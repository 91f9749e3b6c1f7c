#pragma once

#include "common/Idle.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MemoBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <optional>

struct NewKeySystem;

// The "Create Master Key" window: the operator designs a new key system (name, address, lock brand,
// notes, depth parameters, key type and grand master), previews its usable change keys, and creates it.
class FrmCreateFile : public ActivityForm
{
    Q_OBJECT

public:
    FrmCreateFile();

    // Something typed and no key system created from it yet.
    bool hasUnstoredTyping() const override;

    QLabel* Label1;
    QLineEdit* txtSystemName;
    QLabel* Label9;
    QLineEdit* txtSystemAddress;
    QLabel* Label2;
    QComboBox* txtLockBrand;
    QLabel* Label11;
    forms::MemoBox* txtNotes;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* txtMinimumPin;
    QLineEdit* txtMaximumPin;
    QLabel* Label5;
    QLineEdit* txtSafetyFactor;
    QLabel* Label6;
    QLineEdit* txtNumberofPins;
    QLabel* Label7;
    QLineEdit* txtIncrement;
    std::array<QRadioButton*, 3> opType;
    QLabel* lblAngle;
    QLineEdit* txtAngle;
    QLabel* lblControlKey;
    QLineEdit* txtControlKey;
    QLabel* Label8;
    QLineEdit* txtMasterKey;
    QPushButton* cmdRandomMaster;
    QLabel* Label10;
    QListWidget* List1;
    QLabel* lblTotalChanges;
    QPushButton* cmdHelp;
    QLabel* HelpInfo;
    QPushButton* cmdCreate;
    QPushButton* cmdCancel;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    // Yes creates the key system typed, with every check and question of Create.
    bool storeTyping() override { return cmdCreate_Click(); }
    QString storeQuestion() const override;
    QString storeQuestionTitle() const override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The lock brands of the brand list: listed again, the brand typed kept.
    bool showWhatIsStored() override;

private:
    QLabel* boldLabel(const QString& text, forms::TwipsRect at);
    void opType_Click(int index);
    // Keeps a parameter box in range: above the top it becomes topText, below the bottom belowText.
    void clampBox(QLineEdit* box, int top, int bottom, const QString& belowText, bool selectsAll);
    void txtMasterKey_Change();
    void txtMinimumPin_GotFocus();
    void txtLockBrand_LostFocus();
    void fillBrandList(bool allNames);
    void PreviewUsableKeys();
    void cmdRandomMaster_Click();
    // False when nothing was created: refused by a check, not wanted after all, or failed.
    bool cmdCreate_Click();
    void cmdCancel_Click();
    // Cancel and the close box: back to the chooser, or the end of the program when no system exists; false
    // when the operator chose to stay with typing of the Pin Sizes window, or of another at the program's end.
    bool leaveWithoutCreating();

    // The checks of Create, each showing its own message; the system to store when all pass.
    std::optional<NewKeySystem> checkedSystem();
    bool checkWholeNumbers();
    bool checkMasterKeyDigits(int pinCount, int minimumPin, int maximumPin, int safetyFactor);
    bool acceptSuggestions(int pinCount, int minimumPin, int maximumPin);
    bool acceptControlKeyMatch(int pinCount);
    void refuse(const QString& text, const QString& title, QWidget* focus);

    int m_previewRuns = 0;
    // Whether the brand list holds every brand name, as once a brand was added on leaving the brand box.
    bool m_listsAllBrands = false;
};

FrmCreateFile& frmCreateFile();
