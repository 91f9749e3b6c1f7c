/*
 * Tests context help. Help::install catches F1 pressed without modifiers across the application.
 * F1, a Help button calling ShowContextHelp, or ShowContextHelp() with no widget then opens the
 * help page URL, with the fragment set to the object name of the window it was asked from.
 * HelpTest swaps the opener for a recorder, so the URLs are collected instead of shown.
 * HelpWindowTest clears the opener, so F1 shows the program's HelpWindow, and it routes file and
 * qrc URLs to a DesktopViewer so that any hand-off to the desktop is caught. The HelpPage tests
 * read the HTML from the source tree and check its sections, links and pictures.
 */
#include "platform/help/Help.h"

#include "platform/dialogs/PrinterSetupBox.h"
#include "platform/help/HelpWindow.h"
#include "support/HelpWindowView.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Reads the copy in the source tree, not the resource. A failed open is reported as a test
// failure, and the function still returns an empty string, so callers go on.
QString helpPageSource()
{
    QFile page(QStringLiteral(CORVANTA_SOURCE_DIR "/resources/help/CV2Help.html"));
    EXPECT_TRUE(page.open(QIODevice::ReadOnly));
    return QString::fromUtf8(page.readAll());
}

// Two named windows, each with a box and a Help button, and an opener that records instead of
// starting the desktop's viewer.
class HelpTest : public ::testing::Test
{
protected:
    // The box and help members are declared after window, so they are built once window exists; as
    // its children, they are deleted with it.
    struct Window
    {
        QWidget window;
        QLineEdit* box = new QLineEdit(&window);
        QPushButton* help = new QPushButton(QStringLiteral("&Help"), &window);

        explicit Window(const QString& name)
        {
            window.setObjectName(name);
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(box);
            layout->addWidget(help);
            // Using help as the connection's context ends the connection with the button. Passing
            // help makes ShowContextHelp look up the button's window, not the focused one.
            QObject::connect(help, &QPushButton::clicked, help, [this] { ShowContextHelp(help); });
            window.show();
        }
    };

    void SetUp() override
    {
        Help::install(*qApp);
        // Installing twice must stay harmless: the F1 test expects exactly two URLs for two
        // presses, so a doubled handler would show up as four.
        Help::install(*qApp); // a second install must not open help twice
        Help::setOpener([this](const QUrl& url) { m_opened.push_back(url); });
    }

    // Clearing the opener again keeps the recorder, which captures this fixture, from outliving
    // it.
    void TearDown() override { Help::setOpener({}); }

    std::vector<QUrl> m_opened;
    // gtest builds a new fixture for each test, so both windows are created and shown before SetUp
    // runs.
    Window m_logon{QStringLiteral("frmLogon")};
    Window m_about{QStringLiteral("frmAbout")};
};

TEST_F(HelpTest, F1OpensThePageAtTheSectionOfTheWindowItWasPressedIn)
{
    // The key goes to a child box; the fragment still comes from its top-level window's object
    // name.
    QTest::keyClick(m_logon.box, Qt::Key_F1);
    QTest::keyClick(m_about.box, Qt::Key_F1);

    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[0].fragment(), QStringLiteral("frmLogon"));
    EXPECT_EQ(m_opened[0].scheme(), QStringLiteral("qrc"));
    // The path with ":" put in front gives back the resource path, e.g. a URL qrc:/x/y.html maps
    // to ":/x/y.html".
    EXPECT_EQ(QStringLiteral(":") + m_opened[0].path(), Help::pageResource);
    EXPECT_EQ(m_opened[1].fragment(), QStringLiteral("frmAbout"));
}

TEST_F(HelpTest, OtherKeysAndF1WithModifiersAreLeftToTheWindows)
{
    // Ctrl+F1, F2 and plain letters must all pass through; the letters reaching the box show that
    // the handler swallowed nothing.
    QTest::keyClick(m_logon.box, Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClick(m_logon.box, Qt::Key_F2);
    QTest::keyClicks(m_logon.box, QStringLiteral("ab"));

    EXPECT_TRUE(m_opened.empty());
    EXPECT_EQ(m_logon.box->text(), QStringLiteral("ab"));
}

TEST_F(HelpTest, HelpButtonBehavesAsF1)
{
    m_about.box->setFocus();
    QTest::mouseClick(m_about.help, Qt::LeftButton);

    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].fragment(), QStringLiteral("frmAbout"));
}

