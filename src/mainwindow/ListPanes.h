#pragma once

#include "common/PatternRow.h"
#include "common/SearchPrefix.h"
#include "platform/db/TablesRead.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QWidget;

// The rules of the list panes, without a window.

// The width of the Key ID column: the longest `Label` without trailing blanks over the patterns.
int keyIdColumnWidth(const std::vector<PatternRow>& patterns);
// A line of the Key ID pane.
QString keyIdLine(const QString& label, const QString& department, const QString& description, int width);

// What the panes read of the selected key.
struct SelectedKey
{
    QString keyIdText;   // the Key ID box as it stands, typed text included
    QString cuts;        // the selected cell's own cuts (even when the window masks them)
    QString grandMaster; // the tag of cell pinCount + 101
    int pinCount = 0;
    bool isMaster = false;
};

// The three list panes of the main window: the doors the selected key opens, the key users who hold its
// units, and every Key ID of the open system. Each fills on demand, filters by its search box, enlarges
// while it has the focus, and hands the clicked line on.
class ListPanes : public QObject
{
    Q_OBJECT

public:
    ListPanes(QWidget* window, std::function<SelectedKey()> selectedKey);

    void ListAllKeyIds();
    void ListDoorsOfKey();
    void ListKeyHolders();
    void RestoreListLayout();
    // A cell selection empties the doors and key-users panes.
    void clearKeyLists();
    // The line clicked was not taken (the operator stayed on the key): no line shows as chosen.
    void unchooseLine();
    // The panes that list something list it again as stored now, the focus left where it is: each only when what it
    // was listed from moved (or, for the panes of the selected key, another key is selected).
    void showStoredLists();

    bool isListExpanded = false;

    QLabel* Label30;
    QPushButton* cmdListDoors;
    QLineEdit* txtSearchDoor;
    QListWidget* lstActiveDoors;
    QLabel* Label1_0;
    QPushButton* cmdListUsers;
    QLineEdit* txtSearchUser;
    QListWidget* lstKeyUsers;
    QLabel* Label3;
    QPushButton* cmdKeyList;
    QLineEdit* txtSearchAll;
    QListWidget* lstAllIDs;

signals:
    // A door line: the door's DoorID, for the door register.
    void doorChosen(qint32 doorId);
    // A unit line: the key user ID, for the key-users window.
    void keyUserChosen(const QString& userId);
    // A Key ID line: where its pattern stands.
    void keyIdChosen(int page, int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void expand(QListWidget* list);
    bool isListedOnFocus(QListWidget* list);
    void lineClicked(QListWidgetItem* item);
    void addLine(QListWidget* list, const QString& text, int kind, const QVariant& a = {}, const QVariant& b = {});
    void listDoorsOfKey();
    void listKeyHolders();
    void listAllKeyIds();
    // What a pane's lines were listed from: the tables read, and the key selected then (of the panes of that key).
    struct Listing
    {
        db::TablesRead read;
        QString key;
    };
    // Lists a pane, keeping what it was listed from.
    void listPane(Listing& listing, bool isOfTheKey, void (ListPanes::*list)());
    QString selectedKeyText() const;
    // Lists the pane again unless it shows what it was listed from; who reads it depends on that either way.
    void showStoredPane(QListWidget* pane, Listing& listing, bool isOfTheKey, void (ListPanes::*list)());

    std::function<SelectedKey()> m_selectedKey;
    Listing m_doorsListing;
    Listing m_holdersListing;
    Listing m_keyIdsListing;
    // The panes are listed again as stored: the list does not take the focus.
    bool m_isRelisting = false;
};
