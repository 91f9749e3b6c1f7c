/*
 * Creates the list-report window's help line, lays out its buttons and help line in twips, and
 * offers the open system's departments as picker candidates.
 */
#include "lists/ListReportForm.h"

#include "common/FixedText.h"
#include "lists/ListRecords.h"
#include "platform/forms/Twips.h"
#include "shell/Departments.h"

ListReportForm::ListReportForm(const QString& name, const QString& caption) : ReportPickerWindow(name, caption)
{
    HelpInfo = new QLabel(QStringLiteral("Press F1 for Help"), this);
    HelpInfo->setObjectName(QStringLiteral("HelpInfo"));
    HelpInfo->setAlignment(Qt::AlignCenter);
    // The layout made here leaves no room for a note between the buttons and the help line.
    placeButtons(0);
}

void ListReportForm::placeButtons(int noteHeight, int buttonTop, ButtonOrder order)
{
    // In twips, the help line sits 495 below the buttons' top plus the note; e.g. the defaults 0
    // and 3120 put it at 3615 and make the window 3615 + 255 + 240 = 4110 tall.
    const int helpTop = buttonTop + 375 + 120 + noteHeight;
    forms::place(HelpInfo, 360, helpTop, 4455, 255);
    layOut(order, buttonTop, 5175, helpTop + 255 + 240);
}

QList<PickerItem> ListReportForm::departmentCandidates()
{
    QList<PickerItem> items;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    // With no open system the department read is skipped, and activeSystem's reason is the one
    // shown.
    const auto departments = system ? readDepartments(system->keyDb, system->number, &error) : std::nullopt;
    if (!departments) {
        showReadError(error);
        return items;
    }
    for (const QString& department : *departments) {
        // Blank departments are left out; each candidate uses the department text for all four of
        // its texts.
        if (!isBlankText(department))
            items.append({department, department, department, department, {}});
    }
    return items;
}
