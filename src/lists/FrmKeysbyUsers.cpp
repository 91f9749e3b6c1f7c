#include "lists/FrmKeysbyUsers.h"

#include "common/FixedText.h"
#include "platform/forms/FormSlot.h"
#include "platform/vb/VbText.h"

FrmKeysbyUsers::FrmKeysbyUsers()
    : KeyIssueForm(QStringLiteral("frmKeysbyUsers"), QStringLiteral("Corvanta II - Key List by User"),
                   QStringLiteral("Users"), printKeyIssueByUser)
{
    // Key users are told apart by their ID, so two of one name are two entries and a long name is found whole.
    picker->setCandidateSource([this] {
        QList<PickerItem> items;
        const auto users = readShown(readKeyUsers);
        if (!users)
            return items;
        for (const KeyUser& user : *users) {
            const QString name = user.name();
            if (isBlankText(name))
                continue;
            items.append(
                {user.userIdNumber, vb::padRight(name + QString(12, u' '), 24) + user.department, name, name, {}});
        }
        return items;
    });
}

FrmKeysbyUsers& frmKeysbyUsers()
{
    static forms::FormSlot<FrmKeysbyUsers> slot;
    return slot();
}
