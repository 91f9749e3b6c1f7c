#include "lists/FrmPrintHardware.h"

#include "lists/HardwareTotals.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"
#include "platform/printer/PrintSetup.h"

#include <QListWidget>

FrmPrintHardware::FrmPrintHardware()
    : ListReportForm(QStringLiteral("frmPrintHardware"), QStringLiteral("Corvanta II - Print Hardware for Doors"))
{
    picker->Label1->setText(QStringLiteral("All Hardware Types"));
    picker->Label2->setText(QStringLiteral("Print Chart"));
    picker->lstAllKeys->setObjectName(QStringLiteral("lstAllHardware"));
    picker->lstPrintKeys->setObjectName(QStringLiteral("lstPrintHardware"));

    lblNumber = forms::label(this, QStringLiteral("lblNumber"), QString(), {360, 3120, 4455, 255});
    lblType = forms::control(new QLabel(this), QStringLiteral("lblType"), {360, 3375, 4455, 510});
    lblType->setWordWrap(true);
    Label3 = forms::label(this, QStringLiteral("Label3"), QStringLiteral("in this system."), {360, 3885, 4455, 255});
    for (QLabel* label : {lblNumber, lblType, Label3})
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The count sentence in the middle, then Help, Print and Done in the bottom row.
    placeButtons(0, 4320, ButtonOrder::HelpPrintDone);

    picker->setCandidateSource([this] {
        QList<PickerItem> items;
        // The doors of the system itself, read for this window alone: the shared door set stays as its opener
        // left it for the windows that read it.
        const auto doors = readShown(readSystemDoorsByLabel);
        if (!doors)
            return items;
        const QStringList types = hardwareTypes(*doors);
        for (const QString& type : types)
            items.append({type, type, type, type, {}});
        // Until a type is clicked, the sentence counts the types themselves.
        if (!m_isTypeClicked)
            showCountText(typeCountText(types));
        return items;
    });
    connect(picker->lstAllKeys, &QListWidget::itemClicked, this, &FrmPrintHardware::lstAllHardware_Click);
}

void FrmPrintHardware::lstAllHardware_Click()
{
    const QList<QListWidgetItem*> selected = picker->lstAllKeys->selectedItems();
    if (selected.isEmpty())
        return;
    const auto doors = readShown(readSystemDoorsByLabel);
    if (!doors)
        return;
    m_isTypeClicked = true;
    showCountText(doorCountText(*doors, selected.first()->text()));
}

void FrmPrintHardware::showCountText(const DoorCountText& text)
{
    lblNumber->setText(text.number);
    lblType->setText(text.type);
}

void FrmPrintHardware::printEntries()
{
    // The system's name as stored, which the print dialog proposes its file under.
    const auto system = readShown(readReportSystem);
    if (!system)
        return;
    dialogs::PrintRequest request;
    request.jobName = printer::jobName(QStringLiteral("Hardware Totals"), system->name);
    const std::optional<dialogs::PrintChoice> choice = printer::PrintDialog(request);
    if (!choice)
        return;
    BusyCursor busy;
    const auto doors = readShown(readSystemDoorsByLabel);
    if (!doors)
        return;
    printHardwareTotals(picker->entryIds(), *doors, choice->copies, system->name, picKT);
}

FrmPrintHardware& frmPrintHardware()
{
    static forms::FormSlot<FrmPrintHardware> slot;
    return slot();
}
