/*
 * Builds the Key List by Department window on the key-issue base; it offers departments as
 * candidates and prints through printKeyIssueByDepartment.
 */
#include "lists/FrmKeysbyDepartment.h"

#include "platform/forms/FormSlot.h"

FrmKeysbyDepartment::FrmKeysbyDepartment()
    : KeyIssueForm(QStringLiteral("frmKeysbyDepartment"), QStringLiteral("Corvanta II - Key List by Department"),
                   QStringLiteral("Departments"), printKeyIssueByDepartment)
{
    picker->setCandidateSource([this] { return departmentCandidates(); });
}

FrmKeysbyDepartment& frmKeysbyDepartment()
{
    static forms::FormSlot<FrmKeysbyDepartment> slot;
    return slot();
}
