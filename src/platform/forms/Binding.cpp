/*
 * Holds one entry per bound field, each with a read and a show for its box, a normaliser and an
 * empty value, in the order declared. Rows go into the boxes through showAsRow, which keeps the
 * value given in m_given and the box's normalised value, read back, in m_shown. A field is typed
 * while its normalised box value differs from m_shown. m_read keeps the last row read, so a later
 * save can tell a change made under the typing.
 */
#include "platform/forms/Binding.h"

#include "platform/forms/MemoBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <stdexcept>

namespace forms {

namespace normal {

QVariant asIs(const QVariant& value)
{
    return value;
}

QVariant rightTrimmed(const QVariant& value)
{
    QString text = value.toString();
    qsizetype end = text.size();
    // Only spaces count: "AB  " becomes "AB", but a trailing tab or newline stays.
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    text.truncate(end);
    return text;
}

QVariant trimmed(const QVariant& value)
{
    return value.toString().trimmed();
}

QVariant upperRightTrimmed(const QVariant& value)
{
    return rightTrimmed(value.toString().toUpper());
}

} // namespace normal

Binding& Binding::add(Bound bound)
{
    for (const Bound& other : m_bound)
        if (other.field == bound.field)
            throw std::logic_error("a field is bound to one box only: " + bound.field.toStdString());
    // The box's value at binding time is taken as the row shown, so a form starts with no typing.
    m_given.insert(bound.field, bound.read());
    m_shown.insert(bound.field, bound.normalise(bound.read()));
    m_bound.push_back(std::move(bound));
    return *this;
}

Binding& Binding::text(QLineEdit* box, const QString& field, Normalise normalise, ProgramFill fill)
{
    return add({field, [box] { return QVariant(box->text()); },
                [box](const QVariant& value) {
                    // QLineEdit::setText moves the caret to the end and clears the modified flag
                    // even for the same text, so only a different text is set.
                    if (box->text() != value.toString())
                        box->setText(value.toString());
                },
                std::move(normalise), fill, QString()});
}

Binding& Binding::memo(MemoBox* box, const QString& field, Normalise normalise, ProgramFill fill)
{
    // The memo box reports every setting as a change; a box that holds the text already is left alone.
    return add({field, [box] { return QVariant(box->text()); },
                [box](const QVariant& value) {
                    if (box->text() != box->asStored(value.toString()))
                        box->setText(value.toString());
                },
                std::move(normalise), fill, QString()});
}

Binding& Binding::combo(QComboBox* box, const QString& field, Normalise normalise, ProgramFill fill)
{
    return add({field, [box] { return QVariant(box->currentText()); },
                [box](const QVariant& value) {
                    const QString text = value.toString();
                    if (box->isEditable()) {
                        if (box->currentText() != text)
                            box->setEditText(text);
                    } else {
                        // A text not in the list gives index -1, which leaves no entry chosen, so
                        // the box then reads an empty text.
                        box->setCurrentIndex(box->findText(text));
                    }
                },
                std::move(normalise), fill, QString()});
}

Binding& Binding::check(QAbstractButton* box, const QString& field, ProgramFill fill)
{
    return add({field, [box] { return QVariant(box->isChecked()); },
                [box](const QVariant& value) { box->setChecked(value.toBool()); }, normal::asIs, fill, false});
}

Binding& Binding::options(std::vector<QAbstractButton*> buttons, const QString& field, ProgramFill fill)
{
    const auto read = [buttons] {
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                return QVariant(int(i));
        return QVariant(-1);
    };
    const auto show = [buttons](const QVariant& value) {
        const int index = value.toInt();
        if (index >= 0 && index < int(buttons.size())) {
            buttons[std::size_t(index)]->setChecked(true);
            return;
        }
        // No button of an exclusive group can be unchecked on its own.
        for (QAbstractButton* button : buttons) {
            const bool exclusive = button->autoExclusive();
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(exclusive);
        }
    };
    return add({field, read, show, normal::asIs, fill, -1});
}

Binding& Binding::control(const QString& field, std::function<QVariant()> read,
                          std::function<void(const QVariant&)> show, QVariant empty, Normalise normalise,
                          ProgramFill fill)
{
    return add({field, std::move(read), std::move(show), std::move(normalise), fill, std::move(empty)});
}

const Binding::Bound& Binding::bound(const QString& field) const
{
    for (const Bound& bound : m_bound)
        if (bound.field == field)
            return bound;
    throw std::logic_error("no box is bound to the field " + field.toStdString());
}

void Binding::showAsRow(const Bound& bound, const QVariant& value)
{
    // m_shown is read back from the box after it shows the value: a box that cannot hold the
    // value, such as a list combo without the entry or a line edit shorter than the text, is taken
    // as it holds it, so this is not typing.
    bound.show(value);
    m_given[bound.field] = value;
    m_shown[bound.field] = normalised(bound);
}

void Binding::show(const FieldValues& row)
{
    ++m_rowsShown;
    // After a show m_read holds only the bound fields, a missing one as its empty value; after a
    // refresh it holds every stored field.
    m_read.clear();
    for (const Bound& bound : m_bound) {
        m_read.insert(bound.field, row.value(bound.field, bound.empty));
        showAsRow(bound, m_read.value(bound.field));
    }
}

void Binding::refresh(const FieldValues& stored)
{
    ++m_rowsShown;
    m_read = stored;
    for (const Bound& bound : m_bound) {
        // A typed box keeps both its text and its m_given, the row it was typed over; a field the
        // stored row lacks is left as it was.
        if (!isTyped(bound.field) && stored.contains(bound.field))
            showAsRow(bound, stored.value(bound.field));
    }
}

void Binding::fill(const QString& field, const QVariant& value)
{
    const Bound& filled = bound(field);
    // Under IsTyping neither map moves, so the value is typing wherever its normalised form
    // differs from m_shown.
    if (filled.fill == ProgramFill::IsShown)
        showAsRow(filled, value);
    else
        filled.show(value);
}

void Binding::drop()
{
    for (const Bound& bound : m_bound)
        bound.show(m_given.value(bound.field, bound.empty));
}

void Binding::clear()
{
    // Going through showAsRow makes the empty values the row as shown, so a cleared form has no
    // typing.
    for (const Bound& bound : m_bound)
        showAsRow(bound, bound.empty);
}

void Binding::noteStored()
{
    // A typed field was stored as its store normalises it; a field not typed, as the row gave it.
    for (const Bound& bound : m_bound) {
        if (isTyped(bound.field)) {
            m_given[bound.field] = normalised(bound);
            m_shown[bound.field] = normalised(bound);
        }
    }
}

FieldValues Binding::typed() const
{
    FieldValues values;
    for (const Bound& bound : m_bound)
        values.insert(bound.field, normalised(bound));
    return values;
}

QVariant Binding::typed(const QString& field) const
{
    return normalised(bound(field));
}

FieldValues Binding::toStore() const
{
    FieldValues values;
    for (const Bound& bound : m_bound) {
        // A field given as "ABCDEFGH" to a text box of max length 6 shows "ABCDEF", and m_shown
        // takes that. Left alone, it is not typed and is written as "ABCDEFGH"; once typed, the
        // box's normalised value is written.
        const bool isAsGiven = !isTyped(bound.field) && m_given.contains(bound.field);
        values.insert(bound.field, isAsGiven ? m_given.value(bound.field) : normalised(bound));
    }
    return values;
}

bool Binding::isTyped(const QString& field) const
{
    // Both sides are normalised: with rightTrimmed, a row's "AB  " is shown as "AB", and a box
    // typed to "AB " is not typed.
    return typed(field) != m_shown.value(field);
}

QStringList Binding::typedFields() const
{
    QStringList fields;
    for (const Bound& bound : m_bound)
        if (normalised(bound) != m_shown.value(bound.field))
            fields << bound.field;
    return fields;
}

bool Binding::isTypedOverAChange(const Typing& before) const
{
    return std::any_of(before.fields.cbegin(), before.fields.cend(), [&](const QString& field) {
        if (!m_read.contains(field))
            return true;
        const Bound& typedIn = bound(field);
        const QVariant stored = typedIn.normalise(m_read.value(field));
        // A field counts as changed only when the value read now differs both from the value given
        // before the typing and from what is typed. Given "A" and typed "B", a read of "C" is a
        // change typed over, while a read of "A" or "B" is not.
        return stored != typedIn.normalise(before.given.value(field, typedIn.empty)) && stored != normalised(typedIn);
    });
}

bool Binding::hasTyping() const
{
    return !typedFields().isEmpty();
}

} // namespace forms
