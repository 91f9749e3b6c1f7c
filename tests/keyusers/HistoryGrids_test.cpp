#include "KeyUsersFixture.h"

#include "keyusers/FrmHistoryGrid.h"
#include "mainwindow/FrmMain.h"
#include "platform/dialogs/Dialogs.h"
#include "support/ComingBack.h"
#include "support/OtherInstallation.h"
#include "support/WaysOut.h"

#include <QHeaderView>
#include <QLocale>
#include <QPointer>

namespace {

const QString kReturnedQuestion = QStringLiteral("Save the changes typed in Returned Keys Recorded?");

class HistoryGrids : public KeyUsersTest
{
protected:
    void addReturn(SystemNumber system, const QString& user, const QString& date)
    {
        exec(QStringLiteral("INSERT INTO ReturnKey (Date, Time, KeyID, UnitID, UserName, SystemNumber) VALUES "
                            "(?, '1899-12-30 10:00:00', 'A1          ', '7', ?, ?)"),
             {date + QStringLiteral(" 00:00:00"), user, system});
    }
    static QStringList column(const QTableView* grid, int column)
    {
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts << grid->model()->index(r, column).data().toString();
        return texts;
    }
    // Opens the cell for typing as the operator does, by a double click: its editor, nullptr when none opened.
    static QLineEdit* openCell(QTableView* grid, const QModelIndex& index)
    {
        // The editor of the last cell goes first, so the new one is the only one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        grid->scrollTo(index);
        const QPoint centre = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
        return grid->viewport()->findChild<QLineEdit*>();
    }
    static void typeIntoCell(QTableView* grid, int row, int column, const QString& text)
    {
        auto* editor = openCell(grid, grid->model()->index(row, column));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid takes the typing in after the key has been handled.
        QCoreApplication::processEvents();
    }
};

TEST_F(HistoryGrids, ShowSortAddChangeAndDeleteTheSystemsRows)
{
    addReturn(m_system, QStringLiteral("SMITH, JOHN"), QStringLiteral("2025-01-05"));
    addReturn(m_system, QStringLiteral("ADAMS, ANN"), QStringLiteral("2024-12-01"));
    addReturn(SystemNumber(m_system + 1), QStringLiteral("OTHER, SYSTEM"), QStringLiteral("2025-01-01"));
    for (int i = 0; i < 25; ++i)
        addReturn(m_system, QStringLiteral("ZED %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("2025-02-01"));
    showMainWindow().hideForm();
    nav().open(navigation::Window::ReturnedKeys);
    FrmHistoryGrid& w = frmDBReturnKey();
    EXPECT_EQ(w.windowTitle(), "Returned Keys Recorded");
    QTableView* grid = w.grdDataGrid;
    // Every row of the system, none of another.
    ASSERT_EQ(grid->model()->rowCount(), 27);
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(4) + 5, 5));
    EXPECT_EQ(column(grid, 4).mid(0, 2), (QStringList{"ADAMS, ANN", "SMITH, JOHN"}));

    typeIntoCell(grid, 0, 6, QStringLiteral("Desk drawer"));
    click(w.cmdAdd);
    const int added = grid->currentIndex().row();
    typeIntoCell(grid, added, 4, QStringLiteral("NEW, ROW"));
    click(w.cmdUpdate);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Report FROM ReturnKey WHERE UserName = 'ADAMS, ANN'")).toString(),
              "Desk drawer");
    EXPECT_EQ(scalar(QStringLiteral("SELECT SystemNumber FROM ReturnKey WHERE UserName = 'NEW, ROW'")).toInt(),
              m_system);
    ASSERT_EQ(grid->model()->rowCount(), 28);

