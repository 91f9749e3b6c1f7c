/*
 * Sets up the Print Doors by Department window. It offers departments instead of keys and hides
 * the note. When printing, it turns the chosen departments into door keys, and it has its own text
 * for when they give nothing.
 */
#include "lists/FrmDoorsDepList.h"

#include "platform/forms/FormSlot.h"

#include <QListWidget>

FrmDoorsDepList::FrmDoorsDepList()
    : DoorListForm(DoorList::ByDepartment, QStringLiteral("frmDoorsDepList"),
                   QStringLiteral("Print Doors by Department"), QString())
{
    picker->Label1->setText(QStringLiteral("All Departments"));
    picker->lstAllKeys->setObjectName(QStringLiteral("lstDepartments"));
    picker->lstPrintKeys->setObjectName(QStringLiteral("lstPrintDeps"));
    Label3->hide();
    placeButtons(0);
    picker->setCandidateSource([this] { return departmentCandidates(); });
}

QStringList FrmDoorsDepList::printKeys(const DoorListSource& source) const
{
    return departmentDoorKeys(picker->entryIds(), source);
}

// Shown when printKeys gives no entry for the chosen departments.
QString FrmDoorsDepList::nothingToPrintText() const
{
    return QStringLiteral("None of the chosen departments has a key that a door is keyed to, so there is nothing to "
                          "print.");
}

FrmDoorsDepList& frmDoorsDepList()
{
    static forms::FormSlot<FrmDoorsDepList> slot;
    return slot();
}
