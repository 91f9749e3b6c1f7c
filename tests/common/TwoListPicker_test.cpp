/*
 * Drives a TwoListPicker through real mouse and key events, the way a report window uses it.
 * Candidates come from a source callback that reads the fixture's list, so a test can change what
 * is stored after filling and see how refills, Add All and stale adds respond. A Print button
 * follows printableChanged, and printable() requires both it and Remove to be enabled. Rows are
 * found by text prefix, scrolled into view and clicked at their centres.
 */
#include "common/picker/TwoListPicker.h"
#include "support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A key as the key pickers list it: the stored Key ID, then its description.
PickerItem key(const QString& label, const QString& description = QString())
{
    // Key IDs are stored padded to 12 characters, so a search ending in a blank, such as "AB ",
    // matches only the exact ID.
    const QString stored = label.leftJustified(12, u' ');
    // The stored ID fills the id field and, followed by the description, the listed text; the
    // description also fills data.
    return {stored, stored + description, stored, stored, description};
}

QStringList texts(const QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines.append(list->item(row)->text());
    return lines;
}

QStringList trimmed(const QStringList& lines)
{
    QStringList result;
    for (const QString& line : lines)
        result.append(line.trimmed());
    return result;
}

QListWidgetItem* row(QListWidget* list, const QString& start)
{
    // The first row whose text starts with start, or null.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(start))
            return list->item(i);
    }
    return nullptr;
}

