#include "lists/KeyIssueForm.h"

#include "common/report/PrintProgress.h"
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
    PrintProgress progress(QStringLiteral("Printing the key issue chart..."));
    QString error;
    const std::optional<KeyIssueSource> source = progress.whileReading([&error] { return readKeyIssueSource(&error); });
    if (progress.wasCancelled())
        return;
    if (!source) {
        progress.close();
        showReadError(error);
        return;
    }
    m_printout(picker->entryIds(), *source, picKT, progress);
}
