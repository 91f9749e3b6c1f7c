#include "shell/FrmCompanyInfo.h"

#include "common/CompanyTexts.h"
#include "common/GuardedWrite.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "common/StoredChanges.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/TextBoxes.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"
#include "shell/CompanyData.h"
#include "shell/FrmLogon.h"

#include <QFileInfo>
#include <QImageReader>

#include <memory>

namespace {
QLineEdit* oneLineBox(QWidget* parent, const QString& label, int top)
{
    forms::label(parent, QString(), label, {240, top, 2400, 300});
    auto* box = forms::control(new QLineEdit(QStringLiteral(" "), parent), QString(), {2700, top - 30, 5400, 345});
    box->setAlignment(Qt::AlignCenter);
    box->setMaxLength(50);
    // The box starts with a blank that stands for an empty line: entering the box selects it, and whatever
    // is first typed takes its place wherever the cursor stood, so the line is stored as typed.
    forms::selectAllOnFocus(box);
    forms::acceptCodePageOnly(box);
    // Told before the change it reports, textEdited finds here the text as it was.
    auto shown = std::make_shared<QString>(box->text());
    QObject::connect(box, &QLineEdit::textChanged, box, [shown](const QString& text) { *shown = text; });
    QObject::connect(box, &QLineEdit::textEdited, box, [box, shown](const QString& text) {
        if (*shown != QLatin1String(" ") || text.size() < 2)
            return;
        if (text.startsWith(QLatin1Char(' ')))
            box->setText(text.mid(1));
        else if (text.endsWith(QLatin1Char(' ')))
            box->setText(text.chopped(1));
    });
    return box;
}

const QString nameField = QStringLiteral("CompanyName");
const QString addressField = QStringLiteral("CompanyAddress");
const QString sloganField = QStringLiteral("CompanySlogan");
const QString memoField = QStringLiteral("CompanyMemo");
const QString keyPolicyField = QStringLiteral("KeyPolicy");
const QString logoField = QStringLiteral("CompanyLogo");

forms::FieldValues rowOf(const CompanyData& data)
{
    return {{nameField, data.name}, {addressField, data.address},     {sloganField, data.slogan},
            {memoField, data.memo}, {keyPolicyField, data.keyPolicy}, {logoField, data.logoPath}};
}

void showFileNotFound()
{
    dialogs::MsgBox(QStringLiteral("File Not Found"), dialogs::vbOKOnly, QStringLiteral("File Error"));
}
} // namespace

