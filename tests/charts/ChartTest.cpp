/*
 * Helpers the chart tests share. They fix the clock, build a small standard system, write a
 * pattern field straight into the table and reload the page, choose menu items by action name, and
 * read the text of recorded print jobs.
 */
#include "ChartTest.h"

#include "common/ProgramState.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/PageView.h"
#include "platform/clock/Clock.h"
#include "platform/vb/VbDate.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"

#include <QAction>

void ChartTest::SetUp()
{
    WindowTest::SetUp();
    // The clock is fixed after the base setup, on the same day today() formats, so printed dates
    // can be compared.
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
}

NewKeySystem ChartTest::smallSystem()
{
    NewKeySystem system = typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630"));
    system.address = QStringLiteral("1 Main St");
    return system;
}

QString ChartTest::today()
{
    return vb::shortDate(QDate(2024, 3, 5));
}

SystemNumber ChartTest::openAndShow(const NewKeySystem& system)
{
    // m_system is kept before the window shows, so setPattern writes to this system.
    m_system = openSystem(system);
    showMainWindow();
    return m_system;
}

void ChartTest::setPattern(int page, int position, const QString& field, const QVariant& value)
{
    QString error;
    // The field name goes into the SQL text, while value, system, page and position are bound to
    // the four placeholders in that order. A failed ASSERT here ends only this helper, not the
    // test that called it.
    ASSERT_TRUE(fixture::write(
        *ps().keyDb,
        QStringLiteral("UPDATE Patterns SET %1 = ? WHERE SystemNumber = ? AND PageNumber = ? AND Position = ?")
            .arg(field),
        {value, m_system, page, position}, &error))
        << error.toStdString();
    // The page shows what is stored once it is loaded again.
    frmMain().pageView().LoadPage();
}

void ChartTest::choose(const QString& item)
{
    QAction* action = frmMain().menus().action(item);
    // A missing or disabled item fails the test, instead of trigger quietly doing nothing.
    ASSERT_TRUE(action) << item.toStdString();
    ASSERT_TRUE(action->isEnabled()) << item.toStdString();
    action->trigger();
}

QList<QStringList> ChartTest::pagesOf(const printer::RecordedJob& job)
{
    QList<QStringList> pages;
    // One list of lines for each page, in the order the job printed them.
    for (const printer::RecordedPage& page : job.pages)
        pages.append(page.textLines());
    return pages;
}

QList<printer::TextRun> ChartTest::runsWith(const printer::RecordedPage& page, const QString& text)
{
    QList<printer::TextRun> runs;
    // Runs are matched by substring, in the order the page holds them.
    for (const printer::TextRun& run : page.texts) {
        if (run.text.contains(text))
            runs.append(run);
    }
    return runs;
}
