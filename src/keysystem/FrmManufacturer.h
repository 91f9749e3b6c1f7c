#pragma once

#include "common/Idle.h"
#include "keysystem/PinSizes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

enum class BrandTyped
{
    Known,   // stored already, or no brand at all
    Added,   // new, and added as the operator agreed
    Refused, // new, and the operator did not want it
    Kept,    // the operator went back to what was typed, the brand typed kept to go on with
    Failed,  // the table could not be read or written; the error has been shown
};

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

    // A brand or lengths typed and not saved; without the permission to save them, none.
    bool hasUnstoredTyping() const override;
    // Shows the window over the open system, as its menu item opens it: the system's brand as stored now (another
    // installation may have given the system another brand since it was opened) becomes the current one, shown with
    // its lengths. A brand or lengths typed here and not saved stay.
    void showForOpenSystem();
    // Shows the window for a brand just added by another window: the focus on the first length with its text
    // selected, as after a brand added here, so that the next keys type the sizes and not more of the name.
    void showForNewBrand();

protected:
    void Form_Load() override;
    void orderTabs() override;
    // Coming back after a write (here or by another installation): the brands stored now are listed, and the brand
    // shown with its lengths as stored, a brand or lengths typed kept as they are.
    bool showWhatIsStored() override;
    // Asked already (Yes to leaving, or the log-off's store as Yes would): a new brand typed is added unasked.
    bool storeTyping() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A length box shows its field; a length of blanks shows as none.
    void bindLength(QLineEdit* box, const QString& field);
    void fillFromTable();
    // Shows the brand and lengths as stored (or a new brand's): what is typed over them is told apart from them.
    void showBrand(const QString& brand, const PinLengths& lengths);
    PinLengths typedLengths() const;
    // Puts lengths typed back over those a brand taken up showed.
    void showLengthsTyped(const PinLengths& lengths);
    bool areLengthsTyped() const;
    void showStoredLengths(const QString& brand);
    // Another brand, `next`, is to be shown: lengths typed for the brand shown are asked about first. False: the
    // operator stays with them, the brand box showing `next` only when keepsNext (a brand typed).
    bool mayLeaveBrandShown(const QString& next, bool keepsNext);
    void cmbLockBrand_Click(int index);
    // Leaving the brand box takes up the brand typed in it, asking first (when asks) about lengths typed for the
    // brand shown, and about adding a new brand unless the operator agreed to store already (asksToAdd false);
    // Known or Added when the brand in the box is now the one shown.
    BrandTyped takeUpBrand(bool asks, bool asksToAdd = true);
    void lengthChanged(QLineEdit* box);
    void focusNextInChain(QLineEdit* box, bool byEnter);
    // Writes the lengths typed into every row of the brand in the brand box; false, with the reason said, when
    // nothing was written.
    bool SavePinSizes();
    // A save refused as changed elsewhere: the brand as stored now is shown under the lengths typed, and said so.
    void showStoredUnderTyping(const QString& brand, const db::TypedFields& lengths);
    // Takes up a brand typed (asking about a new one when asksToAdd) and saves the lengths for it.
    bool storeBrandAndLengths(bool asksToAdd);
    bool cmdRecord_Click();
    void Command1_Click();
    void showDatabaseError(const QString& error);
};

FrmManufacturer& frmManufacturer();
bool isFrmManufacturerLoaded();

// Adds a brand the table does not hold yet; one the operator typed (not the brand already current) once the
// operator agrees, so that a mistyped brand is not stored. The question is shown over `window`, the window whose
// brand box was left.
BrandTyped addLockBrandIfAgreed(const QString& brand, bool typed, QWidget* window);
