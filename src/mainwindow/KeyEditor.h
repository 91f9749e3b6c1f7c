#pragma once

#include <QObject>
#include <QString>

class PageModel;
class PageView;
class QComboBox;
class QLabel;
class QLineEdit;
namespace forms {
class Binding;
class MemoBox;
} // namespace forms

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

// The key editor: binds the detail boxes to the selected key's row in the main window's binding, shows the
// selected cell's key there, and stores what was typed by the save rules (unit and door guards, the Key ID
// register, every pattern row of the key, the department list). The storing itself is KeyDetailsStore's;
// whether the boxes hold typing is the binding's alone.
class KeyEditor : public QObject
{
    Q_OBJECT

public:
    // Declares the four detail boxes into the window's binding.
    KeyEditor(const KeyEditorBoxes& boxes, PageView& view, forms::Binding& binding, QObject* parent = nullptr);

    // Typing in the boxes that a program user who may alter keys has not stored.
    bool hasUnstoredTyping() const;
    // The typing is of a key that has no Key ID and was given none: no store can keep it.
    bool isWithoutKeyId() const;
    // A key given its first Key ID, or the key a page load selected, is stored without the question; not once the
    // key shown changed under the typing (a save refused as changed elsewhere, or the key read again changed).
    bool storesUnasked() const;
    // Looked at before anything is asked: a rename that units issued forbid is refused (the old Key ID comes back
    // into its box), and a guard that cannot be read says why and leaves the boxes as typed. False stops the move.
    bool isRenameAllowed();
    // Stores the typing into the selected key. False when nothing was stored, which it has said (for a key without
    // a Key ID, that it is stored with one): the typing stays in the boxes and counted.
    bool store();

    // Shows the selected cell p's key; keepTyping: the same key shown again (a zoom, the page read again), whose
    // typed boxes keep their typing.
    void showCellDetails(int p, bool keepTyping);
    // The department list from rsDepartment; the text in the box stays, upper-cased.
    void FillDepartmentList();
    // A department renamed in another window: a department box left as shown, of a key that now has it, shows it.
    void showRenamedDepartment(const QString& department);
    // Boxes a program user without permAlterKeyInformation can read but not change.
    void setEditable(bool editable);

signals:
    // A save found no pattern of the key left: another installation deleted the system.
    void systemGone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString shownKeyId() const;
    void selectKeyIdText();
    void selectDescriptionText();
    void setKeyIdBox(const QString& text);
    // A rename refused by a guard: says why and puts the Key ID shown back; the rest of the typing stays.
    void refuseRename(const QString& message);
    QString selectedCuts() const;
    // Another installation changed the key since it was shown: the key as stored now, the typing over it.
    void showStoredUnderTyping();
    void applyStored(const QString& keyId, const QString& keyway, const QString& department,
                     const QString& description);

    KeyEditorBoxes m_boxes;
    PageView& m_view;
    PageModel& m_model;
    forms::Binding& m_binding;
    bool m_isEditable = true;
    // The key shown was selected by the user, not by a page load: a change to its Key ID asks first.
    bool m_hasLoadedKeyID = false;
    // The key shown changed under the typing: storing the typing over it is the operator's call.
    bool m_isRowChangedUnderTyping = false;
};