TEST_F(HelpTest, F1InThePrinterSetupBoxOpensItsSection)
{
    // This dialog's fragment is also looked for as an id on the page, so the link really lands on
    // a section.
    dialogs::PrinterSetupBox box({}, nullptr);
    box.show();
    QTest::keyClick(&box, Qt::Key_F1);

    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].fragment(), QStringLiteral("printerSetup"));
    EXPECT_TRUE(helpPageSource().contains(QStringLiteral("id=\"printerSetup\"")));
}

TEST_F(HelpTest, ShowContextHelpWithoutAWidgetUsesTheActiveWindow)
{
    // Waits for the window manager, because ShowContextHelp() with no argument takes whichever
    // window is active.
    m_logon.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_logon.window));

    ShowContextHelp();

    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].fragment(), QStringLiteral("frmLogon"));
}

TEST(HelpPage, HasASectionForEveryWindowF1CanBePressedIn)
{
    const QString html = helpPageSource();
    // Each name must appear as id="name" in the page; the groups follow the areas of the program.
    const char* windows[] = {// start-up and administration
                             "frmStart", "frmLogon", "frmFirst", "frmCompanyInfo", "frmPermissions", "frmLogoff",
                             "frmOpenFile", "frmDepartments", "frmNetwork", "frmDrive", "frmExit", "frmAbout",
                             "frmLicense",
                             // key-system design and the main window
                             "frmCreateFile", "frmManufacturer", "frmPinningChart", "frmPinningChartIC", "frmMain",
                             // doors
                             "frmDoors", "frmEditHardware", "frmCrossKeyed", "frmCrossKeyedIC",
                             // key users
                             "frmKeyUsers", "frmFindKey", "frmDBReturnKey", "frmDBLostKeys",
                             // charts
                             "frmPrintPinning", "frmPrintKeyPages",
                             // maps
                             "frmMap", "frmMapLegend", "frmMapFiles",
                             // lists
                             "frmDoorsList", "frmUKDoorsList", "frmDoorsDepList", "frmKeysbyUsers",
                             "frmKeysbyDepartment", "frmPrintHardware"};
    for (const char* window : windows)
        EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(QLatin1String(window)))) << window;
}

// Every link leads to a section that is there, every picture is delivered with the page, and no two sections
// share a name.
TEST(HelpPage, EveryLinkAndPictureResolves)
{
    const QString html = helpPageSource();
    QStringList ids;
    // Collects every id; a name already collected fails as a duplicate.
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("id=\"([^\"]+)\"")).globalMatch(html)) {
        EXPECT_FALSE(ids.contains(m.captured(1))) << "two sections named " << m.captured(1).toStdString();
        ids << m.captured(1);
    }
    int links = 0;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).globalMatch(html)) {
        ++links;
        const QString target = m.captured(1);
        // ASSERT stops at the first link leaving the page, because mid(1) only makes sense for "#"
        // targets; "#frmLogon" is then looked for as frmLogon.
        ASSERT_TRUE(target.startsWith(QLatin1Char('#'))) << "leaves the page: " << target.toStdString();
        EXPECT_TRUE(ids.contains(target.mid(1))) << "no section " << target.toStdString();
    }
    // Guards against a pattern that matches nothing, which would let both loops pass without
    // checking anything.
    EXPECT_GT(links, 0);
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("src=\"([^\"]+)\"")).globalMatch(html))
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + m.captured(1))) << m.captured(1).toStdString();
}

// Stands in for the desktop's viewer, so that a page handed to it would be seen.
class DesktopViewer : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // setUrlHandler refers to this slot by the name "open", so it must stay a slot that takes a
    // QUrl.
    void open(const QUrl& url) { opened << url; }
};

