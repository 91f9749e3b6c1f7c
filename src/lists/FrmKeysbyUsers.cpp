#include "lists/FrmKeysbyUsers.h"

#include "common/FixedText.h"
#include "common/ProgramState.h"
#include "lists/KeyIssueCharts.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/forms/FormSlot.h"
#include "platform/vb/VbText.h"

#include <QListWidget>

FrmKeysbyUsers::FrmKeysbyUsers()
    : ListReportForm(QStringLiteral("frmKeysbyUsers"), QStringLiteral("Corvanta II - Key List by User"))
{
    picker->Label1->setText(QStringLiteral("All Key Users"));
    picker->Label2->setText(QStringLiteral("Print Chart"));
    picker->lstAllKeys->setObjectName(QStringLiteral("lstAllUsers"));
    picker->lstPrintKeys->setObjectName(QStringLiteral("lstPrintUsers"));
    // Key users are told apart by their ID, so two of one name are two entries and a long name is found whole.
    picker->setCandidateSource([this] {
        QList<PickerItem> items;
        QString error;
        const auto users = ps().keyDb ? readKeyUsers(*ps().keyDb, ps().currentSystemID, &error) : std::nullopt;
        if (!users) {
            showReadError(error);
            return items;
        }
        for (const KeyUserRecord& user : *users) {
            const QString name = user.name();
            if (isBlankText(name))
                continue;
            items.append({user.userId, vb::padRight(name + QString(12, u' '), 24) + user.department, name, name, {}});
        }
        return items;
    });
}

void FrmKeysbyUsers::printList()
{
    BusyCursor busy;
    QString error;
    const std::optional<KeyIssueSource> source = readKeyIssueSource(&error);
    if (!source) {
        showReadError(error);
        return;
    }
    printKeyIssueByUser(picker->entryIds(), *source, picKT);
}

FrmKeysbyUsers& frmKeysbyUsers()
{
    static forms::FormSlot<FrmKeysbyUsers> slot;
    return slot();
}
