#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// One thing the operator may pick for a printout: a key, a key user, a department, a hardware type.
struct PickerItem
{
    // What tells it apart (a stored Key ID, a key user's ID): the print list holds each id once.
    QString id;
    // Its line in the candidate list.
    QString candidateText;
    // Its line in the print list.
    QString printText;
    // The text whose beginning the search box matches, letter case not counted.
    QString searchText;
    // Anything more the printout reads of it.
    QVariant data;
};

// The picker every report window carries: the candidate list under its search box, the print list, and the
// buttons Add All, Add To and Remove. The window gives the candidates through a source that is read anew at each
// refill and each addition, so keys labelled or unlabelled meanwhile are seen then; it places Print, Done and
// Help itself and keeps Print enabled with Remove (printableChanged). Both lists are sorted by text without
// regard to case. The controls are placed where the Key Issue Chart window has them, in the picker's own
// coordinates; a window that names or places them otherwise renames or moves them.
class TwoListPicker : public QWidget
{
    Q_OBJECT

public:
    using CandidateSource = std::function<QList<PickerItem>()>;

    explicit TwoListPicker(QWidget* parent = nullptr);

    // Where the candidates come from, in any order.
    void setCandidateSource(CandidateSource source);
    // A picker that is not permitted lists no candidate, disables its buttons and refuses every operation; it
    // starts so until the window permits it by the program user's permissions.
    void setPermitted(bool permitted);
    bool isPermitted() const { return m_permitted; }
    // For a picker whose every refill of the candidates disables Remove and Print until the next Add To or
    // Add All, so that the operator looks at the print list again before printing.
    void setRefillHoldsPrint(bool holds) { m_refillHoldsPrint = holds; }

    // Refills the candidate list with the candidates whose search text begins with the search box's text.
    void FillCandidates();
    // Adds the selected candidate to the print list unless it is there already; without a selection nothing
    // changes. A candidate the source no longer gives is said, and the candidates are refilled.
    void AddCandidate();
    // Replaces the print list with every candidate of the source, whatever the search text hides.
    void AddAllCandidates();
    // Removes the selected print-list entry; without one the computer beeps.
    void RemoveEntry();

    // The print list in its order, for the printout.
    QList<PickerItem> entries() const;
    QStringList entryIds() const;
    // The print list in the order its entries were added: Add All gives the source's order, each Add To
    // appends, a removal closes up.
    QList<PickerItem> entriesInAddedOrder() const;

    QLabel* Label1;
    QLineEdit* txtSearch;
    QListWidget* lstAllKeys;
    QLabel* Label2;
    QListWidget* lstPrintKeys;
    QPushButton* cmdAddAll;
    QPushButton* cmdAddTo;
    QPushButton* cmdRemove;

signals:
    // Remove, and with it the window's Print, is usable exactly while the print list holds an entry and the
    // picker is permitted.
    void printableChanged(bool printable);

private:
    void updateButtons();

    CandidateSource m_source;
    QHash<QString, PickerItem> m_entries;
    QStringList m_addedOrder;
    bool m_permitted = false;
    bool m_refillHoldsPrint = false;
    bool m_printHeld = false;
};
