#pragma once

#include "common/Idle.h"
#include "keysystem/PinSizes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

// The Pin Sizes window: the operator picks or types a lock brand, types the lengths of its bottom and top
// pins and saves them, or deletes the brand.
class FrmManufacturer : public ActivityForm
{
    Q_OBJECT

public:
    FrmManufacturer();

    QLabel* Label1;
    QComboBox* cmbLockBrand;
    QLabel* Label5;
    QLabel* Label2;
    QLabel* Label3;
    std::array<QLabel*, 20> Label4;
    std::array<QLineEdit*, 10> txtBottom;
    std::array<QLineEdit*, 10> txtTop;
    QPushButton* Command1;
    QPushButton* cmdHelp;
    QLabel* HelpInfo;
    QPushButton* cmdRecord;
    QPushButton* cmdClose;

    // Lengths typed and not saved; without the permission to save them, none.
    bool hasUnstoredTyping() const override;

protected:
    void Form_Load() override;
    void orderTabs() override;
    void Form_Activate() override;
    bool storeTyping() override;
    void dropTyping() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillFromTable();
    // Shows lengths as stored (or a new brand's): what is typed over them is told apart from them.
    void showLengths(const PinLengths& lengths);
    PinLengths typedLengths() const;
    void showStoredLengths(const QString& brand);
    void cmbLockBrand_Click(int index);
    void cmbLockBrand_LostFocus();
    void lengthChanged(QLineEdit* box);
    void focusNextInChain(QLineEdit* box, bool byEnter);
    // Writes the boxes into every row of the brand shown; false after showing a database error.
    bool SavePinSizes();
    void cmdRecord_Click();
    void Command1_Click();
    void showDatabaseError(const QString& error);

    PinLengths m_shownLengths;
};

FrmManufacturer& frmManufacturer();
bool isFrmManufacturerLoaded();

enum class BrandTyped
{
    Known,   // stored already, or no brand at all
    Added,   // new, and added as the operator agreed
    Refused, // new, and the operator did not want it
    Failed,  // the table could not be read or written; the error has been shown
};
// Adds a brand the table does not hold yet; one the operator typed (not the brand already current) once the
// operator agrees, so that a mistyped brand is not stored.
BrandTyped addLockBrandIfAgreed(const QString& brand, bool typed);
