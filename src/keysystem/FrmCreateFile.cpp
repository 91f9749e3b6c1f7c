/*
 * Window where a new key system is typed: its name, address, lock brand, notes, the five pin
 * parameters, the key type with its angle letters or control key, and the grand master. Numeric
 * boxes are clamped on every change, and the usable change keys per page are previewed once the
 * master is as long as the pin count. On Create, checkedSystem runs every check in a fixed order
 * and builds a NewKeySystem, which CreateKeySystem stores together with the map database used for
 * numbering. On success the chooser opens with the new system current. Leaving without creating
 * goes back to the chooser, or ends the program when no system exists.
 */
#include "keysystem/FrmCreateFile.h"

#include "common/AppSettings.h"
#include "common/CompanyTexts.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "keysystem/CreateKeySystem.h"
#include "keysystem/CutsText.h"
#include "keysystem/FrmManufacturer.h"
#include "keysystem/PinSizes.h"
#include "keysystem/RandomMaster.h"
#include "keysystem/UsableKeyPreview.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/db/Database.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/TextBoxes.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"
#include "platform/vb/VbNumber.h"
#include "shell/DeliveredFiles.h"
#include "shell/OpenSystem.h"

#include <QFile>
#include <QFocusEvent>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstdlib>

using dialogs::MsgBox;
namespace {

// Both the preview and checkedSystem refuse increment 1 with a pin variance above 4; both show
// this text.
const QString kPinVarianceText =
    QStringLiteral("Corvanta II is limited to a pin variance of 5 when creating a Single Increment System");
const QString kPinVarianceTitle = QStringLiteral("Pin Variance Error");
// Added to the suggestion and control-key questions, where Cancel stops the create and returns to
// the master box.
const QString kReenterText = QStringLiteral("\r\n Press OK to Continue, Cancel to Reenter Master.");

// The numeric value of a box: the number its text begins with.
double boxValue(const QLineEdit* box)
{
    return vb::val(box->text());
}

// The whole number the checks, the preview and the generator take from a box.
int wholeValue(const QLineEdit* box)
{
    return vb::cint(boxValue(box));
}

// The Pin Sizes window opened over this one for a new brand: it goes when this window goes.
bool isPinSizesOver()
{
    // Loading is checked first, so visibility is only asked of a Pin Sizes window that is already
    // loaded.
    return isFrmManufacturerLoaded() && frmManufacturer().isVisible();
}

// Same digit rule as cutDepthAt for a single character: 'A' reads 0, so the master checks still
// get a difference to compare.
int cutValue(QChar c)
{
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

// The map database whose `Map` rows a new system number must clear: the open one, else the program
// folder's when it can be opened.
std::optional<db::Database> mapDatabaseForNumbering()
{
    // The open map database is preferred, so numbering sees the Map rows the program is working
    // with.
    if (ps().mapDb && ps().mapDb->isOpen()) {
        return ps().mapDb;
    }
    // Otherwise the delivered file in the program folder, tried only when it exists; nullopt
    // leaves Map out of numbering, and nextSystemNumber then skips that source.
    const QString path = AppSettings::programFolder() + QLatin1Char('/') + DeliveredFiles::mapDbFileName;
    return QFile::exists(path) ? db::Database::open(path) : std::nullopt;
}

} // namespace

// Builds every control at twips positions, fills in the default parameters, then wires focus
// selection, clamps, buttons and the field binding that decides whether leaving asks about typing.
FrmCreateFile::FrmCreateFile() : ActivityForm(QStringLiteral("frmCreateFile"))
{
    setWindowTitle(QStringLiteral("Corvanta II - Create Master Key "));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The size is given in twips and converted to pixels, so the twips positions below fit inside
    // it.
    setFixedSize(forms::px(8760), forms::px(7680));

    // A maxLength of 0 sets no limit and leaves the box's own default in place; centred boxes
    // align their text to the middle.
    const auto lineBox = [this](int maxLength, bool centred, forms::TwipsRect at, const QString& tip) {
        auto* box = forms::control(new QLineEdit(this), QString(), at, tip);
        if (maxLength > 0) {
            box->setMaxLength(maxLength);
        }
        if (centred) {
            box->setAlignment(Qt::AlignCenter);
        }
        return box;
    };

    Label1 = boldLabel(QStringLiteral("Name of Key System"), {240, 120, 4200, 255});
    txtSystemName = lineBox(50, true, {240, 375, 4200, 315}, QStringLiteral("Required!"));
    Label9 = boldLabel(QStringLiteral("System Address"), {240, 780, 4200, 255});
    txtSystemAddress = lineBox(50, true, {240, 1035, 4200, 315}, QStringLiteral("Optional"));
    Label2 = boldLabel(QStringLiteral("Lock Manufacturer"), {240, 1440, 4200, 255});
    txtLockBrand = forms::control(new QComboBox(this), QString(), {240, 1695, 4200, 315}, QStringLiteral("Optional"));
    txtLockBrand->setEditable(true);
    forms::keepTypedText(txtLockBrand);
    Label11 = boldLabel(QStringLiteral("Notes"), {240, 2100, 4200, 255});
    txtNotes = forms::control(new forms::MemoBox(this), QString(), {240, 2355, 4200, 840}, QStringLiteral("Optional"));
    // Notes are cut at 250 characters; the scroll bar stays visible even when the text fits.
    txtNotes->setMaxLength(250);
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Label3 = boldLabel(QStringLiteral("Pin Sizes (0-9)"), {240, 3300, 2040, 255});
    Label4 = boldLabel(QStringLiteral("Min.         Max."), {240, 3555, 2040, 255});
    txtMinimumPin =
        lineBox(0, false, {240, 3810, 600, 315}, QStringLiteral("The Smallest Pin and Cut for this system."));
    txtMaximumPin =
        lineBox(0, true, {1200, 3810, 600, 315}, QStringLiteral("The Largest Pin and Cut for this system."));
    Label5 = boldLabel(QStringLiteral("Safety Factor"), {2400, 3555, 2040, 255});
    txtSafetyFactor =
        lineBox(0, true, {2400, 3810, 600, 315}, QStringLiteral("Maximum Usable adjoining depths difference."));
    Label6 = boldLabel(QStringLiteral("Number of Pins (4-5-6-7)"), {240, 4260, 2160, 255});
    txtNumberofPins = lineBox(0, false, {240, 4515, 600, 315},
                              QStringLiteral("This is the number of cuts on the key and the number of chambers used "
                                             "in the cylinder."));
    Label7 = boldLabel(QStringLiteral("Increment (1-2-3-4)"), {2400, 4260, 2040, 255});
    txtIncrement =
        lineBox(0, false, {2400, 4515, 600, 315}, QStringLiteral("Minimum differece between sequential keys."));

    const QStringList typeCaptions = {QStringLiteral("Standard"), QStringLiteral("Angled Cut"),
                                      QStringLiteral("IC Core 23")};
    // The three key types share one handler, which receives the index: 0 standard, 1 angled cut, 2
    // IC core.
    for (int index = 0; index < 3; ++index) {
        opType[index] = forms::control(new QRadioButton(typeCaptions[index], this), QString(),
                                       {240, 4980 + index * 330, 1800, 285});
        connect(opType[index], &QRadioButton::clicked, this, [this, index] { opType_Click(index); });
    }
    opType[0]->setToolTip(QStringLiteral("This works for about 90% of all systems"));
    // Standard is the starting type, matching Form_Load hiding the angle and control-key boxes.
    opType[0]->setChecked(true);
    lblAngle = boldLabel(QStringLiteral("Angle Values"), {2040, 5310, 1260, 285});
    txtAngle = lineBox(0, false, {3300, 5295, 1140, 315}, QString());
    lblControlKey = boldLabel(QStringLiteral("Control Key"), {2040, 5640, 1260, 285});
    txtControlKey = lineBox(0, false, {3300, 5625, 1140, 315}, QString());

    Label8 = boldLabel(QStringLiteral("Master Key"), {240, 6060, 2400, 255});
    // Up to 12 characters may be typed, but the master must have exactly as many cuts as the pin
    // count, at most 7, before it is previewed or accepted.
    txtMasterKey = lineBox(12, true, {240, 6315, 2400, 315}, QStringLiteral("Enter The Theoretical Master here."));
    cmdRandomMaster = forms::button(this, QString(), QStringLiteral("Random Master"), {2760, 6270, 1680, 405},
                                    QStringLiteral("Have the computer create your Master Key."));

    Label10 = boldLabel(QStringLiteral("Usable Change Keys Per Page"), {4680, 120, 3840, 255});
    List1 = forms::list(this, QString(), {4680, 375, 3840, 5820},
                        QStringLiteral("Preview of Usable Change Keys per Page."));
    lblTotalChanges =
        forms::label(this, QString(), QStringLiteral("Total Usable Change Keys ="), {4680, 6315, 3840, 285});

    cmdHelp = forms::button(this, QString(), QStringLiteral("&Help"), {240, 6960, 1500, 450});
    HelpInfo = forms::label(this, QString(), QStringLiteral("Press F1 for Help"), {1860, 7050, 1800, 285});
    cmdCreate = forms::button(this, QString(), QStringLiteral("C&reate"), {4680, 6960, 1800, 450});
    cmdCancel = forms::button(this, QString(), QStringLiteral("&Cancel"), {6720, 6960, 1800, 450});

    // The defaults are set before the clamps and the master handler are connected, so no handler
    // runs for them.
    txtMinimumPin->setText(QStringLiteral("0"));
    txtMaximumPin->setText(QStringLiteral("9"));
    txtSafetyFactor->setText(QStringLiteral("7"));
    txtNumberofPins->setText(QStringLiteral("6"));
    txtIncrement->setText(QStringLiteral("2"));

    // Entering a box selects its whole text, so that typing replaces it.
    for (QLineEdit* box :
         {txtSystemName, txtSystemAddress, txtMasterKey, txtMaximumPin, txtSafetyFactor, txtNumberofPins, txtIncrement})
        forms::selectAllOnFocus(box);
    // Entering Minimum Pin also refills the brand list with every name and puts the current brand
    // back in the brand box.
    forms::selectOnFocus(txtMinimumPin, [this] {
        txtMinimumPin->selectAll();
        txtMinimumPin_GotFocus();
    });
    // The filter catches the brand box losing focus; see eventFilter.
    txtLockBrand->installEventFilter(this);
    for (QLineEdit* box : {txtSystemName, txtSystemAddress, txtAngle, txtControlKey, txtMasterKey})
        forms::acceptCodePageOnly(box);
    forms::acceptCodePageOnly(txtLockBrand);
    forms::acceptCodePageOnly(txtNotes);
    // The clamps run on every change, typed or set by the clamp itself.
    const auto clamp = [this](QLineEdit* box, int top, int bottom, const QString& belowText, bool selectsAll) {
        connect(box, &QLineEdit::textChanged, this, [=, this] { clampBox(box, top, bottom, belowText, selectsAll); });
    };
    // Each box keeps its value between bottom and top: 9 pins become "7" and 3 become "4". An
    // emptied box reads 0, so clearing Number of Pins gives "4" at once.
    clamp(txtNumberofPins, 7, 4, QStringLiteral("4"), true);
    // A Minimum Pin of 0 is below the bottom of 1 but is set back to "0", so 0 stays a value it
    // can hold; "5" becomes "4".
    clamp(txtMinimumPin, 4, 1, QStringLiteral("0"), true);
    clamp(txtMaximumPin, 9, 5, QStringLiteral("5"), true);
    clamp(txtSafetyFactor, 9, 2, QStringLiteral("2"), true);
    // Increment is clamped to 1 through 4 without selecting its text, so the caret stays where it
    // was.
    clamp(txtIncrement, 4, 1, QStringLiteral("1"), false);
    // Every change to the master is passed on, but a preview runs only once its length equals the
    // pin count.
    connect(txtMasterKey, &QLineEdit::textChanged, this, &FrmCreateFile::txtMasterKey_Change);
    connect(cmdRandomMaster, &QPushButton::clicked, this, &FrmCreateFile::cmdRandomMaster_Click);
    storesOnPress(cmdCreate, [this] { return cmdCreate_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &FrmCreateFile::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    // Esc is Cancel, with its question about what was typed.
    setCancelButtons({cmdCancel});
    // Every opening in the same place, the middle of the screen, whatever the window manager would choose.
    centerOnScreen();

    // The key system to create, as its row will hold it; a grand master drawn at random is typing too.
    binding()
        .text(txtSystemName, QStringLiteral("SystemName"), forms::normal::trimmed)
        .text(txtSystemAddress, QStringLiteral("Address"), forms::normal::trimmed)
        .combo(txtLockBrand, QStringLiteral("LockBrand"))
        .memo(txtNotes, QStringLiteral("Notes"))
        .text(txtMinimumPin, QStringLiteral("minimumpin"), forms::normal::trimmed)
        .text(txtMaximumPin, QStringLiteral("MaximumPin"), forms::normal::trimmed)
        .text(txtSafetyFactor, QStringLiteral("SafetyFactor"), forms::normal::trimmed)
        .text(txtNumberofPins, QStringLiteral("NumberOfPins"), forms::normal::trimmed)
        .text(txtIncrement, QStringLiteral("PinIncrement"), forms::normal::trimmed)
        .options({opType[0], opType[1], opType[2]}, QStringLiteral("KeyType"))
        .text(txtAngle, QStringLiteral("Angles"), forms::normal::upperRightTrimmed)
        .text(txtControlKey, QStringLiteral("ControlKey"), forms::normal::trimmed)
        .text(txtMasterKey, QStringLiteral("MasterKey"), forms::normal::trimmed);
}

// Copies the label's font with bold set, so size and family stay as the label made them.
QLabel* FrmCreateFile::boldLabel(const QString& text, forms::TwipsRect at)
{
    auto* label = forms::label(this, QString(), text, at);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Only the Standard type's boxes show at first; the type buttons show the others.
void FrmCreateFile::Form_Load()
{
    for (QWidget* extra : {static_cast<QWidget*>(txtAngle), static_cast<QWidget*>(lblAngle),
                           static_cast<QWidget*>(txtControlKey), static_cast<QWidget*>(lblControlKey)}) {
        extra->hide();
    }
    // Without create permission the button stays off, and hasUnstoredTyping then reports no
    // typing, so no store question is asked.
    cmdCreate->setEnabled(ps().permCreateSystem);
    // The first list leaves out empty names and names beginning with two blanks.
    fillBrandList(false);
    // The window as loaded is the row nothing has been typed over.
    binding().noteStored();
}

// Refills the brand list with the same choice of names it last had.
bool FrmCreateFile::showWhatIsStored()
{
    fillBrandList(m_listsAllBrands);
    return true;
}

// Reads every brand name; a read error is shown, but the list is still filled with whatever names
// came back.
void FrmCreateFile::fillBrandList(bool allNames)
{
    m_listsAllBrands = allNames;
    QString error;
    QStringList names = lockBrandNames(*ps().keyDb, &error);
    if (!error.isEmpty()) {
        MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
    }
    // In the short list, empty names and names that start with two blanks are dropped.
    if (!allNames) {
        names.removeIf([](const QString& name) { return name.isEmpty() || name.startsWith(QLatin1String("  ")); });
    }
    names.sort(Qt::CaseInsensitive);
    // Filling the list must not put one of its names into the box.
    const QString typed = txtLockBrand->currentText();
    txtLockBrand->clear();
    txtLockBrand->addItems(names);
    txtLockBrand->setEditText(typed);
}

// Index 0 hides both extra boxes; only the control-key box takes focus when shown, the angle box
// does not.
void FrmCreateFile::opType_Click(int index)
{
    lblAngle->setVisible(index == 1);
    txtAngle->setVisible(index == 1);
    lblControlKey->setVisible(index == 2);
    txtControlKey->setVisible(index == 2);
    if (index == 2) {
        txtControlKey->setFocus();
    }
}

// The top is tested first: "12" in Maximum Pin becomes "9". A value below the bottom becomes
// belowText, which is not always the bottom value itself.
void FrmCreateFile::clampBox(QLineEdit* box, int top, int bottom, const QString& belowText, bool selectsAll)
{
    if (boxValue(box) > top) {
        box->setText(QString::number(top));
    }
    if (boxValue(box) < bottom) {
        box->setText(belowText);
    }
    if (selectsAll) {
        box->selectAll();
    }
}

void FrmCreateFile::txtMasterKey_Change()
{
    // Compares the master's length with the pin box's numeric value: with 6 pins, the sixth typed
    // cut starts the preview.
    if (txtMasterKey->text().size() == boxValue(txtNumberofPins)) {
        PreviewUsableKeys();
    }
}

bool FrmCreateFile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtLockBrand) {
        if (event->type() == QEvent::FocusOut) {
            // Opening the drop-down list or a menu, or switching windows, does not leave the box.
            if (forms::isLeavingWithinWindow(txtLockBrand, static_cast<QFocusEvent*>(event)->reason())) {
                txtLockBrand_LostFocus();
            }
        }
    }
    // Every event still goes on to the base filter; this one only watches the brand box.
    return ActivityForm::eventFilter(watched, event);
}

void FrmCreateFile::txtMinimumPin_GotFocus()
{
    // A brand added on leaving the brand box shows in the list from here on.
    fillBrandList(true);
    // currentLockBrand holds the brand last accepted on leaving the brand box, so a refused name
    // does not come back here.
    txtLockBrand->setEditText(ps().currentLockBrand);
}

void FrmCreateFile::txtLockBrand_LostFocus()
{
    // The typed brand becomes current before it is offered for adding; the cases below decide
    // whether it stays.
    const QString brand = txtLockBrand->currentText();
    const QString before = ps().currentLockBrand;
    ps().currentLockBrand = brand;
    switch (addLockBrandIfAgreed(brand, brand != before, this)) {
    // A newly added brand opens the Pin Sizes window over this one; it closes with this window,
    // see Form_Unload.
    case BrandTyped::Added:
        frmManufacturer().showForNewBrand();
        break;
    case BrandTyped::Refused:
        // The mistyped brand goes, and the one chosen before it comes back.
        ps().currentLockBrand = before;
        txtLockBrand->setEditText(before);
        break;
    case BrandTyped::Kept:
        // Back in the box as it was left, the caret where it was, to mend the name or leave it again.
        ps().currentLockBrand = before;
        txtLockBrand->setFocus(Qt::ActiveWindowFocusReason);
        break;
    // Any other answer keeps the typed brand as the current one.
    default:
        break;
    }
}

// Counts each run at entry, so a run stopped by the variance check still counts;
// cmdRandomMaster_Click uses the count to tell whether setting the master already previewed.
void FrmCreateFile::PreviewUsableKeys()
{
    ++m_previewRuns;
    KeySystemParams params;
    params.pinCount = wholeValue(txtNumberofPins);
    params.minimumPin = wholeValue(txtMinimumPin);
    params.maximumPin = wholeValue(txtMaximumPin);
    params.pinIncrement = wholeValue(txtIncrement);
    params.safetyFactor = wholeValue(txtSafetyFactor);
    params.grandMaster = txtMasterKey->text();
    // Same rule as in checkedSystem: with increment 1, pin sizes 0 to 5 (a variance of 5) are
    // refused, and focus goes to Minimum Pin.
    if (params.pinIncrement == 1 && params.maximumPin - params.minimumPin > 4) {
        MsgBox(kPinVarianceText, dialogs::vbOKOnly, kPinVarianceTitle);
        txtMinimumPin->setFocus();
        return;
    }
    // Unlike the variance check, this one only warns; the preview below still runs with the master
    // as typed.
    if (params.grandMaster.size() != boxValue(txtNumberofPins)) {
        MsgBox(QStringLiteral("You need ") + txtNumberofPins->text() + QStringLiteral(" Cuts for Master Key"),
               dialogs::vbOKOnly, appTitle());
        txtMasterKey->setFocus();
    }
    const UsableKeyCounts counts = ::PreviewUsableKeys(params);
    List1->clear();
    // One list line per page, pages numbered from 1, then the total under the list.
    for (size_t page = 0; page < counts.pageCounts.size(); ++page) {
        List1->addItem(previewPageItem(int(page) + 1, counts.pageCounts[page]));
    }
    lblTotalChanges->setText(previewTotalText(counts.total));
}

// Draws a grand master that keeps to the typed pin sizes and safety factor. For IC core systems it
// also takes the control key into account, which must first be exactly pinCount digits. The
// increment is not part of the draw.
void FrmCreateFile::cmdRandomMaster_Click()
{
    RandomMasterParams params;
    params.pinCount = wholeValue(txtNumberofPins);
    params.minimumPin = wholeValue(txtMinimumPin);
    params.maximumPin = wholeValue(txtMaximumPin);
    params.safetyFactor = wholeValue(txtSafetyFactor);
    if (opType[2]->isChecked()) {
        const QString controlKey = txtControlKey->text();
        QString problem;
        if (controlKey.size() != params.pinCount) {
            problem = QStringLiteral("You must enter %1 cuts for your Control Key").arg(params.pinCount);
        } else if (!QRegularExpression(QStringLiteral("^[0-9]*$")).match(controlKey).hasMatch()) {
            problem = QStringLiteral("You can only use digits in Key Values");
        }
        if (!problem.isEmpty()) {
            // The button clicked took the focus: the cuts typed next go on in the Control Key, at its caret.
            MsgBox(problem, dialogs::vbOKCancel, QStringLiteral("Control Key Error"));
            txtControlKey->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
        params.controlKey = controlKey;
    }
    // nullopt when no master satisfies the parameters, for example a safety factor too small for
    // the pin range together with the control key.
    const auto master = randomGrandMaster(params, *QRandomGenerator::global());
    if (!master) {
        MsgBox(QStringLiteral("No Master Key can keep to a %1 cut Safety Factor with the Pin Sizes %2 to %3%4. "
                              "Please change the Safety Factor or the Pin Sizes.")
                   .arg(params.safetyFactor)
                   .arg(params.minimumPin)
                   .arg(params.maximumPin)
                   .arg(params.controlKey ? QStringLiteral(" and this Control Key") : QString()),
               dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return;
    }
    // The box's change handler previews the new master; the preview runs here only when it did not.
    const int previewRuns = m_previewRuns;
    txtMasterKey->setText(*master);
    if (m_previewRuns == previewRuns) {
        PreviewUsableKeys();
    }
}

// Shows the problem, moves focus to the box to mend if one is given, and puts back the normal
// pointer that a create may have left busy.
void FrmCreateFile::refuse(const QString& text, const QString& title, QWidget* focus)
{
    MsgBox(text, dialogs::vbOKOnly, title);
    if (focus) {
        focus->setFocus();
    }
    restoreNormalCursor();
}

bool FrmCreateFile::checkWholeNumbers()
{
    const std::pair<QLineEdit*, QString> boxes[] = {
        {txtMinimumPin, QStringLiteral("Minimum Pin")},     {txtMaximumPin, QStringLiteral("Maximum Pin")},
        {txtSafetyFactor, QStringLiteral("Safety Factor")}, {txtNumberofPins, QStringLiteral("Number of Pins")},
        {txtIncrement, QStringLiteral("Increment")},
    };
    // The boxes are stored as typed and read back by their numeric value, so only plain digits may stand.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    for (const auto& [box, name] : boxes) {
        if (!digits.match(box->text()).hasMatch()) {
            refuse(QStringLiteral("The %1 must be a whole number.").arg(name), appTitle(), box);
            return false;
        }
    }
    return true;
}

// Expects a master of exactly pinCount characters, which checkedSystem ensures before calling.
// Each cut is compared with the one before it; the first cut is compared with itself.
bool FrmCreateFile::checkMasterKeyDigits(int pinCount, int minimumPin, int maximumPin, int safetyFactor)
{
    const QString master = txtMasterKey->text();
    int previous = cutValue(master[0]);
    for (int index = 0; index < pinCount; ++index) {
        const QChar c = master[index];
        const int value = cutValue(c);
        QString problem;
        // The difference is tested before the letter check, so with safety factor 7 the master
        // "9A" reports a difference of 9, because 'A' reads 0, rather than the letter.
        if (std::abs(value - previous) > safetyFactor) {
            problem = QStringLiteral("You have selected a %1 cut Safety Factor, You cannot use a  %2 cut differance "
                                     "between adjoining cuts in the Master Key")
                          .arg(safetyFactor)
                          .arg(std::abs(value - previous));
        } else if (c < u'0' || c > u'9') {
            problem = QStringLiteral("You can not use letters as a Master Key pin!");
        } else if (value > maximumPin) {
            // Only 8 among the single digits takes "an" in speech, hence the special case.
            problem =
                (maximumPin == 8 ? QStringLiteral("You have selected an ") : QStringLiteral("You have selected a ")) +
                QStringLiteral("%1 as the maximum Pin Size so you can not use %2 as a master pin!")
                    .arg(maximumPin)
                    .arg(c);
        } else if (value < minimumPin) {
            problem = QStringLiteral("You have selected a %1 as the minimum Pin Size so you can not use %2 as a "
                                     "master pin!")
                          .arg(minimumPin)
                          .arg(c);
        }
        if (!problem.isEmpty()) {
            refuse(problem, appTitle(), txtMasterKey);
            return false;
        }
        // previous takes the value just checked, so the next cut is measured against its
        // neighbour.
        previous = value;
    }
    return true;
}

// Walks chambers 1 to pinCount-3. A low cut on the right is found when the chamber three places on
// is at most minimumPin+1, or when the cut itself is at most minimumPin. A high cut on the left is
// found when a walked cut is at least maximumPin-1. With 6 pins, pin sizes 0 to 9 and master
// "555555", neither is found and both suggestions are asked. Cancel on either returns false.
bool FrmCreateFile::acceptSuggestions(int pinCount, int minimumPin, int maximumPin)
{
    const QString master = txtMasterKey->text();
    bool lowCutRight = false;
    bool highCutLeft = false;
    for (int chamber = 1; chamber <= pinCount - 3; ++chamber) {
        const int cut = cutDepthAt(master, chamber);
        if (cutDepthAt(master, chamber + 3) <= minimumPin + 1 || cut <= minimumPin) {
            lowCutRight = true;
        }
        if (cut >= maximumPin - 1) {
            highCutLeft = true;
        }
    }
    const auto suggest = [](const QString& hint, const QString& side) {
        return MsgBox(QStringLiteral("May I suggest a ") + hint + QStringLiteral(" in the ") + side +
                          QStringLiteral(" side of your Master Key ") + kReenterText,
                      dialogs::vbOKCancel, appTitle()) != dialogs::vbCancel;
    };
    // The hint uses the box text and the next depth, so a minimum of 0 suggests "0 or 1".
    if (!lowCutRight && !suggest(txtMinimumPin->text() + QStringLiteral(" or ") + QString::number(minimumPin + 1),
                                 QStringLiteral("right"))) {
        return false;
    }
    if (!highCutLeft && !suggest(txtMaximumPin->text() + QStringLiteral(" or ") + QString::number(maximumPin - 1),
                                 QStringLiteral("left"))) {
        return false;
    }
    return true;
}

// Compares even/odd of each cut of master and control key; the first chamber where they differ
// ends the check without a question. Master "246802" and control key "024680", both all even, lead
// to the question.
bool FrmCreateFile::acceptControlKeyMatch(int pinCount)
{
    const QString master = txtMasterKey->text();
    const QString controlKey = txtControlKey->text();
    for (int chamber = 1; chamber <= pinCount; ++chamber) {
        if (cutDepthAt(master, chamber) % 2 != cutDepthAt(controlKey, chamber) % 2) {
            return true;
        }
    }
    return MsgBox(QStringLiteral("A System Key will match the Control Key!!") + kReenterText, dialogs::vbOKCancel,
                  appTitle()) != dialogs::vbCancel;
}

// Checks in this order: name, whole numbers, the key type's own text, pin variance, master length,
// master digits, then the suggestion and control-key questions. The first failure refuses and
// returns nullopt; otherwise everything is gathered into a NewKeySystem.
std::optional<NewKeySystem> FrmCreateFile::checkedSystem()
{
    const QString name = txtSystemName->text();
    // A name starting with a blank counts as missing, just like an empty one.
    if (name.isEmpty() || name.startsWith(QLatin1Char(' '))) {
        refuse(QStringLiteral("You Must enter a System name before continuing!"), appTitle(), txtSystemName);
        return std::nullopt;
    }
    if (!checkWholeNumbers()) {
        return std::nullopt;
    }
    const int pinCount = wholeValue(txtNumberofPins);
    const int minimumPin = wholeValue(txtMinimumPin);
    const int maximumPin = wholeValue(txtMaximumPin);
    const int safetyFactor = wholeValue(txtSafetyFactor);
    const int increment = wholeValue(txtIncrement);
    KeyType keyType = KeyType::Standard;
    if (opType[1]->isChecked()) {
        keyType = KeyType::AngledCut;
        if (txtAngle->text().size() != pinCount) {
            refuse(QStringLiteral("You have not entered the correct values for all Angles"),
                   QStringLiteral("Angled Cuts"), txtAngle);
            return std::nullopt;
        }
        // Angle letters are upper-cased in the box itself, so the stored text and the box agree.
        txtAngle->setText(txtAngle->text().toUpper());
    } else if (opType[2]->isChecked()) {
        keyType = KeyType::IcCore23;
        if (txtControlKey->text().size() != pinCount) {
            refuse(QStringLiteral("Your Control Key must be the same length as your Master Key"),
                   QStringLiteral("Control Key Error"), txtControlKey);
            return std::nullopt;
        }
        // Every control-key cut becomes a control pin on the charts, so each must be a depth of the system.
        for (const QChar cut : txtControlKey->text()) {
            QString problem;
            if (cut < u'0' || cut > u'9')
                problem = QStringLiteral("You can only use digits in Key Values");
            else if (cutValue(cut) < minimumPin || cutValue(cut) > maximumPin)
                problem = QStringLiteral("You can only use the depths %1 to %2 in the Control Key")
                              .arg(minimumPin)
                              .arg(maximumPin);
            if (!problem.isEmpty()) {
                refuse(problem, QStringLiteral("Control Key Error"), txtControlKey);
                return std::nullopt;
            }
        }
    }
    if (increment == 1 && maximumPin - minimumPin > 4) {
        refuse(kPinVarianceText, kPinVarianceTitle, nullptr);
        return std::nullopt;
    }
    if (txtMasterKey->text().size() != pinCount) {
        refuse(QStringLiteral("You have selected a %1 Pin System so must enter %1 Digits for the Master Key.")
                   .arg(pinCount),
               appTitle(), txtMasterKey);
        return std::nullopt;
    }
    if (!checkMasterKeyDigits(pinCount, minimumPin, maximumPin, safetyFactor)) {
        return std::nullopt;
    }
    // The suggestions apply only to systems of more than 4 pins; the control-key question only to
    // IC core systems.
    if ((pinCount > 4 && !acceptSuggestions(pinCount, minimumPin, maximumPin)) ||
        (keyType == KeyType::IcCore23 && !acceptControlKeyMatch(pinCount))) {
        restoreNormalCursor();
        return std::nullopt;
    }

    NewKeySystem system;
    system.systemName = name;
    system.address = txtSystemAddress->text();
    system.lockBrand = txtLockBrand->currentText();
    system.notes = txtNotes->text();
    system.minimumPinText = txtMinimumPin->text();
    system.maximumPinText = txtMaximumPin->text();
    system.safetyFactorText = txtSafetyFactor->text();
    system.numberOfPinsText = txtNumberofPins->text();
    system.pinIncrementText = txtIncrement->text();
    system.params.pinCount = pinCount;
    system.params.minimumPin = minimumPin;
    system.params.maximumPin = maximumPin;
    system.params.pinIncrement = increment;
    system.params.safetyFactor = safetyFactor;
    system.params.grandMaster = txtMasterKey->text();
    system.params.keyType = keyType;
    // The generator gets the angle letters, the control key or nothing, depending on the key type
    // chosen.
    system.params.specialCuts = keyType == KeyType::AngledCut  ? txtAngle->text()
                                : keyType == KeyType::IcCore23 ? txtControlKey->text()
                                                               : QString();
    return system;
}

bool FrmCreateFile::cmdCreate_Click()
{
    // A refused check has already shown its message and moved the focus.
    const std::optional<NewKeySystem> system = checkedSystem();
    if (!system) {
        return false;
    }
    SystemNumber systemNumber = 0;
    QString error;
    bool created = false;
    {
        // The busy pointer lasts only for the write; it is back to normal before any error box
        // shows.
        const BusyCursor busy;
        // Kept alive until CreateKeySystem returns, because only its address is passed on.
        const std::optional<db::Database> mapDb = mapDatabaseForNumbering();
        created = CreateKeySystem(*ps().keyDb, mapDb ? &*mapDb : nullptr, *system, &systemNumber, &error);
    }
    if (!created) {
        MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
        return false;
    }
    // What was typed is stored now: the window goes without a question.
    binding().noteStored();
    hideForm();
    // The new number becomes the current system in 16 bits before the chooser opens.
    ps().currentSystemID = qint16(systemNumber);
    nav().showKeySystemChooser();
    unload();
    return true;
}

// Without create permission, nothing typed counts as unstored, so leaving never asks.
bool FrmCreateFile::hasUnstoredTyping() const
{
    return ps().permCreateSystem && binding().hasTyping();
}

QString FrmCreateFile::storeQuestion() const
{
    return QStringLiteral("The key system typed here has not been created. Create it now?");
}

QString FrmCreateFile::storeQuestionTitle() const
{
    return appTitle();
}

// Returns false when leaving must stop: the Pin Sizes window keeps its typing, or ending the
// program is declined.
bool FrmCreateFile::leaveWithoutCreating()
{
    // Lengths typed into the Pin Sizes window over this one are asked about before the chooser or the end comes.
    if (isPinSizesOver() && !frmManufacturer().mayLeave())
        return false;
    const std::optional<int> systems = keySystemCount(*ps().keyDb);
    // When the table cannot be read the chooser reports it; the program only ends when it surely holds none.
    if (systems == 0) {
        if (!forms::FormRegistry::instance().mayEndProgram(forms::Leaving::Ask))
            return false;
        forms::End();
        return true;
    }
    nav().showKeySystemChooser();
    return true;
}

void FrmCreateFile::cmdCancel_Click()
{
    // mayLeave may ask the store question; answering yes runs the create, which unloads this
    // window, so nothing more is done here.
    const forms::LeavingScope wayOut;
    // Yes to creating what was typed has opened the new system already.
    if (!mayLeave() || isUnloaded())
        return;
    if (leaveWithoutCreating())
        unload();
}

void FrmCreateFile::Form_QueryUnload(bool& cancel, forms::UnloadMode mode)
{
    // Only the window's close box is routed through leaveWithoutCreating; every other unload mode
    // passes unchanged.
    if (mode == forms::UnloadMode::FormControlMenu)
        cancel = !leaveWithoutCreating();
}

void FrmCreateFile::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    // The Pin Sizes window opened over this one for a new brand goes with it and does not stay over the chooser.
    if (isPinSizesOver())
        frmManufacturer().unload();
}

// Every caller gets the window from this one static slot.
FrmCreateFile& frmCreateFile()
{
    static forms::FormSlot<FrmCreateFile> slot;
    return slot();
}