    grid->setCurrentIndex(grid->model()->index(0, 0));
    // The question names the row it is about.
    dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Are you sure you want to delete the record of Key ID A1 unit "
                                                       "7 of ADAMS, ANN on ") +
                                            QLocale().toString(QDate(2024, 12, 1), QLocale::ShortFormat) +
                                            QStringLiteral("?"));
    click(w.cmdDelete);
    EXPECT_EQ(count(QStringLiteral("ReturnKey")), 28);
    dialogs.answerMsgBox(dialogs::vbYes);
    click(w.cmdDelete);
    EXPECT_EQ(count(QStringLiteral("ReturnKey")), 27);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ReturnKey WHERE UserName = 'ADAMS, ANN'")).toInt(), 0);

    click(w.cmdClose);
    EXPECT_TRUE(frmMain().isVisible());
}

TEST_F(HistoryGrids, NeedTheirPermissionAndKeepBadInput)
{
    addReturn(m_system, QStringLiteral("SMITH, JOHN"), QStringLiteral("2025-01-05"));
    ps().permAddEditProgramUsers = false;
    FrmHistoryGrid& locked = frmDBLostKeys();
    EXPECT_EQ(locked.grdDataGrid->model()->rowCount(), 0);
    EXPECT_FALSE(locked.cmdDelete->isEnabled());
    locked.unload();

    ps().permAddEditProgramUsers = true;
    FrmHistoryGrid& w = frmDBReturnKey();
    w.showForm();
    // A date that is no date stays in its cell as typed; the update says so and stores nothing.
    const QString shownDate = w.grdDataGrid->model()->index(0, 0).data().toString();
    typeIntoCell(w.grdDataGrid, 0, 0, QStringLiteral("someday"));
    EXPECT_EQ(w.grdDataGrid->model()->index(0, 0).data().toString(), "someday");
    EXPECT_TRUE(w.model().hasChanges());
    dialogs.answerMsgBox(dialogs::vbOK,
                         QStringLiteral("The Date \"someday\" of the record of Key ID A1 unit 7 of "
                                        "SMITH, JOHN on %1 is not a date. Type a date such as %2, or "
                                        "leave the cell empty. Nothing has been stored.")
                             .arg(shownDate, QLocale().toString(QDate(2025, 1, 5), QLocale::ShortFormat)));
    click(w.cmdUpdate);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Date FROM ReturnKey")).toString(), "2025-01-05 00:00:00");
    EXPECT_EQ(w.grdDataGrid->model()->index(0, 0).data().toString(), "someday");
    typeIntoCell(w.grdDataGrid, 0, 0, shownDate);
    EXPECT_FALSE(w.model().hasChanges());
    // A report too long for its field is not cut silently: the update says why and keeps the typing.
    typeIntoCell(w.grdDataGrid, 0, 6, QString(60, u'x'));
    dialogs.answerMsgBox(dialogs::vbOK);
    click(w.cmdUpdate);
    EXPECT_TRUE(w.model().hasChanges());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Report FROM ReturnKey")).toString().isEmpty());
    // Closing with the changes still pending asks what to do with them.
    dialogs.answerMsgBox(dialogs::vbNo, kReturnedQuestion);
    click(w.cmdClose);
    EXPECT_TRUE(w.isUnloaded());
}