void clickRow(QListWidget* list, const QString& start)
{
    QListWidgetItem* item = row(list, start);
    ASSERT_TRUE(item) << start.toStdString();
    // visualItemRect only points to the row on screen once the row is scrolled into view.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void doubleClickRow(QListWidget* list, const QString& start)
{
    QListWidgetItem* item = row(list, start);
    ASSERT_TRUE(item) << start.toStdString();
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    // The single click selects the row first; the double-click then acts on it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A report window as the charts and lists build one: the picker, and a Print button that follows it.
class TwoListPickerTest : public ::testing::Test
{
protected:
    TwoListPickerTest()
    {
        // The window owns the picker and the button and destroys them with itself.
        picker = new TwoListPicker(&window);
        cmdPrint = new QPushButton(QStringLiteral("&Print"), &window);
        cmdPrint->move(0, picker->height());
        QObject::connect(picker, &TwoListPicker::printableChanged, cmdPrint, &QWidget::setEnabled);
        candidates = {key("ZED", "Back gate"), key("AB", "Front door"), key("ABC", "Stores"), key("AB1", "Lab")};
        // Captures this, so a later change to candidates is seen by each refill and by Add All.
        picker->setCandidateSource([this] { return candidates; });
        picker->setPermitted(true);
        picker->FillCandidates();
        // Shown so the mouse clicks reach real widgets.
        window.show();
    }

    void search(const QString& text)
    {
        // Selects all and deletes before typing, so each search replaces the previous one as a
        // user would.
        picker->txtSearch->setFocus();
        QTest::keyClick(picker->txtSearch, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(picker->txtSearch, Qt::Key_Delete);
        QTest::keyClicks(picker->txtSearch, text);
    }

    bool printable() const { return picker->cmdRemove->isEnabled() && cmdPrint->isEnabled(); }

    ScriptedDialogs dialogs;
    QWidget window;
    TwoListPicker* picker;
    QPushButton* cmdPrint;
    QList<PickerItem> candidates;
};

struct SearchCase
{
    const char* typed;
    QStringList listed;
};

TEST_F(TwoListPickerTest, SearchListsTheCandidatesThatBeginWithItWithoutRegardToCase)
{
    const std::vector<SearchCase> cases{
        {"", {"AB", "AB1", "ABC", "ZED"}},
        {"ab", {"AB", "AB1", "ABC"}},
        {"AB ", {"AB"}},
        {"z", {"ZED"}},
        {"Q", {}},
        {"ZED          X", {}}, // longer than a stored Key ID
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.typed);
        search(QString::fromLatin1(c.typed));
        EXPECT_EQ(picker->txtSearch->text(), QString::fromLatin1(c.typed));
        QStringList ids;
        for (const QString& line : texts(picker->lstAllKeys))
            ids.append(line.left(12).trimmed());
        EXPECT_EQ(ids, c.listed);
    }
    // Clearing the search brings back every candidate, listed as ID then description.
    search(QString());
    EXPECT_EQ(texts(picker->lstAllKeys).value(0), "AB          Front door");
}

TEST_F(TwoListPickerTest, ListsAreInTextOrderWithoutRegardToCase)
{
    // The first field is the ID that entryIds reports, and the second is the listed text that is
    // sorted.
    candidates = {{"d2", "sales", "sales", "sales", {}},
                  {"d1", "Admin", "Admin", "Admin", {}},
                  {"d3", "STORES", "STORES", "STORES", {}},
                  {"d4", "admin 2", "admin 2", "admin 2", {}}};
    picker->FillCandidates();
    EXPECT_EQ(texts(picker->lstAllKeys), QStringList({"Admin", "admin 2", "sales", "STORES"}));
    clickRow(picker->lstAllKeys, "sales");
    QTest::mouseClick(picker->cmdAddTo, Qt::LeftButton);
    clickRow(picker->lstAllKeys, "admin 2");
    QTest::mouseClick(picker->cmdAddTo, Qt::LeftButton);
    clickRow(picker->lstAllKeys, "Admin");
    QTest::mouseClick(picker->cmdAddTo, Qt::LeftButton);
    EXPECT_EQ(texts(picker->lstPrintKeys), QStringList({"Admin", "admin 2", "sales"}));
    // IDs come in print-list order, not in the order the entries were added.
    EXPECT_EQ(picker->entryIds(), QStringList({"d1", "d4", "d2"}));
}

TEST_F(TwoListPickerTest, AddToAndDoubleClickAddTheSelectedCandidateOnce)
{
    EXPECT_FALSE(printable()) << "nothing to print yet";
    clickRow(picker->lstAllKeys, "ZED");
    QTest::mouseClick(picker->cmdAddTo, Qt::LeftButton);
    doubleClickRow(picker->lstAllKeys, "AB ");
    // Again, by the button and by a double-click: still once.
    QTest::mouseClick(picker->cmdAddTo, Qt::LeftButton);
    doubleClickRow(picker->lstAllKeys, "ZED");

    EXPECT_EQ(trimmed(texts(picker->lstPrintKeys)), QStringList({"AB", "ZED"}));
    const QList<PickerItem> entries = picker->entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].id, "AB          ");
    EXPECT_EQ(entries[0].data.toString(), "Front door");
    EXPECT_TRUE(printable());
}