// The help window as F1 shows it when no test replaces it: the program's own window, which needs no web
// browser and never hands the page to the desktop.
class HelpWindowTest : public HelpTest
{
protected:
    void SetUp() override
    {
        HelpTest::SetUp();
        // Removes the recorder that HelpTest::SetUp installed, so F1 reaches the program's help
        // window.
        Help::setOpener({});
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_desktop, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("qrc"), &m_desktop, "open");
    }

    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("qrc"));
        // Deletes any help window left open, so the next test starts without one; when none is
        // open, deleting a null pointer does nothing.
        delete openHelpWindow();
        // Any URL the viewer received during the test means the help left the program.
        EXPECT_TRUE(m_desktop.opened.isEmpty()) << "help was handed to the desktop";
        HelpTest::TearDown();
    }

    DesktopViewer m_desktop;
};

TEST_F(HelpWindowTest, F1ShowsTheWindowsSectionInTheHelpWindow)
{
    QTest::keyClick(m_logon.box, Qt::Key_F1);

    Help::HelpWindow* window = openHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->browser->source().fragment(), QStringLiteral("frmLogon"));
    EXPECT_EQ(helpLineInView(), QStringLiteral("Logging on"));

    // A second request brings the same window to the other section.
    QTest::mouseClick(m_about.help, Qt::LeftButton);
    // A second request moves the same window to the new section instead of opening another window.
    EXPECT_EQ(openHelpWindow(), window);
    EXPECT_EQ(helpLineInView(), QStringLiteral("About Corvanta II"));
}

TEST_F(HelpWindowTest, BackForwardAndContentsWalkTheSectionsSeen)
{
    QTest::keyClick(m_logon.box, Qt::Key_F1);
    Help::HelpWindow* window = openHelpWindow();
    ASSERT_NE(window, nullptr);
    // With only one section seen, there is nothing to go back to.
    EXPECT_FALSE(window->cmdBack->isEnabled());

    // Contents, Back, Forward walks Logging on, then the contents, then Logging on, then the
    // contents again.
    QTest::mouseClick(window->cmdContents, Qt::LeftButton);
    EXPECT_EQ(helpLineInView(), QStringLiteral("Corvanta II Help"));
    QTest::mouseClick(window->cmdBack, Qt::LeftButton);
    EXPECT_EQ(helpLineInView(), QStringLiteral("Logging on"));
    ASSERT_TRUE(window->cmdForward->isEnabled());
    QTest::mouseClick(window->cmdForward, Qt::LeftButton);
    EXPECT_EQ(helpLineInView(), QStringLiteral("Corvanta II Help"));
}

