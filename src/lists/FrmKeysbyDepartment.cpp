#include "lists/FrmKeysbyDepartment.h"

#include "common/ProgramState.h"
#include "lists/KeyIssueCharts.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/forms/FormSlot.h"

#include <QListWidget>

FrmKeysbyDepartment::FrmKeysbyDepartment()
    : ListReportForm(QStringLiteral("frmKeysbyDepartment"), QStringLiteral("Corvanta II - Key List by Department"))
{
    picker->Label1->setText(QStringLiteral("All Key Users"));
    picker->Label2->setText(QStringLiteral("Print Chart"));
    picker->lstAllKeys->setObjectName(QStringLiteral("lstAllDepartments"));
    picker->lstPrintKeys->setObjectName(QStringLiteral("lstPrintDepartments"));
    picker->setCandidateSource([this] { return departmentCandidates(); });
}

void FrmKeysbyDepartment::printList()
{
    BusyCursor busy;
    QString error;
    const std::optional<KeyIssueSource> source = readKeyIssueSource(&error);
    if (!source) {
        showReadError(error);
        return;
    }
    printKeyIssueByDepartment(picker->entryIds(), *source, picKT);
}

FrmKeysbyDepartment& frmKeysbyDepartment()
{
    static forms::FormSlot<FrmKeysbyDepartment> slot;
    return slot();
}
