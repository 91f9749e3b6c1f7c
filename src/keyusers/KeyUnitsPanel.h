#pragma once

#include "doors/KeyIdChoices.h"
#include "keyusers/Assignments.h"

#include "platform/forms/ListLines.h"

#include <QString>

#include <functional>
#include <vector>

class QImage;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct KeyUser;

// The controls of the key users window's unit side. They are members of the window, which makes them in its
// bands and which tests and its own wiring reach by name.
struct KeyUnitControls
{
    QLineEdit* txtKeySearch;
    QListWidget* lstKeyIDs;
    QLabel* lblLastUnit;
    QLineEdit* txtUnitID;
    QLineEdit* txtLastUnitID;
    QPushButton* cmdIssueKey;
    QPushButton* cmdPrintKeySignature;
    QLabel* lblKeyUnit;
    QListWidget* lstUnitID;
    QListWidget* lstKeyUsers;
    QPushButton* cmdAssign;
    QPushButton* cmdDeleteUnit;
    QPushButton* cmdRemove;
    QPushButton* cmdLost;
};

// The key user the record band shows, as its boxes hold it.
struct ShownKeyUser
{
    // A key user's line is selected in the list of all users.
    bool isChosenInList = false;
    QString userId; // without its blanks
    double recordNumber = 0;
    QString firstName;
    QString lastName;
    QString title;
    QString department;
};

// The key-unit side of the key users window: the Key ID list and the current key, the issue of units,
// the assignment, return, loss and deletion of units, and the key receipt. It works its controls and asks
// the record side of its window for the little it needs.
class KeyUnitsPanel
{
public:
    // What the unit side asks of its window.
    class Window
    {
    public:
        // Fills a list without its selection handlers running.
        virtual void fillList(QListWidget* list, const std::function<void()>& fill) = 0;
        // Shows the lines in a list without its selection handlers running, keeping the items of lines kept.
        virtual void showLines(QListWidget* list, std::vector<forms::ListLine> lines) = 0;
        virtual void showDatabaseError(const QString& error) = 0;
        virtual const KeyUser* keyUserWithId(const QString& userId) const = 0;
        virtual ShownKeyUser shownKeyUser() const = 0;
        // Reads the shown key user's keys afresh into the "Keys Issued to" list.
        virtual void FillKeysOfHolder() = 0;
        virtual const std::vector<Assignment>& keysOfHolder() const = 0;
        // Reads the key users again and lists them.
        virtual void refreshKeyUsers() = 0;
        // As stored when a receipt prints.
        virtual QString systemName() const = 0;
        virtual QImage receiptLogo() const = 0;

    protected:
        ~Window() = default;
    };

    KeyUnitsPanel(KeyUnitControls& controls, Window& window);

    void clearCurrentKey();
    // The current key's Key ID as stored (12 characters); empty while no key is current.
    const QString& currentKeyId() const { return m_currentKeyId; }

    void FillKeyIDList();
    void txtKeySearch_Change();
    void selectKeyLine(const QString& keyId);
    void SelectCurrentKey();
    void runPendingKeySelection();
    void FillUnassignedUnits();
    void FillKeyUsersOfKey();
    // The Key IDs as stored now; the current key stays chosen while it is still a key, and its units and key users
    // go when it is not. False when they could not be read, which the window has said.
    bool showStoredKeys();

    void cmdIssueKey_Click();
    void lstUnitID_DblClick();
    void AssignUnitToHolder();
    void ReturnOrLoseUnit(bool returned);
    void cmdDeleteUnit_Click();
    void cmdPrintKeySignature_Click();

private:
    // A failed write said as the window says it; a Key ID gone meanwhile is followed by the keys there are now.
    void showWriteError(const QString& error);
    // Reads the labelled patterns again and lists them; a current key no longer among them stops being current. False
    // when they could not be read, which the window has said.
    bool refillKeyIds();
    // How the assigned units name a key user: the ID and name, or the ID alone of a key user not on record.
    QString holderOf(const QString& userId) const;
    // The units typed or issued for one key are never issued for another: the boxes empty when the key changes.
    void clearUnitBoxes();

    KeyUnitControls& m_ui;
    Window& m_window;
    std::vector<KeyIdLine> m_patterns;
    QString m_currentKeyId;
    QString m_currentKeyLine;
    // The key the unit issued last belongs to; empty until this window issues one.
    QString m_lastIssuedKeyId;
};
