/*
 * Checks that a window brought back after a write to one table reads again only what it shows of
 * that table. Each case opens a window and chooses a line from that table. It takes the identities
 * of the list items that must survive, runs the write while the window is away, and compares
 * afterwards. Item pointers are compared, not texts, so a list that was rebuilt with equal text
 * still fails. The chosen line must still be selected and must show the new value.
 */
#include "KeyUsersFixture.h"

#include "doors/FrmDoors.h"
#include "keyusers/FrmFindKey.h"
#include "mainwindow/FrmMain.h"
#include "support/ComingBack.h"

#include <QComboBox>
#include <QStandardItemModel>

#include <functional>
#include <vector>

namespace {

// A window brought back after this installation wrote one table reads again only what it shows of that table: the
// lists read from other tables keep their lines as they were (the same items), and a list of the written table
// changes the written line alone, the line chosen staying chosen.
class ReadInParts : public KeyUsersTest
{
protected:
    void SetUp() override
    {
        KeyUsersTest::SetUp();
        addKeyUser(5, QStringLiteral("55"), QStringLiteral("LEE"), QStringLiteral("ANN"));
        addKeyUser(6, QStringLiteral("66"), QStringLiteral("GRAY"), QStringLiteral("AMY"));
        exec(QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, Text1, SystemNumber) VALUES (?, 'D1', 'Lever', ?)"),
             {qint32(m_system) * 10000 + 1, m_system});
    }
};

using Items = std::vector<const void*>;

// The list items are taken as raw pointers, so equality means the same objects, not merely equal
// text.
Items itemsOf(const QListWidget* list)
{
    Items items;
    for (int row = 0; row < list->count(); ++row)
        items.push_back(list->item(row));
    return items;
}

Items itemsOf(const QComboBox* box)
{
    Items items;
    // A combo box whose model is not a QStandardItemModel yields no items.
    const auto* model = qobject_cast<const QStandardItemModel*>(box->model());
    for (int row = 0; model && row < model->rowCount(); ++row)
        items.push_back(model->item(row));
    return items;
}

Items joined(Items first, const Items& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

QString selectedText(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // Only the first selected line counts; with no selection the result is empty.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

struct PartCase
{
    const char* name;
    // Opens the window and chooses a line of the written table in it.
    std::function<forms::Form&(ReadInParts&)> open;
    // This SQL binds a single ?, the system number, when it is run.
    QString write;
    // The items of the lists that are to stay as they are.
    std::function<Items(forms::Form&)> kept;
    // The list of the line chosen, which shows the write.
    std::function<const QListWidget*(forms::Form&)> chosen;
    // The text the selected line must contain after the write, for example "55 HILL ANN".
    QString written;
};

const QString kRename =
    QStringLiteral("UPDATE KeyUsers SET Lastname = 'HILL' WHERE UserIDNumber = '55' AND SystemNumber = ?");

TEST_F(ReadInParts, AWriteToOneTableReadsAgainOnlyWhatIsShownOfIt)
{
    const std::vector<PartCase> cases{
        {"the key users window, a key user renamed",
         [](ReadInParts&) -> forms::Form& {
             FrmKeyUsers& w = frmKeyUsers();
             w.showForm();
             clickListItem(line(w.lstKeyHolders, QStringLiteral("55 ")));
             return w;
         },
         kRename,
         [](forms::Form& form) {
             auto& w = static_cast<FrmKeyUsers&>(form);
             // Both of the window's lists are kept: lstKeyHolders keeps its items too, even though
             // only its line for 55 changes text.
             return joined(itemsOf(w.lstKeyIDs), itemsOf(w.lstKeyHolders));
         },
         [](forms::Form& form) { return static_cast<FrmKeyUsers&>(form).lstKeyHolders; },
         QStringLiteral("55 HILL ANN")},
        {"the find window, a key user renamed",
         [](ReadInParts&) -> forms::Form& {
             frmMain().hideForm();
             nav().open(navigation::Window::FindKey);
             FrmFindKey& w = frmFindKey();
             clickListItem(line(w.lstUserList, QStringLiteral("55 ")));
             return w;
         },
         kRename,
         [](forms::Form& form) {
             auto& w = static_cast<FrmFindKey&>(form);
             return joined(itemsOf(w.lstDescriptions), itemsOf(w.lstUserList));
         },
         [](forms::Form& form) { return static_cast<FrmFindKey&>(form).lstUserList; }, QStringLiteral("55 HILL ANN")},
        {"the door register, a Key ID described",
         [](ReadInParts&) -> forms::Form& {
             FrmDoors& w = frmDoors();
             w.showForm();
             // The trailing space picks A10 alone, not A1 or A12.
             clickListItem(line(w.lstKeyIDs, QStringLiteral("A10 ")));
             return w;
         },
         QStringLiteral("UPDATE Patterns SET Description = 'Vault' WHERE SystemNumber = ? AND Label LIKE 'A10 %'"),
         [](forms::Form& form) {
             auto& w = static_cast<FrmDoors&>(form);
             return joined(itemsOf(w.cmbHardware), itemsOf(w.cmbDoorLabel));
         },
         [](forms::Form& form) { return static_cast<FrmDoors&>(form).lstKeyIDs; }, QStringLiteral("Vault")},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.name);
        forms::Form& w = c.open(*this);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const Items before = c.kept(w);
        // The list of kept items must not be empty; an empty list would make the comparison after
        // the write pass without checking anything.
        ASSERT_FALSE(before.empty());
        // The write runs while the operator is in another of this program's windows, and the
        // window is then brought back.
        comeBackAfter(w, Way::FromAnotherWindowOfOurs, [&] { exec(c.write, {m_system}); });
        EXPECT_EQ(c.kept(w), before);
        EXPECT_TRUE(selectedText(c.chosen(w)).contains(c.written)) << selectedText(c.chosen(w)).toStdString();
        // The window is unloaded and 55 is named LEE again, so the next case starts from the rows
        // SetUp made. The door case's description stays changed, since it runs last.
        w.unload();
        exec(QStringLiteral("UPDATE KeyUsers SET Lastname = 'LEE' WHERE UserIDNumber = '55' AND SystemNumber = ?"),
             {m_system});
    }
    // No scripted answer is left over, so the cases neither expected nor raised any message box.
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
