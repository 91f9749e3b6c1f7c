#pragma once

#include "lists/KeyIssueCharts.h"
#include "lists/ListReportForm.h"

// A window that prints a key issue chart of the key users, or the departments, on its print list.
class KeyIssueForm : public ListReportForm
{
    Q_OBJECT

public:
    using Printout = bool (*)(const QStringList& entries, const KeyIssueSource& source, const QImage& logo,
                              PrintProgress& progress);

    // The lists are named lstAll<listsName> and lstPrint<listsName>.
    KeyIssueForm(const QString& name, const QString& caption, const QString& listsName, Printout printout);

protected:
    void printEntries() override;

private:
    Printout m_printout;
};
