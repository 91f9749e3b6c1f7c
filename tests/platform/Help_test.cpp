#include "platform/help/Help.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two named windows, each with a box and a Help button, and an opener that records instead of
// starting the desktop's viewer.
class HelpTest : public ::testing::Test
{
protected:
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
            QObject::connect(help, &QPushButton::clicked, help, [this] { ShowContextHelp(help); });
            window.show();
        }
    };

    void SetUp() override
    {
        Help::install(*qApp);
        Help::install(*qApp); // a second install must not open help twice
        Help::setOpener([this](const QUrl& url) { m_opened.push_back(url); });
    }

    void TearDown() override { Help::setOpener({}); }

    std::vector<QUrl> m_opened;
    Window m_logon{QStringLiteral("frmLogon")};
    Window m_about{QStringLiteral("frmAbout")};
};

TEST_F(HelpTest, F1OpensThePageAtTheSectionOfTheWindowItWasPressedIn)
{
    QTest::keyClick(m_logon.box, Qt::Key_F1);
    QTest::keyClick(m_about.box, Qt::Key_F1);

    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[0].fragment(), QStringLiteral("frmLogon"));
    EXPECT_EQ(m_opened[0].scheme(), QStringLiteral("qrc"));
    EXPECT_EQ(QStringLiteral(":") + m_opened[0].path(), Help::pageResource);
    EXPECT_EQ(m_opened[1].fragment(), QStringLiteral("frmAbout"));
}

TEST_F(HelpTest, OtherKeysAndF1WithModifiersAreLeftToTheWindows)
{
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

TEST_F(HelpTest, ShowContextHelpWithoutAWidgetUsesTheActiveWindow)
{
    m_logon.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_logon.window));

    ShowContextHelp();

    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].fragment(), QStringLiteral("frmLogon"));
}

TEST(HelpPage, HasASectionForEveryWindowF1CanBePressedIn)
{
    QFile page(QStringLiteral(CORVANTA_SOURCE_DIR "/resources/help/CV2Help.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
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

} // namespace
