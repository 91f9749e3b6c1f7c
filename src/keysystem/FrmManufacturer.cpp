#include "keysystem/FrmManufacturer.h"

#include "common/CompanyTexts.h"
#include "common/GuardedWrite.h"
#include "common/ProgramState.h"
#include "keysystem/PinSizes.h"
#include "keysystem/SystemLockBrand.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/TextBoxes.h"
#include "platform/forms/Twips.h"
#include "platform/forms/TypedOverShown.h"
#include "platform/help/Help.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QSignalBlocker>
#include <QTimer>

namespace {

constexpr int kLengthWidth = 4;
constexpr int kFirstRowTop = 1440;
constexpr int kRowHeight = 360;
const QString kBrandField = QStringLiteral("Name");

// A brand is found whatever the letter case it is typed in.
QVariant asBrandMatches(const QVariant& brand)
{
    return brand.toString().toUpper();
}

// A length of blanks (as a new brand's are added) is no length: its box shows nothing, so that a length typed there is
// the whole length stored.
QVariant asLengthShown(const QVariant& length)
{
    const QString text = length.toString();
    return text.trimmed().isEmpty() ? QString() : text;
}

// What deleting the brand loses: its lengths, which every key system of the brand then shows its pins without.
QString deleteBrandQuestion(const QString& brand, int systems)
{
    const QString uses = systems == 0 ? QStringLiteral("No key system uses it.")
                         : systems == 1
                             ? QStringLiteral("1 key system uses it; its pins will show no sizes.")
                             : QStringLiteral("%1 key systems use it; their pins will show no sizes.").arg(systems);
    return QStringLiteral("Delete the lock brand \"%1\" and its pin sizes? %2").arg(brand, uses);
}

// The brand and its lengths as the boxes show them.
forms::FieldValues brandRow(const QString& brand, const PinLengths& lengths)
{
    forms::FieldValues row{{kBrandField, brand}};
    for (int k = 0; k < 10; ++k) {
        row.insert(bottomLengthField(k), lengths.bottom[k]);
        row.insert(topLengthField(k), lengths.top[k]);
    }
    return row;
}

} // namespace