TEST_F(TwoListPickerTest, AddToWithoutASelectionDoesNothingAndForAKeyGoneSinceTheListWasFilledSaysSoAndRefills)
{
    QTest::mouseClick(picker->cmdAddTo, Qt::LeftButton);
    EXPECT_EQ(picker->lstPrintKeys->count(), 0);
    EXPECT_FALSE(printable());

    // The key lost its Key ID in another window after the list was filled.
    search(QStringLiteral("z"));
    clickRow(picker->lstAllKeys, "ZED");
    // Removed from the source after listing, so the add finds ZED no longer stored as shown.
    candidates.removeAt(0);
    dialogs.answerMsgBox(dialogs::vbOK,
                         QStringLiteral("\"ZED         Back gate\" is no longer stored as it was listed "
                                        "here, so it was not added. The list now shows what is stored."));
    QTest::mouseClick(picker->cmdAddTo, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(picker->lstPrintKeys->count(), 0);
    EXPECT_FALSE(printable());
    EXPECT_EQ(picker->txtSearch->text(), QStringLiteral("z"));
    // The refill keeps the search text, and with ZED gone nothing matches "z".
    EXPECT_EQ(picker->lstAllKeys->count(), 0);
}

TEST_F(TwoListPickerTest, AddAllReplacesThePrintListWithEveryCandidateTheSearchHidesIncluded)
{
    search(QStringLiteral("z"));
    ASSERT_EQ(picker->lstAllKeys->count(), 1);
    candidates.append(key("NEW", "Labelled since the search"));
    // Add All reads the source afresh, so it takes candidates hidden by the search and ones stored
    // since the last fill.
    QTest::mouseClick(picker->cmdAddAll, Qt::LeftButton);
    EXPECT_EQ(trimmed(texts(picker->lstPrintKeys)), QStringList({"AB", "AB1", "ABC", "NEW", "ZED"}));
    EXPECT_TRUE(printable());

    candidates = {key("AB")};
    // It replaces the print list rather than adding to it.
    QTest::mouseClick(picker->cmdAddAll, Qt::LeftButton);
    EXPECT_EQ(trimmed(texts(picker->lstPrintKeys)), QStringList({"AB"}));
}

TEST_F(TwoListPickerTest, RemoveTakesTheSelectedEntryAndPrintGoesOffWithTheLastOne)
{
    QTest::mouseClick(picker->cmdAddAll, Qt::LeftButton);
    clickRow(picker->lstPrintKeys, "AB1");
    QTest::mouseClick(picker->cmdRemove, Qt::LeftButton);
    EXPECT_EQ(trimmed(texts(picker->lstPrintKeys)), QStringList({"AB", "ABC", "ZED"}));

    // No entry selected after a removal: Remove takes nothing more.
    QTest::mouseClick(picker->cmdRemove, Qt::LeftButton);
    EXPECT_EQ(picker->lstPrintKeys->count(), 3);

    doubleClickRow(picker->lstPrintKeys, "ZED");
    EXPECT_EQ(trimmed(texts(picker->lstPrintKeys)), QStringList({"AB", "ABC"}));
    EXPECT_TRUE(printable());
    for (const char* label : {"AB ", "ABC"}) {
        clickRow(picker->lstPrintKeys, QString::fromLatin1(label));
        QTest::mouseClick(picker->cmdRemove, Qt::LeftButton);
    }
    EXPECT_EQ(picker->lstPrintKeys->count(), 0);
    EXPECT_FALSE(printable());

    // Removing from the empty list changes nothing; the removed keys can be added again.
    picker->RemoveEntry();
    EXPECT_FALSE(printable());
    doubleClickRow(picker->lstAllKeys, "AB1");
    EXPECT_EQ(trimmed(texts(picker->lstPrintKeys)), QStringList({"AB1"}));
}

TEST_F(TwoListPickerTest, PickerNotPermittedListsNothingAndRefusesEveryOperation)
{
    QTest::mouseClick(picker->cmdAddAll, Qt::LeftButton);
    clickRow(picker->lstPrintKeys, "ABC");
    // Turning the picker off with a print-list row selected still disables Remove.
    picker->setPermitted(false);

    EXPECT_EQ(picker->lstAllKeys->count(), 0);
    search(QStringLiteral("a"));
    EXPECT_EQ(picker->lstAllKeys->count(), 0);
    for (QPushButton* button : {picker->cmdAddAll, picker->cmdAddTo, picker->cmdRemove, cmdPrint})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();

    // The handlers refuse too, whoever calls them.
    picker->RemoveEntry();
    picker->AddAllCandidates();
    // The four entries added before the picker was turned off stay in the print list.
    EXPECT_EQ(picker->lstPrintKeys->count(), 4);
    candidates.append(key("NEW"));
    picker->AddAllCandidates();
    EXPECT_EQ(picker->lstPrintKeys->count(), 4);

    picker->setPermitted(true);
    picker->FillCandidates();
    // AB, AB1 and ABC match "a"; the kept print list makes the picker printable again.
    EXPECT_EQ(picker->lstAllKeys->count(), 3) << "the search box still holds a";
    EXPECT_TRUE(printable());
}

} // namespace
