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
    const auto* model = qobject_cast<const QStandardItemModel*>(box->model());
    for (int row = 0; model && row < model->rowCount(); ++row)
        items.push_back(model->item(row));
    return items;
}

QString selectedText(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

struct PartCase
{
    const char* name;
    // Opens the window and chooses a line in it.
    std::function<forms::Form&(ReadInParts&)> open;
    QString write;
    // The items of the lists that are to stay as they are.
    std::function<Items(forms::Form&)> kept;
    std::function<void(forms::Form&)> check;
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
             Items items = itemsOf(w.lstKeyIDs);
             const Items holders = itemsOf(w.lstKeyHolders);
             items.insert(items.end(), holders.begin(), holders.end());
             return items;
         },
         [](forms::Form& form) {
             auto& w = static_cast<FrmKeyUsers&>(form);
             EXPECT_TRUE(selectedText(w.lstKeyHolders).startsWith(QStringLiteral("55 HILL ANN")))
                 << selectedText(w.lstKeyHolders).toStdString();
             EXPECT_EQ(w.txtLastName->text(), QStringLiteral("HILL"));
         }},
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
             Items items = itemsOf(w.lstDescriptions);
             const Items users = itemsOf(w.lstUserList);
             items.insert(items.end(), users.begin(), users.end());
             return items;
         },
         [](forms::Form& form) {
             auto& w = static_cast<FrmFindKey&>(form);
             EXPECT_TRUE(selectedText(w.lstUserList).startsWith(QStringLiteral("55 HILL ANN")))
                 << selectedText(w.lstUserList).toStdString();
         }},
        {"the door register, a Key ID described",
         [](ReadInParts&) -> forms::Form& {
             FrmDoors& w = frmDoors();
             w.showForm();
             clickListItem(line(w.lstAllDoors, QStringLiteral("D1")));
             return w;
         },
         QStringLiteral("UPDATE Patterns SET Description = 'Vault' WHERE SystemNumber = ? AND Label LIKE 'A10 %'"),
         [](forms::Form& form) {
             auto& w = static_cast<FrmDoors&>(form);
             Items items = itemsOf(w.cmbHardware);
             const Items labels = itemsOf(w.cmbDoorLabel);
             items.insert(items.end(), labels.begin(), labels.end());
             return items;
         },
         [](forms::Form& form) {
             auto& w = static_cast<FrmDoors&>(form);
             EXPECT_TRUE(lines(w.lstKeyIDs).filter(QStringLiteral("Vault")).size() == 1)
                 << lines(w.lstKeyIDs).join(u'|').toStdString();
             EXPECT_TRUE(selectedText(w.lstAllDoors).startsWith(QStringLiteral("D1")));
         }},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.name);
        forms::Form& w = c.open(*this);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const Items before = c.kept(w);
        ASSERT_FALSE(before.empty());
        comeBackAfter(w, Way::FromAnotherWindowOfOurs, [&] { exec(c.write, {m_system}); });
        EXPECT_EQ(c.kept(w), before);
        c.check(w);
        w.unload();
        exec(QStringLiteral("UPDATE KeyUsers SET Lastname = 'LEE' WHERE UserIDNumber = '55' AND SystemNumber = ?"),
             {m_system});
    }
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
