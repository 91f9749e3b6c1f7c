/*
 * Sets up the key issue picker window and, on Print, reads the key issue source and then hands the
 * print list's entry IDs, the source and the logo to the chart printer the window was built with.
 */
#include "lists/KeyIssueForm.h"

#include <QListWidget>

KeyIssueForm::KeyIssueForm(const QString& name, const QString& caption, const QString& listsName, Printout printout)
    : ListReportForm(name, caption), m_printout(printout)
{
    picker->Label1->setText(QStringLiteral("All Key Users"));
    picker->Label2->setText(QStringLiteral("Print Chart"));
    // Both list names are built from listsName, so the user chart and the department chart each
    // get their own pair.
    picker->lstAllKeys->setObjectName(QStringLiteral("lstAll") + listsName);
    picker->lstPrintKeys->setObjectName(QStringLiteral("lstPrint") + listsName);
}

void KeyIssueForm::printEntries()
{
    readThenPrint(QStringLiteral("Printing the key issue chart..."), readKeyIssueSource,
                  [this](const KeyIssueSource& source, PrintProgress& progress) {
                      m_printout(picker->entryIds(), source, picKT, progress);
                  });
}
