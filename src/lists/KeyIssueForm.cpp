#include "lists/KeyIssueForm.h"

#include "platform/cursor/BusyCursor.h"

#include <QListWidget>

KeyIssueForm::KeyIssueForm(const QString& name, const QString& caption, const QString& listsName, Printout printout)
    : ListReportForm(name, caption), m_printout(printout)
{
    picker->Label1->setText(QStringLiteral("All Key Users"));
    picker->Label2->setText(QStringLiteral("Print Chart"));
    picker->lstAllKeys->setObjectName(QStringLiteral("lstAll") + listsName);
    picker->lstPrintKeys->setObjectName(QStringLiteral("lstPrint") + listsName);
}

void KeyIssueForm::printEntries()
{
    BusyCursor busy;
    QString error;
    const std::optional<KeyIssueSource> source = readKeyIssueSource(&error);
    if (!source) {
        showReadError(error);
        return;
    }
    m_printout(picker->entryIds(), *source, picKT);
}