// A row another program wrote with a date and time in a form of its own: ISO's with a "T" shows as the date and time
// it is, a form the grid cannot read shows them empty. An edit of another cell writes that cell alone and leaves them
// as stored.
TEST_F(HistoryGrids, AnEditWritesTheCellTypedAndKeepsTheDateAndTimeAsAnotherProgramStoredThem)
{
    const struct
    {
        QString date;
        QString time;
        QString shownDate;
        QString shownTime;
    } written[] = {
        {QStringLiteral("5 Jan 2025"), QStringLiteral("ten past ten"), QString(), QString()},
        {QStringLiteral("2026-12-01T00:00:00"), QStringLiteral("1899-12-30T11:00:00"),
         QLocale().toString(QDate(2026, 12, 1), QLocale::ShortFormat), QStringLiteral("11:00:00")},
    };
    const struct
    {
        QString table;
        FrmHistoryGrid& (*grid)();
    } grids[] = {{QStringLiteral("ReturnKey"), frmDBReturnKey}, {QStringLiteral("LostKeys"), frmDBLostKeys}};
    for (const auto& f : written) {
        for (const auto& g : grids) {
            SCOPED_TRACE(testing::Message() << g.table.toStdString() << " " << f.date.toStdString());
            exec(QStringLiteral("DELETE FROM %1").arg(g.table));
            exec(QStringLiteral("INSERT INTO %1 (Date, Time, KeyID, UnitID, UserName, SystemNumber) VALUES "
                                "(?, ?, 'A1', '7', 'SMITH, JOHN', ?)")
                     .arg(g.table),
                 {f.date, f.time, m_system});
            FrmHistoryGrid& w = g.grid();
            w.showForm();
            EXPECT_EQ(w.grdDataGrid->model()->index(0, 0).data().toString(), f.shownDate);
            EXPECT_EQ(w.grdDataGrid->model()->index(0, 1).data().toString(), f.shownTime);
            typeIntoCell(w.grdDataGrid, 0, 6, QStringLiteral("Desk drawer"));
            typeIntoCell(w.grdDataGrid, 0, 4, QStringLiteral("SMITH, JANE"));
            click(w.cmdUpdate);
            EXPECT_FALSE(w.model().hasChanges());
            const QString row = QStringLiteral("SELECT %2 FROM %1").arg(g.table);
            EXPECT_EQ(scalar(row.arg(QStringLiteral("Date"))).toString(), f.date);
            EXPECT_EQ(scalar(row.arg(QStringLiteral("Time"))).toString(), f.time);
            EXPECT_EQ(scalar(row.arg(QStringLiteral("Report"))).toString(), "Desk drawer");
            EXPECT_EQ(scalar(row.arg(QStringLiteral("UserName"))).toString(), "SMITH, JANE");
            w.unload();
        }
    }
}

TEST_F(HistoryGrids, RefreshAsksWhatBecomesOfChangesNotSaved)
{
    addReturn(m_system, QStringLiteral("SMITH, JOHN"), QStringLiteral("2025-01-05"));
    struct Case
    {
        int answer;
        QString shown;  // the report the grid shows afterwards
        QString stored; // the report stored afterwards
    };
    const QList<Case> cases{
        {dialogs::vbCancel, "Desk", ""},
        {dialogs::vbNo, "", ""},
        {dialogs::vbYes, "Desk", "Desk"},
    };
    FrmHistoryGrid& w = frmDBReturnKey();
    w.showForm();
    for (const Case& c : cases) {
        typeIntoCell(w.grdDataGrid, 0, 6, QStringLiteral("Desk"));
        dialogs.answerMsgBox(c.answer, kReturnedQuestion);
        click(w.cmdRefresh);
        EXPECT_EQ(w.grdDataGrid->model()->index(0, 6).data().toString(), c.shown) << c.answer;
        EXPECT_EQ(scalar(QStringLiteral("SELECT Report FROM ReturnKey")).toString(), c.stored) << c.answer;
        if (c.answer == dialogs::vbCancel) {
            dialogs.answerMsgBox(dialogs::vbNo);
            click(w.cmdRefresh);
        }
    }
    // Nothing pending: Refresh asks nothing.
    click(w.cmdRefresh);
    EXPECT_EQ(dialogs.pending(), 0);
}

