// The hold while a question waits for the window it names to come in front: nothing else acts until the question's
// box is up, and what was held then goes on.
#include "platform/db/Database.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/InFront.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormSlot.h"
#include "support/KeySystemFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the action once, inside the hold, at the moment the window a question waits for comes in front: what the
// window manager and the program do then, they do while the question still waits. False when it never ran.
class InTheHold
{
public:
    explicit InTheHold(std::function<void()> action)
        : m_connection(
              QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [this, action = std::move(action)] {
                  if (m_ran || !dialogs::isBringingInFront())
                      return;
                  m_ran = true;
                  action();
              }))
    {
    }
    ~InTheHold() { QObject::disconnect(m_connection); }
    InTheHold(const InTheHold&) = delete;
    InTheHold& operator=(const InTheHold&) = delete;

    bool ran() const { return m_ran; }

private:
    bool m_ran = false;
    QMetaObject::Connection m_connection;
};

// The window a question names comes in front, minimised or not, and while the question waits for it nothing else
// acts: the window manager's request to close a window is dropped, as it is while the question's box is up, and
// the timers' ticks wait until the box is shown, when each held tick runs. The program's own close of a window goes
// through: only the operator's requests wait.
TEST(HoldInFront, WhileAQuestionWaitsForItsWindowOnlyTheProgramActs)
{
    QWidget named;
    named.setWindowTitle(QStringLiteral("Named"));
    named.showMinimized();
    QWidget closedByTheProgram;
    closedByTheProgram.setWindowTitle(QStringLiteral("Closed by the program"));
    closedByTheProgram.show();
    QWidget other;
    other.setWindowTitle(QStringLiteral("Other"));
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&ticks] { ++ticks; });
    ticking.start(0);
    // A timer that ticks once and is not due again by itself: a tick held and then dropped would never come.
    int onceTicks = 0;
    QTimer once;
    once.setSingleShot(true);
    QObject::connect(&once, &QTimer::timeout, [&onceTicks] { ++onceTicks; });
    once.start(std::chrono::hours(1));

    const InTheHold hold([&] {
        // The close box of the window named, clicked: the window manager asks the window to close.
        QCloseEvent request;
        QCoreApplication::sendEvent(named.windowHandle(), &request);
        closedByTheProgram.close();
        // The timer is due: the event loop hands it its tick.
        QTimerEvent tick(once.timerId());
        QCoreApplication::sendEvent(&once, &tick);
    });
    dialogs::bringInFront(&named);
    ASSERT_TRUE(hold.ran()) << "the window came in front before the question waited for it";
    EXPECT_FALSE(named.isMinimized());
    EXPECT_TRUE(named.isActiveWindow());
    EXPECT_TRUE(named.isVisible()) << "the close request came through";
    EXPECT_FALSE(closedByTheProgram.isVisible()) << "the program's own close was dropped";
    EXPECT_EQ(ticks, 0) << "a tick came while the window was waited for";
    EXPECT_EQ(onceTicks, 0) << "a tick came while the window was waited for";
    QCoreApplication::processEvents();
    EXPECT_GE(ticks, 1) << "the tick held is lost";
    EXPECT_EQ(onceTicks, 1) << "the tick held is lost";
    EXPECT_FALSE(once.isActive());
}

// What another installation wrote is read again on coming back, but not while a question waits for its window: the
// read would run between the step that asks and its box, under the question.
std::optional<db::Database> g_file;

void readTheFile()
{
    g_file->scalar(QStringLiteral("SELECT COUNT(*) FROM Notes"));
}

class ReadingForm : public forms::Form
{
public:
    explicit ReadingForm(const QString& name = QStringLiteral("frmReading")) : Form(name) { setWindowTitle(name); }

    int activationsInTheHold = 0;
    int readsInTheHold = 0;

protected:
    void Form_Load() override { readTheFile(); }
    bool showWhatIsStored() override
    {
        if (dialogs::isBringingInFront())
            ++readsInTheHold;
        readTheFile();
        return true;
    }
    void Form_Activate() override
    {
        if (dialogs::isBringingInFront())
            ++activationsInTheHold;
    }
};
forms::FormSlot<ReadingForm> frmReading;

class OtherReadingForm : public ReadingForm
{
public:
    OtherReadingForm() : ReadingForm(QStringLiteral("frmOtherReading")) {}
};
forms::FormSlot<OtherReadingForm> frmOtherReading;

class HoldInFrontForms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString path =
            folder.createDatabase(QStringLiteral("Notes.cv2"), {QStringLiteral("CREATE TABLE Notes (Text TEXT)")});
        g_file = db::Database::open(path);
        ASSERT_TRUE(g_file);
    }
    void TearDown() override
    {
        forms::FormRegistry::instance().reset();
        g_file.reset();
    }

    TempFolder folder;
    ScriptedDialogs dialogs;
};

TEST_F(HoldInFrontForms, NoWindowReadsAgainWhileAQuestionWaitsForItsWindow)
{
    ReadingForm& asked = frmReading();
    asked.showForm();
    OtherReadingForm& front = frmOtherReading();
    front.showForm();
    front.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    ASSERT_TRUE(fixture::write(*g_file, QStringLiteral("INSERT INTO Notes VALUES ('written')")));

    dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Leave?"));
    {
        const dialogs::ShownOver over(&asked);
        dialogs::MsgBox(QStringLiteral("Leave?"), dialogs::vbYesNo);
    }
    ASSERT_GE(asked.activationsInTheHold, 1) << "the window came in front before the question waited for it";
    EXPECT_EQ(asked.readsInTheHold, 0);
    EXPECT_TRUE(asked.showStoredIfWritten()) << "the write is there to read once the question is gone";
}

} // namespace