FrmManufacturer::FrmManufacturer() : ActivityForm(QStringLiteral("frmManufacturer"))
{
    setWindowTitle(QStringLiteral("Corvanta II - Pin Sizes"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(forms::px(5400), forms::px(6120));

    Label1 = forms::label(this, QString(), QStringLiteral("Pin Details for"), {240, 240, 1500, 300});
    cmbLockBrand = forms::control(new QComboBox(this), QString(), {1800, 200, 3360, 315});
    cmbLockBrand->setEditable(true);
    forms::keepTypedText(cmbLockBrand);
    forms::acceptCodePageOnly(cmbLockBrand);
    Label5 = forms::label(this, QString(), QStringLiteral("Enter the pin size for each pin. ie  .145 (Tab to Advance)"),
                          {240, 660, 4920, 300});
    Label2 = forms::label(this, QString(), QStringLiteral("Bottom Pin"), {720, 1080, 1500, 300});
    Label3 = forms::label(this, QString(), QStringLiteral("Top Pin"), {3000, 1080, 1500, 300});

    for (int k = 0; k < 10; ++k) {
        const int top = kFirstRowTop + k * kRowHeight;
        Label4[k] = forms::label(this, QString(), QString::number(k), {360, top, 300, 285});
        txtBottom[k] = forms::control(new QLineEdit(this), QString(), {720, top, 1200, 315});
        Label4[10 + k] = forms::label(this, QString(), QString::number(k), {2640, top, 300, 285});
        txtTop[k] = forms::control(new QLineEdit(this), QString(), {3000, top, 1200, 315});
        for (QLineEdit* box : {txtBottom[k], txtTop[k]}) {
            // The whole length is selected on entry, so that typing replaces it.
            forms::selectAllOnFocus(box);
            forms::acceptCodePageOnly(box, kLengthWidth,
                                      QStringLiteral("A pin length holds at most %1 characters.").arg(kLengthWidth));
            connect(box, &QLineEdit::textEdited, this, [this, box] { lengthChanged(box); });
            connect(box, &QLineEdit::returnPressed, this, [this, box] { focusNextInChain(box, true); });
        }
        if (k % 2 == 0 && k > 0) {
            QFont bold = Label4[10 + k]->font();
            bold.setBold(true);
            Label4[10 + k]->setFont(bold);
        }
    }
    // The top pin of no increments is kept in the row but never typed.
    Label4[10]->hide();
    txtTop[0]->hide();

    const int buttonTop = kFirstRowTop + 10 * kRowHeight + 120;
    Command1 = forms::button(this, QString(), QStringLiteral("&Delete"), {240, buttonTop, 1140, 405});
    cmdHelp = forms::button(this, QString(), QStringLiteral("&Help"), {1500, buttonTop, 1140, 405});
    cmdRecord = forms::button(this, QString(), QStringLiteral("&Save"), {2760, buttonTop, 1140, 405});
    cmdRecord->setMouseTracking(true);
    cmdRecord->installEventFilter(this);
    cmdClose = forms::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"), {4020, buttonTop, 1140, 405});
    HelpInfo = forms::label(this, QString(), QStringLiteral("Press F1 for Help"), {240, buttonTop + 480, 4920, 255});
    HelpInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    cmbLockBrand->installEventFilter(this);
    connect(cmbLockBrand, &QComboBox::activated, this, &FrmManufacturer::cmbLockBrand_Click);
    storesOnPress(cmdRecord, [this] { return cmdRecord_Click(); });
    connect(Command1, &QPushButton::clicked, this, &FrmManufacturer::Command1_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    // Close, and Esc, leave as the close box does.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    setCancelButtons({cmdClose});
    centerOnScreen();

    // The brand is the row's name as well as a box: typed and not taken up, it is typing too.
    binding().combo(cmbLockBrand, kBrandField, asBrandMatches);
    for (int k = 0; k < 10; ++k) {
        bindLength(txtBottom[k], bottomLengthField(k));
        bindLength(txtTop[k], topLengthField(k));
    }
}

void FrmManufacturer::bindLength(QLineEdit* box, const QString& field)
{
    const auto show = [box](const QVariant& length) {
        const QString shown = asLengthShown(length).toString();
        if (box->text() != shown)
            box->setText(shown);
    };
    binding().control(
        field, [box] { return QVariant(box->text()); }, show, QString(), asLengthShown);
}

void FrmManufacturer::Form_Load()
{
    fillFromTable();
    cmbLockBrand->setFocus();
}

void FrmManufacturer::orderTabs()
{
    // Down the bottom column and then down the top column; by place the rows would take turns.
    setTabOrder(cmbLockBrand, txtBottom[0]);
    for (int k = 1; k < 10; ++k)
        setTabOrder(txtBottom[k - 1], txtBottom[k]);
    setTabOrder(txtBottom[9], txtTop[1]);
    for (int k = 2; k < 10; ++k)
        setTabOrder(txtTop[k - 1], txtTop[k]);
    setTabOrder(txtTop[9], Command1);
    setTabOrder(Command1, cmdHelp);
    setTabOrder(cmdHelp, cmdRecord);
    setTabOrder(cmdRecord, cmdClose);
}

bool FrmManufacturer::showWhatIsStored()
{
    if (!ps().keyDb)
        return true;
    // The brand the window shows stays, whichever brand another window made current meanwhile: a length typed next
    // is still typed for it.
    const QString brand = binding().asGiven(kBrandField).toString();
    QString error;
    const QStringList names = lockBrandNames(*ps().keyDb, &error);
    const std::optional<PinLengths> stored =
        error.isEmpty() ? storedPinLengths(*ps().keyDb, brand, &error) : std::nullopt;
    if (!error.isEmpty()) {
        showDatabaseError(error);
        return false;
    }
    {
        // Refilling the list is no pick of a brand, and a brand typed stays as typed.
        const QString inBox = cmbLockBrand->currentText();
        const QSignalBlocker quiet(cmbLockBrand);
        cmbLockBrand->clear();
        cmbLockBrand->addItems(names);
        cmbLockBrand->setEditText(inBox);
    }
    if (stored) {
        binding().refresh(brandRow(brand, *stored));
        return true;
    }
    // No brand, or typing waiting to be saved: the boxes stay, and a save for a brand deleted meanwhile says it is
    // gone, the typing kept.
    if (isEmptyLockBrand(brand) || hasUnstoredTyping())
        return true;
    // Deleted elsewhere, with nothing typed for it: the window shows the current brand, as it opens.
    dialogs::MsgBox(
        QStringLiteral("The lock brand \"%1\" was deleted after it was shown here, with its pin sizes.").arg(brand),
        dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
    const QString current = ps().currentLockBrand;
    showBrand(current, storedPinLengths(*ps().keyDb, current).value_or(PinLengths{}));
    return true;
}

bool FrmManufacturer::hasUnstoredTyping() const
{
    return ps().permCreateSystem && binding().hasTyping();
}

void FrmManufacturer::showForOpenSystem()
{
    // Opened from the main window's menu, the window reads the system's brand as its own.
    const db::RecordingReads own = readingAsItsOwn();
    if (!hasUnstoredTyping()) {
        QString error;
        const std::optional<ActiveSystem> system = activeSystem(&error);
        const std::optional<QString> brand = system ? storedLockBrand(*system, &error) : std::nullopt;
        if (brand) {
            ps().currentLockBrand = *brand;
            fillFromTable();
        } else {
            showDatabaseError(error);
        }
    }
    showForm();
}

void FrmManufacturer::showForNewBrand()
{
    // The window that added the brand made it the current one; a brand or lengths typed here and not saved stay.
    if (!hasUnstoredTyping())
        fillFromTable();
    showForm();
    txtBottom[0]->setFocus();
    // The focus comes with the window's activation, which keeps the caret as it finds it.
    txtBottom[0]->selectAll();
}

bool FrmManufacturer::areLengthsTyped() const
{
    const QStringList typed = binding().typedFields();
    return typed.size() > (typed.contains(kBrandField) ? 1 : 0);
}

bool FrmManufacturer::storeTyping()
{
    return storeBrandAndLengths(false);
}

bool FrmManufacturer::storeBrandAndLengths(bool asksToAdd)
{
    // A brand typed and not yet taken up is taken up as leaving its box takes it, but the lengths typed stay to be
    // saved for it rather than giving way to those stored.
    if (binding().isTyped(kBrandField)) {
        // A new brand keeps every length on the screen (taking it up does so); a stored brand gets the lengths typed,
        // over its own.
        const PinLengths onScreen = typedLengths();
        const bool withLengths = areLengthsTyped();
        const BrandTyped taken = takeUpBrand(false, asksToAdd);
        if (taken != BrandTyped::Known && taken != BrandTyped::Added)
            return false;
        if (withLengths)
            showLengthsTyped(onScreen);
        else if (!binding().hasTyping())
            return true;
    }
    return SavePinSizes();
}

void FrmManufacturer::fillFromTable()
{
    QString error;
    const QStringList names = lockBrandNames(*ps().keyDb, &error);
    cmbLockBrand->clear();
    cmbLockBrand->addItems(names);
    cmbLockBrand->setEditText(ps().currentLockBrand);
    if (!error.isEmpty()) {
        showDatabaseError(error);
        return;
    }
    showStoredLengths(ps().currentLockBrand);
}

void FrmManufacturer::showBrand(const QString& brand, const PinLengths& lengths)
{
    binding().show(brandRow(brand, lengths));
}

void FrmManufacturer::showLengthsTyped(const PinLengths& lengths)
{
    for (int k = 0; k < 10; ++k) {
        txtBottom[k]->setText(lengths.bottom[k]);
        txtTop[k]->setText(lengths.top[k]);
    }
}

PinLengths FrmManufacturer::typedLengths() const
{
    PinLengths lengths;
    for (int k = 0; k < 10; ++k) {
        lengths.bottom[k] = txtBottom[k]->text();
        lengths.top[k] = txtTop[k]->text();
    }
    return lengths;
}

void FrmManufacturer::showStoredLengths(const QString& brand)
{
    // A brand without a row leaves the boxes as they are, now shown for it.
    showBrand(brand, storedPinLengths(*ps().keyDb, brand).value_or(typedLengths()));
}

bool FrmManufacturer::mayLeaveBrandShown(const QString& next, bool keepsNext)
{
    if (!areLengthsTyped())
        return true;
    // The question and its store are about the brand whose lengths were typed.
    const QString shownBrand = binding().asGiven(kBrandField).toString();
    binding().fill(kBrandField, shownBrand);
    const bool leaves = mayLeave();
    // Staying, a brand typed stays typed; one picked from the list was no typing.
    if (leaves || keepsNext)
        cmbLockBrand->setEditText(next);
    return leaves;
}

void FrmManufacturer::cmbLockBrand_Click(int index)
{
    const QString brand = cmbLockBrand->itemText(index);
    // The brand shown picked again is no move, whether the operator picked it or the box matched its line as it lost
    // the focus to the list opened or to the box it comes back to: the lengths stay as they are, and nothing is asked.
    if (isSameLockBrand(brand, binding().asGiven(kBrandField).toString()))
        return;
    if (!mayLeaveBrandShown(brand, false))
        return;
    if (const auto lengths = storedPinLengths(*ps().keyDb, brand))
        showBrand(brand, *lengths);
}

BrandTyped FrmManufacturer::takeUpBrand(bool asks, bool asksToAdd)
{
    const QString brand = cmbLockBrand->currentText();
    // The brand shown, whatever its letter case, keeps the lengths on screen, typed or not; another brand typed
    // shows its own.
    const bool isOtherBrand = binding().isTyped(kBrandField);
    if (isOtherBrand && asks && !mayLeaveBrandShown(brand, true))
        return BrandTyped::Kept;
    const QString shownBrand = binding().asGiven(kBrandField).toString();
    ps().currentLockBrand = brand;
    if (const auto lengths = storedPinLengths(*ps().keyDb, brand)) {
        if (isOtherBrand)
            showBrand(brand, *lengths);
        return BrandTyped::Known;
    }
    const PinLengths onScreen = typedLengths();
    const BrandTyped typed = addLockBrandIfAgreed(brand, isOtherBrand && asksToAdd, this);
    if (typed == BrandTyped::Kept) {
        // Back in the box as it was left, the caret where it was, to mend the name or leave it again.
        ps().currentLockBrand = shownBrand;
        cmbLockBrand->setFocus(Qt::ActiveWindowFocusReason);
        return typed;
    }
    if (typed == BrandTyped::Refused || typed == BrandTyped::Failed) {
        // The brand shown before comes back, so that its lengths are never saved under the refused name.
        ps().currentLockBrand = shownBrand;
        cmbLockBrand->setEditText(shownBrand);
        return typed;
    }
    if (typed != BrandTyped::Added) {
        // No brand at all, or one another installation added meanwhile: the boxes show what is stored for it.
        if (isOtherBrand)
            showBrand(brand, storedPinLengths(*ps().keyDb, brand).value_or(PinLengths{}));
        return typed;
    }
    // The brand is stored with the blanks it was added with, and the lengths on the screen stay: typed over those
    // blanks, they are what its save stores, whichever way it is stored. What is stored is what was shown.
    showBrand(brand, storedPinLengths(*ps().keyDb, brand).value_or(PinLengths{}));
    for (int k = 0; k < 10; ++k) {
        // A box that shows nothing shows the blank as well as it shows nothing.
        if (!onScreen.bottom[k].trimmed().isEmpty())
            txtBottom[k]->setText(onScreen.bottom[k]);
        if (!onScreen.top[k].trimmed().isEmpty())
            txtTop[k]->setText(onScreen.top[k]);
    }
    if (isOtherBrand) {
        // The first length is entered with its text selected, so that the length typed replaces it, however the
        // focus comes back there after the question.
        txtBottom[0]->setFocus();
        txtBottom[0]->selectAll();
    }
    return typed;
}

bool FrmManufacturer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbLockBrand && event->type() == QEvent::FocusOut) {
        // Opening the drop-down list or a menu, or switching windows, does not leave the box, and neither does
        // Close: leaving the window asks about a brand typed, as about lengths.
        if (forms::isLeavingWithinWindow(cmbLockBrand, static_cast<QFocusEvent*>(event)->reason()) &&
            QApplication::focusWidget() != cmdClose) {
            takeUpBrand(true);
        }
    } else if (watched == cmdRecord && event->type() == QEvent::MouseMove) {
        ResetIdleTickCount();
    }
    return ActivityForm::eventFilter(watched, event);
}

void FrmManufacturer::lengthChanged(QLineEdit* box)
{
    const QString text = box->text();
    if (text.size() > 2 && text.endsWith(QLatin1Char('.'))) {
        box->setText(text.chopped(1));
        focusNextInChain(box, false);
    }
}

void FrmManufacturer::focusNextInChain(QLineEdit* box, bool byEnter)
{
    for (int k = 0; k < 9; ++k) {
        if (box == txtBottom[k]) {
            txtBottom[k + 1]->setFocus();
            return;
        }
        if (box == txtTop[k] && k > 0) {
            txtTop[k + 1]->setFocus();
            return;
        }
    }
    if (box == txtBottom[9]) {
        txtTop[1]->setFocus();
    } else if (box == txtTop[9]) {
        if (byEnter) {
            cmdRecord->setFocus();
        } else {
            txtBottom[0]->setFocus();
        }
    }
}

bool FrmManufacturer::SavePinSizes()
{
    const QString brand = cmbLockBrand->currentText();
    if (isEmptyLockBrand(brand)) {
        dialogs::MsgBox(QStringLiteral("Type or pick the lock brand whose pin sizes these are, then save them."),
                        dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return false;
    }
    db::TypedFields lengths = forms::typedOverShown(binding());
    std::erase_if(lengths, [](const db::TypedField& typed) { return typed.field == kBrandField; });
    QString error;
    bool found = false;
    if (!savePinLengths(*ps().keyDb, brand, lengths, &error, &found)) {
        if (refusalOf(error) == WriteRefusal::RowChanged)
            showStoredUnderTyping(brand, lengths);
        else
            showDatabaseError(error);
        return false;
    }
    if (!found) {
        dialogs::MsgBox(QStringLiteral("The lock brand \"%1\" is no longer stored (it may have been deleted "
                                       "meanwhile), so the pin sizes have not been saved. Leave the brand box to "
                                       "add the brand again, then save.")
                            .arg(brand),
                        dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return false;
    }
    binding().noteStored();
    return true;
}

void FrmManufacturer::showStoredUnderTyping(const QString& brand, const db::TypedFields& lengths)
{
    QString error;
    const std::optional<PinLengths> stored = storedPinLengths(*ps().keyDb, brand, &error);
    if (!stored) {
        showDatabaseError(error);
        return;
    }
    // The lengths typed now stand over the brand as stored: the next save stores them over the change.
    showBrand(brand, *stored);
    for (const db::TypedField& typed : lengths)
        binding().fill(typed.field, typed.typed);
    dialogs::MsgBox(changedKeepingTypingText(RowKind::LockBrand), dialogs::vbOKOnly | dialogs::vbExclamation,
                    appTitle());
}

bool FrmManufacturer::cmdRecord_Click()
{
    // Refused silently without the permission, and the window stays. Save by its shortcut leaves the focus in the
    // brand box: a brand typed there is taken up first, a new one asked about, as leaving the box would.
    if (!ps().permCreateSystem || !storeBrandAndLengths(true))
        return false;
    hideForm();
    return true;
}

void FrmManufacturer::Command1_Click()
{
    if (!ps().permCreateSystem) {
        return;
    }
    const QString brand = ps().currentLockBrand;
    QString error;
    const std::optional<int> systems = keySystemsOfBrand(*ps().keyDb, brand, &error);
    if (!systems) {
        showDatabaseError(error);
        return;
    }
    // One key press reaches Delete from the last length: the deletion is asked for, No the button Enter presses.
    if (dialogs::MsgBox(deleteBrandQuestion(brand, *systems),
                        dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2,
                        appTitle()) != dialogs::vbYes)
        return;
    if (!deleteLockBrand(*ps().keyDb, brand, &error)) {
        showDatabaseError(error);
        return;
    }
    // The lengths shown were the deleted brand's: nothing is left to store them in.
    binding().clear();
    unload();
}

void FrmManufacturer::showDatabaseError(const QString& error)
{
    dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
}

namespace {

forms::FormSlot<FrmManufacturer> pinSizesSlot;

} // namespace

FrmManufacturer& frmManufacturer()
{
    return pinSizesSlot();
}

BrandTyped addLockBrandIfAgreed(const QString& brand, bool typed, QWidget* window)
{
    QString error;
    if (isEmptyLockBrand(brand) || storedPinLengths(*ps().keyDb, brand, &error))
        return BrandTyped::Known;
    const dialogs::ShownOver over(window);
    if (error.isEmpty()) {
        // Cancel (and Esc) goes back to the box with the name as typed; No throws it away. Titled with the window
        // whose box was left, as one of several windows may ask.
        const int answer = typed ? dialogs::MsgBox(QStringLiteral("\"%1\" is a new lock brand. Add it?").arg(brand),
                                                   dialogs::vbYesNoCancel | dialogs::vbQuestion,
                                                   window->window()->windowTitle().trimmed())
                                 : dialogs::vbYes;
        if (answer == dialogs::vbNo)
            return BrandTyped::Refused;
        if (answer != dialogs::vbYes)
            return BrandTyped::Kept;
        bool added = false;
        if (addLockBrandIfNew(*ps().keyDb, brand, &added, &error))
            return added ? BrandTyped::Added : BrandTyped::Known;
    }
    dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
    return BrandTyped::Failed;
}

bool isFrmManufacturerLoaded()
{
    return pinSizesSlot.isLoaded();
}
