#include "maps/FrmMapLegend.h"

#include "common/CompanyTexts.h"
#include "common/GuardedWrite.h"
#include "common/ProgramState.h"
#include "maps/MapLegend.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/TextBoxes.h"
#include "platform/forms/Twips.h"
#include "platform/forms/TypedOverShown.h"

namespace {

const QColor kSwatches[8] = {QColor(255, 0, 0),   QColor(255, 128, 0), QColor(255, 255, 0), QColor(0, 255, 0),
                             QColor(0, 255, 255), QColor(0, 0, 255),   QColor(255, 0, 255), QColor(64, 64, 64)};

forms::FieldValues legendRow(const QStringList& texts)
{
    forms::FieldValues legend;
    const QStringList fields = legendFields();
    for (int i = 0; i < fields.size(); ++i)
        legend.insert(fields[i], texts.value(i));
    return legend;
}

} // namespace

FrmMapLegend::FrmMapLegend() : Form(QStringLiteral("frmMapLegend"))
{
    setWindowTitle(QStringLiteral("Map Legend"));
    setFixedSize(forms::px(6000), forms::px(4920));
    Label1 = forms::label(this, QString(), QStringLiteral("Custom Legend for target colors on maps."),
                          {240, 120, 5520, 375});
    QFont heading(QStringLiteral("MS Sans Serif"));
    heading.setPointSize(12);
    heading.setBold(true);
    // Where the desktop has a wider font in its place, the heading is made smaller so as to stay whole.
    while (heading.pointSize() > 8 && QFontMetrics(heading).horizontalAdvance(Label1->text()) > Label1->width())
        heading.setPointSize(heading.pointSize() - 1);
    Label1->setFont(heading);
    for (int i = 0; i < 8; ++i) {
        picColor[i] = forms::control(new QLabel(this), QString(), {240, 660 + i * 420, 300, 300});
        picColor[i]->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid black;").arg(kSwatches[i].name()));
        txtLegend[i] =
            forms::control(new QLineEdit(this), QStringLiteral("txtLegend%1").arg(i), {720, 660 + i * 420, 5040, 315});
        txtLegend[i]->setMaxLength(kLegendTextWidth);
        forms::acceptCodePageOnly(txtLegend[i]);
    }
    const QStringList fields = legendFields();
    // Blanks around a text are none of it: a text typed after the blank a new legend holds is stored without it.
    for (int i = 0; i < 8; ++i)
        binding().text(txtLegend[i], fields[i], forms::normal::trimmed);
    cmdSave = forms::button(this, QString(), QStringLiteral("Save"), {1680, 4140, 1215, 375});
    cmdExit = forms::button(this, QString(), QStringLiteral("Exit"), {3120, 4140, 1215, 375});
    storesOnPress(cmdSave, [this] { return cmdSave_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
    setCancelButtons({cmdExit});
    centerOnScreen();
}

void FrmMapLegend::Form_Load()
{
    m_system = ps().currentSystemID;
    if (const std::optional<QStringList> texts = readTexts())
        showLegend(*texts);
}

std::optional<QStringList> FrmMapLegend::readTexts()
{
    QStringList texts;
    QString error;
    if (!readLegend(*ps().keyDb, m_system, &texts, &error)) {
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return std::nullopt;
    }
    return texts;
}

bool FrmMapLegend::showWhatIsStored()
{
    const std::optional<QStringList> texts = readTexts();
    if (!texts)
        return false;
    binding().refresh(legendRow(*texts));
    return true;
}

void FrmMapLegend::showLegend(const QStringList& texts)
{
    binding().show(legendRow(texts));
}

bool FrmMapLegend::cmdSave_Click()
{
    // Only the texts typed are written: a text another program stored meanwhile in a box left alone stays.
    QStringList stored;
    QString error;
    if (!saveLegend(*ps().keyDb, m_system, forms::typedOverShown(binding()), &stored, &error)) {
        const WriteRefusal refusal = refusalOf(error);
        if (refusal == WriteRefusal::RowChanged || refusal == WriteRefusal::RowGone)
            showStoredUnderTyping();
        else if (!answerGoneWrite(error, {}))
            dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return false;
    }
    // The boxes show the legend as stored: the texts typed, trimmed, and any stored elsewhere meanwhile.
    showLegend(stored);
    return true;
}

void FrmMapLegend::showStoredUnderTyping()
{
    std::vector<std::pair<QString, QString>> typed;
    for (const db::TypedField& text : forms::typedOverShown(binding()))
        typed.emplace_back(text.field, txtLegend.at(legendFields().indexOf(text.field))->text());
    QStringList texts;
    QString error;
    if (!readLegend(*ps().keyDb, m_system, &texts, &error)) {
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return;
    }
    // The texts typed now stand over the legend as stored: the next save stores them over the change.
    showLegend(texts);
    for (const auto& [field, text] : typed)
        binding().fill(field, text);
    dialogs::MsgBox(changedKeepingTypingText(RowKind::Legend), dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
}

FrmMapLegend& frmMapLegend()
{
    static forms::FormSlot<FrmMapLegend> slot;
    return slot();
}
