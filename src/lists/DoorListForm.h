#pragma once

#include "lists/DoorListEngine.h"
#include "lists/ListReportForm.h"

#include <functional>

// A window that prints one of the door lists: its print list gives the engine its entries.
class DoorListForm : public ListReportForm
{
    Q_OBJECT

public:
    DoorListForm(DoorList list, const QString& name, const QString& caption, const QString& note);

    QLabel* Label3;

protected:
    void printEntries() override;
    // The engine's entries for the print list, from the rows read for this printout.
    virtual QStringList printKeys(const DoorListSource& source) const;
    // What the window says when the print list gives the engine no entry; empty: nothing is said.
    virtual QString nothingToPrintText() const;
    // Every labelled pattern that passes, as a candidate: its Key ID and description on one line.
    QList<PickerItem> keyCandidates(const std::function<bool(const PatternRow&)>& passes);

private:
    DoorList m_list;
};