FrmCompanyInfo::FrmCompanyInfo() : ActivityForm(QStringLiteral("frmCompanyInfo"))
{
    setWindowTitle(QStringLiteral("Corvanta II - Your Company Info"));
    setFixedSize(forms::px(8500), forms::px(8400));

    txtCompanyName = oneLineBox(this, QStringLiteral("Company Name"), 300);
    txtCompanyAddress = oneLineBox(this, QStringLiteral("Company Address"), 780);
    txtCompanySlogan = oneLineBox(this, QStringLiteral("Phones or Slogan"), 1260);
    txtCompanyMemo = oneLineBox(this, QStringLiteral("Memo"), 1740);

    auto* note = forms::label(this, QString(),
                              QStringLiteral("Press Enter at the end of each line for proper printing on reports"),
                              {240, 2280, 7800, 285});
    note->setStyleSheet(QStringLiteral("color: red"));
    forms::label(this, QString(), QStringLiteral("Key Policy     (to be printed on Key Reciept Form)"),
                 {240, 2580, 7800, 285});
    txtKeyPolicy = forms::control(new forms::MemoBox(this), QString(), {240, 2880, 7860, 1800});
    txtKeyPolicy->setMaxLength(1000);
    txtKeyPolicy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    forms::acceptCodePageOnly(txtKeyPolicy);

    forms::label(this, QString(), QStringLiteral("Company Logo File   .bmp, .jpg or .tif"), {240, 4860, 4000, 285});
    txtPicPath = forms::control(new QLineEdit(this), QString(), {240, 5160, 5400, 345});
    cmdBrowse2 = forms::button(this, QString(), QStringLiteral("&Browse..."), {5760, 5130, 1200, 405},
                               QStringLiteral("..for file on your system."));

    imgLogo = forms::control(new QLabel(this), QString(), {240, 5700, 2400, 1800});
    imgLogo->setFrameStyle(QFrame::Box | QFrame::Plain);
    imgLogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* logoNote =
        forms::label(this, QString(),
                     QStringLiteral("Choose a picture that fits within this frame; it replaces the default "
                                    "image at the top left of the reports."),
                     {2800, 5700, 3600, 900});
    logoNote->setWordWrap(true);

    cmdSave = forms::button(this, QString(), QStringLiteral("&Save Info"), {6600, 6900, 1500, 450},
                            QStringLiteral("Update information."));
    cmdHelp = forms::button(this, QString(), QStringLiteral("&Help"), {6600, 7500, 1500, 450});

    connect(cmdBrowse2, &QPushButton::clicked, this, &FrmCompanyInfo::cmdBrowse2_Click);
    storesOnPress(cmdSave, [this] { return SaveCompanyInfo(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    // Stored exactly as the boxes hold them: no trimming, no change of case.
    binding()
        .text(txtCompanyName, nameField)
        .text(txtCompanyAddress, addressField)
        .text(txtCompanySlogan, sloganField)
        .text(txtCompanyMemo, memoField)
        .memo(txtKeyPolicy, keyPolicyField)
        .text(txtPicPath, logoField);
    centerOnScreen();
}

void FrmCompanyInfo::Form_Load()
{
    if (ps().isFirstRun)
        return;
    std::optional<CompanyData> data;
    QString error;
    if (!readCompanyData(&data, &error)) {
        // Empty boxes would be stored over the company data that could not be read: the window goes without
        // asking, as nothing was shown in it.
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        unload(forms::UnloadMode::AppEnding);
        return;
    }
    if (data)
        showCompany(*data);
}

void FrmCompanyInfo::showCompany(const CompanyData& data)
{
    m_stored = data;
    binding().show(rowOf(data));
    showStoredLogo(data.logoPath);
}

void FrmCompanyInfo::keepTypingOver(const std::optional<CompanyData>& now)
{
    const bool isLogoTyped = binding().isTyped(logoField);
    m_stored = now;
    binding().refresh(rowOf(now.value_or(CompanyData{})));
    if (isLogoTyped)
        return;
    imgLogo->clear();
    if (now)
        showStoredLogo(now->logoPath);
}

bool FrmCompanyInfo::showWhatIsStored()
{
    std::optional<CompanyData> now;
    QString error;
    if (!readCompanyData(&now, &error)) {
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return false;
    }
    // A box typed over a field changed elsewhere as well keeps the company as it was shown, so that its save is
    // refused rather than storing over the other change unseen.
    const forms::FieldValues shown = rowOf(m_stored.value_or(CompanyData{}));
    const forms::FieldValues stored = rowOf(now.value_or(CompanyData{}));
    StoredChanges changes;
    for (const QString& field : binding().typedFields())
        changes.follow(shown.value(field), stored.value(field), binding().typed(field), [](const QVariant&) {});
    const std::optional<CompanyData> shownBefore = m_stored;
    keepTypingOver(now);
    if (changes.isConflict)
        m_stored = shownBefore;
    return true;
}

void FrmCompanyInfo::showStoredLogo(const QString& path)
{
    // A stored logo that is there but is no picture is said as such: "not found" would send the operator
    // looking for a file that exists.
    QString error;
    if (QFileInfo::exists(path) && !showLogo(path, &error))
        dialogs::MsgBox(QStringLiteral("The logo file %1 cannot be read as a picture: %2").arg(path, error),
                        dialogs::vbOKOnly | dialogs::vbExclamation, QStringLiteral("File Error"));
}

bool FrmCompanyInfo::showLogo(const QString& path, QString* error)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        imgLogo->clear();
        if (error)
            *error = reader.errorString();
        return false;
    }
    imgLogo->setPixmap(QPixmap::fromImage(image));
    return true;
}

void FrmCompanyInfo::cmdBrowse2_Click()
{
    const QString chosen = dialogs::OpenFileDialog(
        QString(), QStringLiteral("Images (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"), m_lastChosenFile);
    // A cancelled dialog leaves the path as it was.
    if (chosen.isEmpty())
        return;
    m_lastChosenFile = chosen;
    binding().fill(logoField, chosen);
    if (!QFileInfo::exists(chosen))
        return;
    if (!showLogo(chosen))
        showFileNotFound();
}

CompanyData FrmCompanyInfo::companyToStore() const
{
    const forms::FieldValues typed = binding().toStore();
    CompanyData data;
    data.name = typed.value(nameField).toString();
    data.address = typed.value(addressField).toString();
    data.slogan = typed.value(sloganField).toString();
    data.memo = typed.value(memoField).toString();
    data.keyPolicy = typed.value(keyPolicyField).toString();
    data.logoPath = typed.value(logoField).toString();
    return data;
}

bool FrmCompanyInfo::hasUnstoredTyping() const
{
    return !m_stored || binding().hasTyping();
}

bool FrmCompanyInfo::storeCompany()
{
    const CompanyData data = companyToStore();
    QString error;
    if (!storeCompanyData(data, m_stored, &error)) {
        // Company data another installation stored meanwhile are shown as they now are around what was typed,
        // which the next save stores over them.
        std::optional<CompanyData> now;
        if (refusalOf(error) == WriteRefusal::RowChanged && readCompanyData(&now, &error)) {
            keepTypingOver(now);
            error = changedKeepingTypingText(RowKind::Company);
        }
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return false;
    }
    // The run's titles and printouts carry the company data from now on; were the row not read now, at their next use.
    holdCompanyTexts(nullptr);
    ps().isFirstRun = false;
    m_stored = data;
    binding().noteStored();
    return true;
}

bool FrmCompanyInfo::SaveCompanyInfo()
{
    if (!storeCompany())
        return false;
    unload();
    return true;
}

bool FrmCompanyInfo::storeTyping()
{
    if (storeCompany())
        return true;
    return dialogs::MsgBox(QStringLiteral("The company information has not been stored. Close the window without "
                                          "storing it?"),
                           dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2,
                           appTitle()) == dialogs::vbYes;
}

void FrmCompanyInfo::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    if (ps().isCompanyInfoFromMain)
        nav().showMainWindow();
    else
        frmLogon().showForm();
}

FrmCompanyInfo& frmCompanyInfo()
{
    static forms::FormSlot<FrmCompanyInfo> slot;
    return slot();
}