// Every way out of a grid holding changes not written asks; Cancel stays with them, No leaves them unwritten,
// Yes writes them.
TEST_F(HistoryGrids, EveryWayOutAsksAboutChangesNotWritten)
{
    addReturn(m_system, QStringLiteral("SMITH, JOHN"), QStringLiteral("2025-01-05"));
    int run = 0;
    for (const WayOut way : everyWayOut) {
        for (const LeavingAnswer& answer : leavingAnswers()) {
            FrmHistoryGrid& w = frmDBReturnKey();
            w.showForm();
            const QString report = QStringLiteral("Desk %1").arg(++run);
            typeIntoCell(w.grdDataGrid, 0, 6, report);
            dialogs.answerMsgBox(answer.answer, kReturnedQuestion);
            leaveBy(way, w, w.grdDataGrid, w.cmdClose);
            const std::string label = std::string(wayOutName(way)) + ", answer " + std::to_string(answer.answer);
            EXPECT_EQ(dialogs.pending(), 0) << label << ": no question";
            EXPECT_EQ(w.isUnloaded(), answer.leaves) << label;
            EXPECT_EQ(scalar(QStringLiteral("SELECT Report FROM ReturnKey")).toString() == report, answer.stores)
                << label;
            if (!answer.leaves) {
                EXPECT_EQ(w.grdDataGrid->model()->index(0, 6).data().toString(), report) << label;
                dialogs.answerMsgBox(dialogs::vbNo);
                w.close();
                ASSERT_TRUE(w.isUnloaded()) << label;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// A cell still open for typing is typing for every way out of its grid, by mouse or keyboard, and for Refresh: one
// question each. Yes stores the cell; Cancel leaves the operator in the cell, open, the caret where it stood, so that
// the next key goes on with the typing. On a desktop the question takes the focus, which closes the cell into its
// grid; after Cancel it opens again.
TEST_F(HistoryGrids, ACellOpenForTypingIsAskedAboutByEveryWayOutAndRefresh)
{
    addReturn(m_system, QStringLiteral("SMITH, JOHN"), QStringLiteral("2025-01-05"));
    exec(QStringLiteral("INSERT INTO LostKeys (KeyID, UnitID, UserName, SystemNumber) VALUES ('A1', '7', 'SMITH', ?)"),
         {m_system});
    const struct
    {
        FrmHistoryGrid& (*grid)();
        QString table;
        QString question;
    } grids[] = {{frmDBReturnKey, "ReturnKey", kReturnedQuestion},
                 {frmDBLostKeys, "LostKeys", "Save the changes typed in Lost Keys Recorded?"}};
    const struct
    {
        const char* name;
        std::function<void(FrmHistoryGrid&, QLineEdit*)> take;
        bool leaves; // the way out closes the grid; Refresh stays
    } ways[] = {
        // The click takes the focus from the cell, which closes into the grid, before the button is pressed.
        {"Close clicked",
         [](FrmHistoryGrid& w, QLineEdit*) {
             w.cmdClose->setFocus(Qt::MouseFocusReason);
             QTest::mouseClick(w.cmdClose, Qt::LeftButton);
         },
         true},
        {"Alt+C", [](FrmHistoryGrid&, QLineEdit* cell) { QTest::keyClick(cell, Qt::Key_C, Qt::AltModifier); }, true},
        {"Alt+R", [](FrmHistoryGrid&, QLineEdit* cell) { QTest::keyClick(cell, Qt::Key_R, Qt::AltModifier); }, false},
        {"the close box", [](FrmHistoryGrid& w, QLineEdit*) { w.close(); }, true},
        {"Esc", [](FrmHistoryGrid&, QLineEdit* cell) { QTest::keyClick(cell, Qt::Key_Escape); }, true},
    };
    for (const auto& g : grids) {
        const QString report = QStringLiteral("SELECT Report FROM %1").arg(g.table);
        for (const auto& way : ways) {
            for (const int answer : {dialogs::vbCancel, dialogs::vbYes}) {
                SCOPED_TRACE(g.table.toStdString() + ", " + way.name + ", answer " + std::to_string(answer));
                exec(QStringLiteral("UPDATE %1 SET Report = NULL").arg(g.table));
                FrmHistoryGrid& w = g.grid();
                w.showForm();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                // Waiting for a shortcut's click may see an unloaded grid go.
                const QPointer<FrmHistoryGrid> window(&w);
                const auto isGone = [&window] { return !window || window->isUnloaded(); };
                QTableView* grid = w.grdDataGrid;
                const QModelIndex cell = grid->model()->index(0, 6);
                QLineEdit* editor = openCell(grid, cell);
                ASSERT_NE(editor, nullptr);
                QTest::keyClicks(editor, QStringLiteral("Dsk"));
                QTest::keyClick(editor, Qt::Key_Left);
                QTest::keyClick(editor, Qt::Key_Left);
                const qsizetype asked = dialogs.shown().size();
                dialogs.duringNext([grid] {
                    grid->setFocus();
                    QCoreApplication::processEvents();
                });
                dialogs.answerMsgBox(answer, g.question);
                way.take(w, editor);
                // A button's shortcut clicks it a moment later, as it shows the button pressed.
                EXPECT_TRUE(QTest::qWaitFor([this] { return dialogs.pending() == 0; }));
                EXPECT_EQ(dialogs.shown().size(), asked + 1) << "one question";
                if (answer == dialogs::vbYes) {
                    EXPECT_EQ(scalar(report).toString(), "Dsk");
                    EXPECT_EQ(isGone(), way.leaves);
                    EXPECT_TRUE(isGone() || !w.hasUnstoredTyping());
                } else {
                    // The cell closed by the question goes.
                    QCoreApplication::sendPostedEvents(grid->viewport(), QEvent::DeferredDelete);
                    EXPECT_TRUE(scalar(report).isNull());
                    EXPECT_FALSE(w.isUnloaded());
                    auto* open = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    ASSERT_NE(open, nullptr);
                    EXPECT_EQ(grid->currentIndex(), cell);
                    QTest::keyClicks(open, QStringLiteral("e"));
                    QTest::keyClick(open, Qt::Key_Return);
                    QCoreApplication::processEvents();
                    EXPECT_EQ(cell.data().toString(), QStringLiteral("Desk"));
                    dialogs.answerMsgBox(dialogs::vbNo);
                }
                if (!isGone())
                    w.close();
                ASSERT_TRUE(isGone());
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    }
}

// At the inactivity log-off nobody is there to answer: a cell still open for typing is stored as Yes would store it.
TEST_F(HistoryGrids, TheLogOffStoresACellStillOpenForTyping)
{
    addReturn(m_system, QStringLiteral("SMITH, JOHN"), QStringLiteral("2025-01-05"));
    FrmHistoryGrid& w = frmDBReturnKey();
    w.showForm();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit* editor = openCell(w.grdDataGrid, w.grdDataGrid->model()->index(0, 6));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("Desk"));
    EXPECT_TRUE(w.mayLeave(forms::Leaving::StoreUnasked));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Report FROM ReturnKey")).toString(), "Desk");
}

// A cell open for typing while another installation adds a record: coming back, the grid lists the record added and
// the cell is open again with its typing, the next letter at the caret.
TEST_F(HistoryGrids, ACellOpenStaysOpenOverRowsReadAgainOnComingBack)
{
    addReturn(m_system, QStringLiteral("SMITH, JOHN"), QStringLiteral("2025-01-05"));
    for (const Way way : {Way::FromAnotherWindowOfOurs, Way::FromAnotherProgram}) {
        SCOPED_TRACE(nameOf(way));
        FrmHistoryGrid& w = frmDBReturnKey();
        w.showForm();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const int rowsBefore = w.grdDataGrid->model()->rowCount();
        QLineEdit* editor = openCell(w.grdDataGrid, w.grdDataGrid->model()->index(0, 6));
        ASSERT_NE(editor, nullptr);
        editor->clear();
        QTest::keyClicks(editor, QStringLiteral("Dsk"));
        editor->setCursorPosition(1);
        comeBackAfter(w, way, [&] { addReturn(m_system, QStringLiteral("LEE, ANN"), QStringLiteral("2025-02-01")); });
        EXPECT_EQ(w.grdDataGrid->model()->rowCount(), rowsBefore + 1);
        auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(cell, nullptr) << "the cell came back closed";
        QTest::keyClicks(cell, QStringLiteral("e"));
        EXPECT_EQ(cell->text(), QStringLiteral("Desk"));
        dialogs.answerMsgBox(dialogs::vbNo);
        w.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A date or time typed half-way, not yet one, while another installation writes the grid's table (or nothing is
// written): coming back, the cell is open with the typing as it stood, and the rest typed makes the date or time
// stored.
TEST_F(HistoryGrids, AHalfTypedDateOrTimeStaysInItsCellOverRowsReadAgain)
{
    const struct
    {
        int column;
        QString half;
        QString rest;
        QString shown; // after the update
    } cells[] = {{0, QStringLiteral("5 Dec 20"), QStringLiteral("26"),
                  QLocale().toString(QDate(2026, 12, 5), QLocale::ShortFormat)},
                 {1, QStringLiteral("10:3"), QStringLiteral("5"), QStringLiteral("10:35:00")}};
    for (const auto& c : cells) {
        for (const Way way : {Way::FromAnotherWindowOfOurs, Way::FromAnotherProgram}) {
            for (const bool written : {true, false}) {
                SCOPED_TRACE(c.half.toStdString() + ", " + nameOf(way) + (written ? ", written" : ", nothing written"));
                exec(QStringLiteral("DELETE FROM ReturnKey"));
                addReturn(m_system, QStringLiteral("SMITH, JOHN"), QStringLiteral("2025-01-05"));
                FrmHistoryGrid& w = frmDBReturnKey();
                w.showForm();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                QLineEdit* editor = openCell(w.grdDataGrid, w.grdDataGrid->model()->index(0, c.column));
                ASSERT_NE(editor, nullptr);
                QTest::keyClicks(editor, c.half);
                comeBackAfter(w, way, [&] {
                    if (written)
                        addReturn(m_system, QStringLiteral("LEE, ANN"), QStringLiteral("2025-02-01"));
                });
                auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_NE(cell, nullptr) << "the cell came back closed";
                EXPECT_EQ(cell->text(), c.half);
                QTest::keyClicks(cell, c.rest);
                QTest::keyClick(cell, Qt::Key_Return);
                QCoreApplication::processEvents();
                click(w.cmdUpdate);
                EXPECT_FALSE(w.model().hasChanges());
                EXPECT_EQ(w.grdDataGrid->model()->index(0, c.column).data().toString(), c.shown);
                w.unload();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    }
}

// Update with a date or time cell holding a text that is none: the refusal says so and stores nothing, and the
// operator is back in that cell with the text, the next letter at the caret: where it stood in the cell last typed in,
// after the text in a cell typed before another.
TEST_F(HistoryGrids, UpdateOfATextThatIsNoDateOrTimeSaysSoAndKeepsItInItsCell)
{
    const struct
    {
        int column;
        QString typed;
        QString refusal;
    } cells[] = {{0, QStringLiteral("9 Dex"), QStringLiteral("is not a date.")},
                 {1, QStringLiteral("10:6x"), QStringLiteral("is not a time of day.")}};
    const struct
    {
        const char* name;
        bool typesInAnotherCell; // the report typed in after the date or time
        std::function<void(FrmHistoryGrid&)> press;
    } ways[] = {
        {"Alt+U", false,
         [](FrmHistoryGrid&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier); }},
        {"Update clicked", false,
         [](FrmHistoryGrid& w) {
             w.cmdUpdate->setFocus(Qt::MouseFocusReason);
             QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
         }},
        {"Alt+U after another cell", true,
         [](FrmHistoryGrid&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier); }},
    };
    addReturn(m_system, QStringLiteral("SMITH, JOHN"), QStringLiteral("2025-01-05"));
    for (const auto& c : cells) {
        for (const auto& way : ways) {
            SCOPED_TRACE(c.typed.toStdString() + ", " + way.name);
            FrmHistoryGrid& w = frmDBReturnKey();
            w.showForm();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            QTableView* grid = w.grdDataGrid;
            QLineEdit* editor = openCell(grid, grid->model()->index(0, c.column));
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, c.typed);
            QTest::keyClick(editor, Qt::Key_Left);
            int caret = int(c.typed.size()) - 1;
            if (way.typesInAnotherCell) {
                QTest::keyClick(editor, Qt::Key_Return);
                QCoreApplication::processEvents();
                QLineEdit* report = openCell(grid, grid->model()->index(0, 6));
                ASSERT_NE(report, nullptr);
                QTest::keyClicks(report, QStringLiteral("Desk"));
                caret = int(c.typed.size());
            }
            const qsizetype said = dialogs.shown().size();
            dialogs.answerMsgBox(dialogs::vbOK);
            way.press(w);
            EXPECT_TRUE(QTest::qWaitFor([this] { return dialogs.pending() == 0; }));
            ASSERT_EQ(dialogs.shown().size(), said + 1);
            EXPECT_TRUE(dialogs.shown().last().text.contains(QStringLiteral("\"%1\"").arg(c.typed)));
            EXPECT_TRUE(dialogs.shown().last().text.contains(c.refusal));
            EXPECT_TRUE(dialogs.shown().last().text.contains(QStringLiteral("Nothing has been stored.")));
            EXPECT_TRUE(scalar(QStringLiteral("SELECT Report FROM ReturnKey")).isNull());
            QCoreApplication::sendPostedEvents(grid->viewport(), QEvent::DeferredDelete);
            auto* open = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(open, nullptr) << "the cell is closed";
            EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, c.column));
            EXPECT_EQ(open->text(), c.typed);
            QTest::keyClicks(open, QStringLiteral("#"));
            EXPECT_EQ(open->text(), c.typed.left(caret) + QLatin1Char('#') + c.typed.mid(caret));
            dialogs.answerMsgBox(dialogs::vbNo);
            w.unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Update pressed by its shortcut leaves the focus in a cell still open for typing: the cell's typing is stored with
// its row, as a click on Update stores it. Over a record another installation deleted meanwhile nothing is stored, the
// refusal says so, and the typing stays in its cell with the caret where it was, to be stored as a new record.
TEST_F(HistoryGrids, UpdateStoresTheCellStillOpenAndKeepsItOverARecordDeletedElsewhere)
{
    const struct
    {
        FrmHistoryGrid& (*grid)();
        QString table;
    } grids[] = {{frmDBReturnKey, "ReturnKey"}, {frmDBLostKeys, "LostKeys"}};
    const struct
    {
        const char* name;
        std::function<void(FrmHistoryGrid&, QLineEdit*)> press;
    } ways[] = {
        {"Alt+U", [](FrmHistoryGrid&, QLineEdit* cell) { QTest::keyClick(cell, Qt::Key_U, Qt::AltModifier); }},
        // The click takes the focus from the cell, which closes into the grid, before the button is pressed.
        {"Update clicked",
         [](FrmHistoryGrid& w, QLineEdit*) {
             w.cmdUpdate->setFocus(Qt::MouseFocusReason);
             QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
         }},
    };
    for (const auto& g : grids) {
        for (const auto& way : ways) {
            SCOPED_TRACE(g.table.toStdString() + ", " + way.name);
            exec(QStringLiteral("DELETE FROM %1").arg(g.table));
            FrmHistoryGrid& w = g.grid();
            w.showForm();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            QTableView* grid = w.grdDataGrid;
            const qsizetype said = dialogs.shown().size();

            QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
            QLineEdit* keyId = openCell(grid, grid->model()->index(grid->model()->rowCount() - 1, 2));
            ASSERT_NE(keyId, nullptr);
            QTest::keyClicks(keyId, QStringLiteral("LK5"));
            way.press(w, keyId);
            // A button's shortcut clicks it a moment later, as it shows the button pressed.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(g.table)).toInt() == 1; }));
            EXPECT_EQ(scalar(QStringLiteral("SELECT TRIM(KeyID) FROM %1").arg(g.table)).toString(), "LK5");
            EXPECT_EQ(dialogs.shown().size(), said);

            QLineEdit* report = openCell(grid, grid->model()->index(0, 6));
            ASSERT_NE(report, nullptr);
            QTest::keyClicks(report, QStringLiteral("Dsk"));
            QTest::keyClick(report, Qt::Key_Left);
            QTest::keyClick(report, Qt::Key_Left);
            exec(QStringLiteral("DELETE FROM %1").arg(g.table));
            dialogs.answerMsgBox(dialogs::vbOK);
            way.press(w, report);
            EXPECT_TRUE(QTest::qWaitFor([this] { return dialogs.pending() == 0; }));
            ASSERT_EQ(dialogs.shown().size(), said + 1);
            EXPECT_TRUE(dialogs.shown().last().text.contains(QStringLiteral("deleted after it was shown here")));
            EXPECT_TRUE(dialogs.shown().last().text.contains(QStringLiteral("still there")));
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(g.table)).toInt(), 0);
            QCoreApplication::sendPostedEvents(grid->viewport(), QEvent::DeferredDelete);
            auto* open = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(open, nullptr);
            QTest::keyClicks(open, QStringLiteral("e"));
            QTest::keyClick(open, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(grid->model()->index(0, 6).data().toString(), QStringLiteral("Desk"));

            // Stored again, the record typed is added anew.
            QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
            EXPECT_EQ(scalar(QStringLiteral("SELECT TRIM(KeyID) || ' ' || Report FROM %1").arg(g.table)).toString(),
                      "LK5 Desk");
            w.unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Each grid's question names the grid it is about, in front, as every window's question does: the operator leaving
// the one grid with changes knows which records Yes stores.
// Another installation records a loss that sorts before the record being typed in: read again on coming back, the
// rows move, and the record bar names the row typed in where it stands now.
TEST_F(HistoryGrids, TheRecordBarNamesTheRowWhereTheRowsReadAgainPutIt)
{
    const QString loss = QStringLiteral("INSERT INTO LostKeys (Date, Time, KeyID, UnitID, UserName, SystemNumber) "
                                        "VALUES ('2025-01-05 00:00:00', '1899-12-30 10:00:00', 'A1          ', ?, ?, "
                                        "?)");
    exec(loss, {QStringLiteral("7"), QStringLiteral("LEE, ANN"), m_system});
    exec(loss, {QStringLiteral("8"), QStringLiteral("SMITH, JOHN"), m_system});
    FrmHistoryGrid& w = frmDBLostKeys();
    w.showForm();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTableView* grid = w.grdDataGrid;
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(4) + 5, 5));
    ASSERT_EQ(column(grid, 4), (QStringList{"LEE, ANN", "SMITH, JOHN"}));
    typeIntoCell(grid, 1, 6, QStringLiteral("Left on the bus"));
    EXPECT_EQ(w.datPrimaryRS->text(), QStringLiteral("Record: 2"));

    comeBackAfter(w, Way::FromAnotherProgram, [&] {
        OtherInstallation(ps().keyDbPath).exec(loss, {QStringLiteral("9"), QStringLiteral("ADAMS, ANN"), m_system});
    });
    ASSERT_EQ(column(grid, 4), (QStringList{"ADAMS, ANN", "LEE, ANN", "SMITH, JOHN"}));
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->model()->index(2, 6).data().toString(), QStringLiteral("Left on the bus"));
    EXPECT_EQ(w.datPrimaryRS->text(), QStringLiteral("Record: 3"));
}

TEST_F(HistoryGrids, EachGridsQuestionNamesItsWindow)
{
    addReturn(m_system, QStringLiteral("SMITH, JOHN"), QStringLiteral("2025-01-05"));
    exec(QStringLiteral("INSERT INTO LostKeys (KeyID, UnitID, UserName, SystemNumber) VALUES ('A1', '7', 'SMITH', ?)"),
         {m_system});
    const struct
    {
        FrmHistoryGrid& (*grid)();
        QString window;
        QString question;
    } grids[] = {{frmDBReturnKey, "frmDBReturnKey", kReturnedQuestion},
                 {frmDBLostKeys, "frmDBLostKeys", "Save the changes typed in Lost Keys Recorded?"}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.window.toStdString());
        FrmHistoryGrid& w = g.grid();
        w.showForm();
        typeIntoCell(w.grdDataGrid, 0, 6, QStringLiteral("Desk"));
        const qsizetype asked = dialogs.shown().size();
        dialogs.answerMsgBox(dialogs::vbNo, g.question);
        click(w.cmdClose);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(dialogs.shown().value(asked).title, QStringLiteral("Save Changes to Record"));
        EXPECT_EQ(dialogs.shown().value(asked).inFront, g.window);
        EXPECT_TRUE(w.isUnloaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
