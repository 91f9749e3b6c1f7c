#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>

class PageModel;
class PageView;
class QComboBox;
class QLabel;
class QLineEdit;
namespace forms {
class MemoBox;
}

// The main window's detail boxes of the selected key.
struct KeyEditorBoxes
{
    QLineEdit* txtKeyway = nullptr;
    QLineEdit* txtKeyID = nullptr;
    QComboBox* cmbDepartment = nullptr;
    forms::MemoBox* txtDescription = nullptr;
    QLabel* lblCuts = nullptr;
    QLabel* lblSerial = nullptr;
    QLabel* lblDate = nullptr;
};

// The key editor: fills the detail boxes from the selected cell, tells typed edits, and saves them by the
// save rules (unit and door guards, the confirmation, the Key ID register, every pattern row of the key,
// the department list). The storing itself is KeyDetailsStore's.
class KeyEditor : public QObject
{
    Q_OBJECT

public:
    KeyEditor(const KeyEditorBoxes& boxes, PageView& view, QObject* parent = nullptr);

    // Saves the boxes into the selected key when they were edited.
    // True when nothing is left to store: the edit was stored, declined or there was none.
    // Asked is false where the operator has answered already (a way out of the window).
    bool SaveKeyDetails(bool ask = true);
    // Buttons, lists and page changes: saves when the Key ID box holds more than one character.
    bool saveBeforeLeaving();
    // What a way out of the window would leave unstored: typing into a key's details that a save would store.
    bool hasUnstoredTyping() const;
    // A way out without storing: the key shows as it is stored.
    void dropTyping();
    // A cell click: saves with at least one character; never for a user who may not alter key details.
    void saveBeforeLeavingCell();

    // The selected cell p's details into the boxes; notes the Key ID as loaded.
    void showCellDetails(int p);
    // The details kept from a refused Key ID back into the boxes, but only into that same key.
    void restoreKeptDetails(int p);
    // The department list from rsDepartment; the typed text stays, upper-cased.
    void FillDepartmentList();
    // Runs refresh, which shows the selected key as the page holds it now, and keeps what the operator typed and
    // did not save: a box left as shown takes the stored value, a typed box keeps its typing and the key stays edited.
    void keepTypingOver(const std::function<void()>& refresh);
    // A department renamed in another window: a department box left as shown, of a key that now has it, shows it.
    void showRenamedDepartment(const QString& department);
    // Boxes a program user without permAlterKeyInformation can read but not change.
    void setEditable(bool editable);

    bool isKeyEdited() const { return m_isKeyEdited; }
    void setKeyEdited(bool edited) { m_isKeyEdited = edited; }
    bool hasLoadedKeyID() const { return m_hasLoadedKeyID; }
    bool isKeptDetailsPending() const { return m_isKeptDetailsPending; }
    // The page load drops details kept from a refused Key ID.
    void pageLoaded();

signals:
    // A save found no pattern of the key left: another installation deleted the system.
    void systemGone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The detail boxes' texts, as shown or as they are now.
    struct KeyFields
    {
        QString keyId;
        QString keyway;
        QString department;
        QString description;
    };
    KeyFields boxFields() const;
    // The selected key's row in the form its save compares with the stored row.
    QStringList shownRow() const;

    void txtKeyID_Change();
    void markEdited();
    void selectKeyIdText();
    void selectDescriptionText();
    void setKeyIdBox(const QString& text);
    void setDescriptionBox(const QString& text);
    // The old ID keeps units or doors (found), or that could not be read: says so, puts the old ID back.
    bool refuseRename(const std::optional<bool>& found, const QString& error, const QString& message);
    QString selectedCuts() const;
    // A save that stored nothing: says why, then the selection goes back to the key with what was typed
    // (the typed Key ID too when withKeyId).
    void keepTypedDetails(bool withKeyId, const std::function<void()>& tellWhy);
    void applyStored(const QString& keyId);

    KeyEditorBoxes m_boxes;
    PageView& m_view;
    PageModel& m_model;
    bool m_isKeyEdited = false;
    bool m_isEditable = true;
    QString m_loadedKeyIDText;
    bool m_hasLoadedKeyID = false;
    bool m_isKeyIDTyped = false;
    int m_keyIDLength = 0;
    int m_keyIDPrevLength = 0;
    bool m_isKeptDetailsPending = false;
    int m_keptCell = -1;
    int m_keptPage = 0;
    std::optional<QString> m_keptKeyId;
    QString m_keptKeyway;
    QString m_keptDescription;
    QString m_keptDepartment;
    // Nothing before the first cell is shown: the load's boxes hold no key's details.
    std::optional<KeyFields> m_shown;
    // Typed over a change stored meanwhile: the row as shown before it, so that the save is refused as changed.
    std::optional<QStringList> m_keptShownRow;
};
