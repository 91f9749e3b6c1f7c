// The one binding of a window's boxes to its row: what counts as typing, what dropping and clearing show, and what a
// value the program puts in is.
#include "platform/forms/Binding.h"
#include "platform/forms/MemoBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A small window of every kind of box, bound to a row of five fields.
struct Boxes
{
    QWidget window;
    QLineEdit* name = new QLineEdit(&window);
    forms::MemoBox* notes = new forms::MemoBox(&window);
    QComboBox* department = new QComboBox(&window);
    QCheckBox* keyed = new QCheckBox(&window);
    QRadioButton* local = new QRadioButton(&window);
    QRadioButton* network = new QRadioButton(&window);
    QVariant place;
    forms::Binding binding;

    Boxes()
    {
        department->setEditable(true);
        binding.text(name, QStringLiteral("Name"), forms::normal::upperRightTrimmed)
            .memo(notes, QStringLiteral("Notes"))
            .combo(department, QStringLiteral("Department"), forms::normal::upperRightTrimmed,
                   forms::ProgramFill::IsShown)
            .check(keyed, QStringLiteral("Keyed"))
            .options({local, network}, QStringLiteral("Where"))
            .control(
                QStringLiteral("Place"), [this] { return place; }, [this](const QVariant& value) { place = value; },
                QVariant());
    }

    forms::FieldValues row() const
    {
        return {{QStringLiteral("Name"), QStringLiteral("FRONT DOOR  ")},
                {QStringLiteral("Notes"), QStringLiteral("two\r\nlines")},
                {QStringLiteral("Department"), QStringLiteral("SALES")},
                {QStringLiteral("Keyed"), true},
                {QStringLiteral("Where"), 1},
                {QStringLiteral("Place"), QPoint(3, 4)}};
    }
};

TEST(Binding, EveryKindOfBoxCountsItsChangeAsTypingAndDropShowsTheRowAgain)
{
    const struct
    {
        const char* field;
        std::function<void(Boxes&)> type;
    } cases[] = {
        {"Name", [](Boxes& b) { QTest::keyClicks(b.name, QStringLiteral("X")); }},
        {"Notes", [](Boxes& b) { b.notes->setText(QStringLiteral("one line")); }},
        {"Department", [](Boxes& b) { b.department->setEditText(QStringLiteral("STORES")); }},
        {"Keyed", [](Boxes& b) { b.keyed->click(); }},
        {"Where", [](Boxes& b) { b.local->click(); }},
        {"Place", [](Boxes& b) { b.place = QPoint(5, 6); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Boxes b;
        b.binding.show(b.row());
        EXPECT_FALSE(b.binding.hasTyping());
        c.type(b);
        EXPECT_EQ(b.binding.typedFields(), QStringList{QString::fromLatin1(c.field)});
        b.binding.drop();
        EXPECT_FALSE(b.binding.hasTyping());
        EXPECT_EQ(b.name->text(), QStringLiteral("FRONT DOOR  "));
        EXPECT_TRUE(b.network->isChecked());
        EXPECT_EQ(b.place, QVariant(QPoint(3, 4)));
    }
}

// What the store would not keep apart from the row is no typing; an empty form has its own row as shown.
TEST(Binding, NormalisedValuesAndTheEmptyForm)
{
    Boxes b;
    b.binding.show(b.row());
    b.name->setText(QStringLiteral("front door"));
    EXPECT_FALSE(b.binding.hasTyping());
    EXPECT_EQ(b.binding.typed(QStringLiteral("Name")), QVariant(QStringLiteral("FRONT DOOR")));

    b.binding.clear();
    EXPECT_FALSE(b.binding.hasTyping());
    EXPECT_TRUE(b.name->text().isEmpty());
    EXPECT_FALSE(b.local->isChecked() || b.network->isChecked());
    QTest::keyClicks(b.name, QStringLiteral("A"));
    EXPECT_TRUE(b.binding.isTyped(QStringLiteral("Name")));
}

// The table says what a value put in by the program is; a refresh keeps typing over the row it was typed over.
TEST(Binding, ProgramFillsAndRefreshKeepTyping)
{
    Boxes b;
    b.binding.show(b.row());
    b.binding.fill(QStringLiteral("Department"), QStringLiteral("STORES"));
    EXPECT_FALSE(b.binding.hasTyping());
    b.binding.fill(QStringLiteral("Name"), QStringLiteral("PICKED"));
    EXPECT_TRUE(b.binding.isTyped(QStringLiteral("Name")));

    forms::FieldValues stored = b.row();
    stored[QStringLiteral("Name")] = QStringLiteral("RENAMED");
    stored[QStringLiteral("Notes")] = QStringLiteral("changed elsewhere");
    b.binding.refresh(stored);
    EXPECT_EQ(b.name->text(), QStringLiteral("PICKED"));
    EXPECT_EQ(b.notes->text(), QStringLiteral("changed elsewhere"));
    EXPECT_EQ(b.binding.shown().value(QStringLiteral("Name")), QVariant(QStringLiteral("FRONT DOOR")));
    EXPECT_EQ(b.binding.typedFields(), QStringList{QStringLiteral("Name")});

    b.binding.noteStored();
    EXPECT_FALSE(b.binding.hasTyping());
}

// A store is handed the typed boxes and the row as given for the rest: a value wider than its box survives a save of
// another field, and again after that save.
TEST(Binding, TheStoreGetsTheRowAsGivenForEveryFieldNotTyped)
{
    Boxes b;
    b.name->setMaxLength(10);
    forms::FieldValues row = b.row();
    const QString wide = QStringLiteral("FRONT DOOR OF THE WEST WING");
    row[QStringLiteral("Name")] = wide;
    b.binding.show(row);
    EXPECT_FALSE(b.binding.hasTyping());
    b.notes->setText(QStringLiteral("typed"));
    forms::FieldValues stored = b.binding.toStore();
    EXPECT_EQ(stored.value(QStringLiteral("Name")), QVariant(wide));
    EXPECT_EQ(stored.value(QStringLiteral("Notes")), QVariant(QStringLiteral("typed")));

    b.binding.noteStored();
    EXPECT_FALSE(b.binding.hasTyping());
    b.keyed->click();
    stored = b.binding.toStore();
    EXPECT_EQ(stored.value(QStringLiteral("Name")), QVariant(wide));
    EXPECT_EQ(stored.value(QStringLiteral("Keyed")), QVariant(false));

    b.name->setText(QStringLiteral(" side door "));
    EXPECT_EQ(b.binding.toStore().value(QStringLiteral("Name")), QVariant(QStringLiteral(" SIDE DOOR")));
    b.binding.noteStored();
    b.keyed->click();
    EXPECT_EQ(b.binding.toStore().value(QStringLiteral("Name")), QVariant(QStringLiteral(" SIDE DOOR")));
}

} // namespace
