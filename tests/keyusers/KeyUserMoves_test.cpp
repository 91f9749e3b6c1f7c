// Moves inside Key Users that replace the key user shown pass the leaving rule first, and a save lists every key
// user again whatever its outcome.
#include "KeyUsersFixture.h"

#include "platform/db/SchemaVersion.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormRegistry.h"
#include "shell/DeliveredFiles.h"
#include "support/OtherInstallation.h"

#include <functional>

namespace {

const QString kQuestion = QStringLiteral("Save the changes typed in Key Users?");

// Key users 1234 SMITH JOHN and 55 LEE ANN; a second installation on the same file, which can make it newer.
class KeyUserMoves : public KeyUsersTest
{
protected:
    void SetUp() override
    {
        KeyUsersTest::SetUp();
        addKeyUser(1, QStringLiteral("1234"), QStringLiteral("SMITH"), QStringLiteral("JOHN"));
        addKeyUser(2, QStringLiteral("55"), QStringLiteral("LEE"), QStringLiteral("ANN"));
        other.emplace(ps().keyDbPath);
    }

    // Every write of this installation is refused from now on until made known again.
    void makeTheFileNewer() { other->exec(QStringLiteral("PRAGMA user_version = 99")); }
    void makeTheFileKnown()
    {
        other->exec(QStringLiteral("PRAGMA user_version = %1").arg(DeliveredFiles::keySystemSchema().version()));
    }
    QString newerFileRefusal() const
    {
        return db::newerFileText(ps().keyDbPath, 99, DeliveredFiles::keySystemSchema().version());
    }

    QString storedTitle(const QString& userId)
    {
        return scalar(QStringLiteral("SELECT Title FROM KeyUsers WHERE UserIDNumber = ?"), {userId}).toString();
    }
    static QString selectedLine(const FrmKeyUsers& w)
    {
        const QList<QListWidgetItem*> selected = w.lstKeyHolders->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    }

    std::optional<OtherInstallation> other;
};

// The operator shows 55, types a title and makes a move that shows another key user or an empty form. Cancel (Esc
// or the question's close box answer it) and a Yes whose store is refused stay on 55 with the title typed, still
// counted, so that Done asks again; No and Yes make the move, Yes with the title stored.
TEST_F(KeyUserMoves, EachMoveToAnotherKeyUserAsksAndCancelOrARefusedYesKeepsTheTyping)
{
    const struct
    {
        const char* move;
        std::function<void(FrmKeyUsers&)> make;
        QString idShownAfter; // empty: the empty form of a new key user
    } moves[] = {
        {"another key user picked from the list",
         [](FrmKeyUsers& w) { clickListItem(line(w.lstKeyHolders, QStringLiteral("1234 "))); }, "1234"},
        {"the key user shown picked again",
         [](FrmKeyUsers& w) { clickListItem(line(w.lstKeyHolders, QStringLiteral("55 "))); }, "55"},
        {"New User", [](FrmKeyUsers& w) { click(w.cmdNewUser); }, QString()},
        {"a key-user line of the main window", [](FrmKeyUsers&) { nav().showKeyUser(QStringLiteral("1234")); }, "1234"},
    };
    const struct
    {
        const char* answer;
        int button;
        bool isRefused;
    } answers[] = {
        {"Cancel (Esc or the question's close box)", dialogs::vbCancel, false},
        {"No", dialogs::vbNo, false},
        {"Yes", dialogs::vbYes, false},
        {"Yes, refused on a newer file", dialogs::vbYes, true},
    };
    for (const auto& m : moves) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(m.move) + ", " + a.answer);
            FrmKeyUsers& w = open();
            w.showForm();
            chooseHolder(w, QStringLiteral("55"));
            type(w.txtTitle, QStringLiteral("Boss"));
            if (a.isRefused)
                makeTheFileNewer();
            const qsizetype asked = dialogs.shown().size();
            dialogs.answerMsgBox(a.button, kQuestion);
            if (a.isRefused)
                dialogs.answerMsgBox(dialogs::vbOK, newerFileRefusal());
            m.make(w);
            makeTheFileKnown();
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_EQ(dialogs.shown().value(asked).inFront, QStringLiteral("frmKeyUsers"));