TEST_F(HelpWindowTest, TheFindBoxFindsEachPlaceInTurnAndSaysWhenThereIsNone)
{
    QTest::keyClick(m_logon.box, Qt::Key_F1);
    Help::HelpWindow* window = openHelpWindow();
    ASSERT_NE(window, nullptr);
    // The window must be active before Ctrl+F can move focus into the find box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->browser, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(window->txtFind->hasFocus());

    QTest::keyClicks(window->txtFind, QStringLiteral("phantom"));
    QTest::keyClick(window->txtFind, Qt::Key_Return);
    const int first = window->browser->textCursor().position();
    // Compared in lower case, so the capitalisation of the text found does not matter.
    EXPECT_EQ(window->browser->textCursor().selectedText().toLower(), QStringLiteral("phantom"));
    QTest::keyClick(window->txtFind, Qt::Key_Return);
    // A second Return moves on to a later place.
    EXPECT_GT(window->browser->textCursor().position(), first);

    // A text that is nowhere leaves the page where the reader was.
    const int scrolled = window->browser->verticalScrollBar()->value();
    // The find must have scrolled, or checking that the scroll is unchanged would prove nothing.
    ASSERT_GT(scrolled, 0);
    const int found = window->browser->textCursor().position();
    window->txtFind->clear();
    QTest::keyClicks(window->txtFind, QStringLiteral("no such words anywhere"));
    QTest::keyClick(window->txtFind, Qt::Key_Return);
    EXPECT_EQ(window->lblFound->text(), QStringLiteral("Not found"));
    // A search that fails changes neither the scroll position nor the cursor.
    EXPECT_EQ(window->browser->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(window->browser->textCursor().position(), found);
}

// Help opens beside the window it was asked from, where the screen has room, so that neither hides the other;
// where the screen has none, at its edge on the roomier side, on the screen.
TEST_F(HelpWindowTest, OpensBesideTheWindowItWasAskedFrom)
{
    // availableGeometry leaves out the parts of the screen reserved by the desktop, so the help
    // window must fit inside this area.
    const QRect screen = m_logon.window.screen()->availableGeometry();
    // The first window sits at the left edge, 300 wide, leaving room on the right. The second sits
    // at the right edge, leaving room on the left. The third leaves only 60 pixels on the left and
    // 80 on the right: help overlaps it and goes to the roomier right side.
    const struct
    {
        const char* what;
        QRect asking;
        bool helpOnTheRight;
        bool overlaps;
    } cases[] = {
        {"room on the right", QRect(screen.left(), screen.top() + 40, 300, 300), true, false},
        {"room on the left", QRect(screen.right() - 299, screen.top(), 300, 300), false, false},
        {"no room beside it", screen.adjusted(60, 0, -80, 0), true, true},
    };
    for (const auto& c : cases) {
        // Each case closes the previous help window, so this press opens a new one and places it
        // again.
        delete openHelpWindow();
        m_logon.window.setGeometry(c.asking);
        m_logon.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_logon.window));
        QTest::keyClick(m_logon.box, Qt::Key_F1);
        Help::HelpWindow* window = openHelpWindow();
        ASSERT_NE(window, nullptr) << c.what;
        const QRect help = window->frameGeometry();
        const QRect asking = m_logon.window.frameGeometry();
        EXPECT_TRUE(screen.contains(help)) << c.what;
        EXPECT_EQ(help.intersects(asking), c.overlaps) << c.what;
        EXPECT_EQ(help.center().x() > asking.center().x(), c.helpOnTheRight) << c.what;
        // Even when squeezed, the help window stays at least 420 wide.
        EXPECT_GE(window->width(), 420) << c.what;
    }
}

TEST_F(HelpWindowTest, CloseAndEscCloseTheWindow)
{
    // Three ways to close the window: the Close button, Esc in the browser, and Esc in the find
    // box.
    const std::function<void(Help::HelpWindow*)> closers[] = {
        [](Help::HelpWindow* window) { QTest::mouseClick(window->cmdClose, Qt::LeftButton); },
        [](Help::HelpWindow* window) { QTest::keyClick(window->browser, Qt::Key_Escape); },
        [](Help::HelpWindow* window) { QTest::keyClick(window->txtFind, Qt::Key_Escape); },
    };
    for (const auto& close : closers) {
        QTest::keyClick(m_logon.box, Qt::Key_F1);
        // The QPointer becomes null once the window is destroyed, which shows whether closing
        // really deleted it.
        QPointer<Help::HelpWindow> window = openHelpWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        close(window);
        // Flushes pending deleteLater requests, so the window is destroyed before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
        // After closing, no help window is recorded as open, so the next F1 builds a new one.
        EXPECT_EQ(openHelpWindow(), nullptr);
    }
}

TEST_F(HelpWindowTest, APageThatCannotBeShownIsReportedByName)
{
    ScriptedDialogs dialogs;
    // Gives the one message box expected the answer OK.
    dialogs.answerMsgBox(dialogs::vbOK);

    // Missing.html is not among the resources, so the page cannot be shown: the message must name
    // the file, and no window is left open.
    Help::showInHelpWindow(QUrl(QStringLiteral("qrc:/help/Missing.html#frmLogon")));

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("Missing.html")))
        << dialogs.messages().first().toStdString();
    EXPECT_EQ(openHelpWindow(), nullptr);
}

TEST(HelpPageFile, HoldsThePageAndItsPicturesForReadingOutsideTheProgram)
{
    // pageFile gives a path on disk; every file in :/help must sit in the same folder as it.
    const QString page = Help::pageFile();
    ASSERT_FALSE(page.isEmpty());
    const QDir folder = QFileInfo(page).dir();
    for (const QString& resource : QDir(QStringLiteral(":/help")).entryList(QDir::Files))
        EXPECT_TRUE(folder.exists(resource)) << resource.toStdString();
}

} // namespace

#include "Help_test.moc"
