#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace forms {

class MemoBox;

// A row as a window's boxes show it: one value per field, in the form the window's store stores it.
using FieldValues = QMap<QString, QVariant>;

// How a box's value becomes the value its store would store (trimmed, upper case, padded, a number), so that
// typing the store would not keep apart from the row (a trailing blank, a letter's case) is no typing.
using Normalise = std::function<QVariant(const QVariant&)>;

namespace normal {
QVariant asIs(const QVariant& value);
// Blanks at the end go, as a padded field is read back.
QVariant rightTrimmed(const QVariant& value);
// Blanks at both ends go.
QVariant trimmed(const QVariant& value);
// Upper case, blanks at the end gone: Key IDs, keyways and departments.
QVariant upperRightTrimmed(const QVariant& value);
} // namespace normal

// What a value the program puts into a box itself (a pick from a list, a look-up, a value put back) is.
enum class ProgramFill
{
    // The operator chose it: it counts as typing until stored or dropped.
    IsTyping,
    // It is what the row holds: it becomes the row as shown.
    IsShown,
};

// The one binding of a window's boxes to the fields of the row it shows, declared once, in one table. From it
// alone the window shows a row and keeps it as shown, tells typing (a box whose normalised value differs from the
// row as shown), drops typing, clears the form, and hands its store the fields to write. Nothing else in a window
// keeps track of typing.
class Binding
{
public:
    // The table. A check box's value is a bool, an option group's the index of the button checked (-1: none).
    Binding& text(QLineEdit* box, const QString& field, Normalise normalise = normal::asIs,
                  ProgramFill fill = ProgramFill::IsTyping);
    Binding& memo(MemoBox* box, const QString& field, Normalise normalise = normal::asIs,
                  ProgramFill fill = ProgramFill::IsTyping);
    // An editable combo box binds the text in it, another the text of the entry chosen.
    Binding& combo(QComboBox* box, const QString& field, Normalise normalise = normal::asIs,
                   ProgramFill fill = ProgramFill::IsTyping);
    Binding& check(QAbstractButton* box, const QString& field, ProgramFill fill = ProgramFill::IsTyping);
    Binding& options(std::vector<QAbstractButton*> buttons, const QString& field,
                     ProgramFill fill = ProgramFill::IsTyping);
    // Any other control that shows a field (a grid's cells, a place on a map): how its value is read and shown.
    Binding& control(const QString& field, std::function<QVariant()> read, std::function<void(const QVariant&)> show,
                     QVariant empty, Normalise normalise = normal::asIs, ProgramFill fill = ProgramFill::IsTyping);

    // Shows the row in the boxes and keeps it as shown; a bound field the row lacks shows empty.
    void show(const FieldValues& row);
    // Shows the row as it is stored now, keeping typing: a box left as shown takes the stored value, a typed box
    // keeps its typing over the row it was typed over (so a save still finds the row changed meanwhile).
    void refresh(const FieldValues& stored);
    // The program puts a value into one box; the table says whether it is typing or the row as shown.
    void fill(const QString& field, const QVariant& value);
    // Shows the row as shown again.
    void drop();
    // Empties every box: the form shows no row.
    void clear();
    // What was typed has been stored: it is the row as shown now.
    void noteStored();

    // The boxes' values, normalised.
    FieldValues typed() const;
    // What the store writes: a typed box's value, normalised, and every other field as the row gave it, so a value
    // another program stored longer than its box is not cut by a save of another field.
    FieldValues toStore() const;
    QVariant typed(const QString& field) const;
    const FieldValues& shown() const { return m_shown; }
    // A field's value as it was given to be shown (before the box and normalising had it).
    QVariant asGiven(const QString& field) const { return m_given.value(field); }
    bool hasTyping() const;
    QStringList typedFields() const;
    bool isTyped(const QString& field) const;
    // Moves whenever a row is shown (show) or shown again as stored (refresh): a refusal that moved it read the row
    // again under the typing.
    quint64 rowsShown() const { return m_rowsShown; }

    // The typing as it stands, over the row it was typed over: what a later look compares the row read since with.
    struct Typing
    {
        QStringList fields;
        // The row as it was given to be shown.
        FieldValues given;
    };
    Typing typing() const { return {typedFields(), m_given}; }
    // Whether the row last read (show or refresh) holds, in a field typed then, another value than the row the typing
    // was typed over, and not the typed one: another installation changed what the operator typed over. A field the
    // read did not give counts as changed, since nothing shows it was not.
    bool isTypedOverAChange(const Typing& before) const;

private:
    struct Bound
    {
        QString field;
        std::function<QVariant()> read;
        std::function<void(const QVariant&)> show;
        Normalise normalise;
        ProgramFill fill;
        // What the box shows when the form shows no row.
        QVariant empty;
    };
    Binding& add(Bound bound);
    const Bound& bound(const QString& field) const;
    QVariant normalised(const Bound& bound) const { return bound.normalise(bound.read()); }
    // Shows the value in the box as the row's.
    void showAsRow(const Bound& bound, const QVariant& value);

    std::vector<Bound> m_bound;
    // The row as given to be shown, and as the boxes hold it then, normalised: typing is told apart from the one,
    // dropped by showing the other again.
    FieldValues m_given;
    FieldValues m_shown;
    // The row as the last show or refresh read it, every field it gave.
    FieldValues m_read;
    quint64 m_rowsShown = 0;
};

} // namespace forms