            const bool stays = a.button == dialogs::vbCancel || a.isRefused;
            if (stays) {
                EXPECT_EQ(w.txtUserNumber->text(), QStringLiteral("55"));
                EXPECT_EQ(w.txtLastName->text(), QStringLiteral("LEE"));
                EXPECT_EQ(w.txtTitle->text(), QStringLiteral("Boss"));
                EXPECT_TRUE(w.hasUnstoredTyping());
                // The list names the key user the boxes show, which Delete User would delete.
                EXPECT_TRUE(selectedLine(w).startsWith(QStringLiteral("55 "))) << selectedLine(w).toStdString();
                EXPECT_EQ(w.lstKeyHolders->count(), 2);
                EXPECT_EQ(storedTitle(QStringLiteral("55")), QString());
                dialogs.answerMsgBox(dialogs::vbNo, kQuestion);
            } else {
                EXPECT_EQ(w.txtUserNumber->text(), m.idShownAfter);
                EXPECT_FALSE(w.hasUnstoredTyping());
                EXPECT_EQ(storedTitle(QStringLiteral("55")),
                          a.button == dialogs::vbYes ? QStringLiteral("Boss") : QString());
            }
            // Done asks only where the typing stayed.
            click(w.cmdDone);
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmKeyUsers")));
            exec(QStringLiteral("UPDATE KeyUsers SET Title = NULL"));
        }
    }
}

// The find window hands a Key ID over: the key side changes, the key user shown and its typing stay, unasked.
TEST_F(KeyUserMoves, AKeyHandedOverByTheFindWindowKeepsTheKeyUserTyped)
{
    FrmKeyUsers& w = open();
    w.showForm();
    chooseHolder(w, QStringLiteral("55"));
    type(w.txtTitle, QStringLiteral("Boss"));
    nav().openKeyInKeyUsers(QStringLiteral("A1"));
    EXPECT_EQ(w.currentKeyId(), QStringLiteral("A1          "));
    EXPECT_EQ(w.txtTitle->text(), QStringLiteral("Boss"));
    EXPECT_TRUE(w.hasUnstoredTyping());
    dialogs.answerMsgBox(dialogs::vbYes, kQuestion);
    click(w.cmdDone);
    EXPECT_EQ(storedTitle(QStringLiteral("55")), QStringLiteral("Boss"));
}

// The list narrowed to the ID as it was typed (the focus entering First Name narrows it) kept only the saved key
// user after Save User, and none after a save refused: it lists every key user again either way.
TEST_F(KeyUserMoves, AfterASaveStoredOrRefusedTheListShowsEveryKeyUser)
{
    FrmKeyUsers& w = open();
    w.showForm();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const bool isRefused : {false, true}) {
        SCOPED_TRACE(isRefused ? "refused on a newer file" : "stored");
        const QString id = isRefused ? QStringLiteral("88") : QStringLiteral("77");
        type(w.txtUserNumber, id);
        type(w.txtFirstName, QStringLiteral("Amy"));
        ASSERT_EQ(w.txtUserSearch->text(), id);
        if (isRefused) {
            makeTheFileNewer();
            dialogs.answerMsgBox(dialogs::vbOK, newerFileRefusal());
        }
        click(w.cmdAddUser);
        makeTheFileKnown();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(w.txtUserSearch->text(), QString());
        EXPECT_EQ(w.lstKeyHolders->count(), 3);
        // Refused, the typing stays on screen and counted.
        EXPECT_EQ(w.txtUserNumber->text(), isRefused ? id : QString());
        EXPECT_EQ(w.hasUnstoredTyping(), isRefused);
    }
    EXPECT_EQ(count(QStringLiteral("KeyUsers")), 3);
}

} // namespace
