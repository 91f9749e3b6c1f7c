#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/QtDialogDriver.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

TEST(Dialogs, ScriptedDriverAnswersInOrderAndRecordsEveryBox)
{
    ScriptedDialogs script;
    script.answerMsgBox(dialogs::vbYes, "Proceed?").answerInput(QString("typed")).answerInput(std::nullopt);

    EXPECT_EQ(dialogs::MsgBox("Proceed?", dialogs::vbYesNo + dialogs::vbQuestion, "Title"), dialogs::vbYes);
    EXPECT_EQ(dialogs::InputBox("Name?"), QString("typed"));
    EXPECT_EQ(dialogs::InputBox("Name?"), std::nullopt);

    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[0].buttons, dialogs::vbYesNo);
    EXPECT_EQ(script.shown()[0].icon, dialogs::vbQuestion);
    EXPECT_EQ(script.shown()[0].title, "Title");
    EXPECT_EQ(script.shown()[1].title, "Corvanta II") << "a box naming no title shows the program's own";
}

TEST(Dialogs, UnexpectedBoxFailsTheTestAndIsAnsweredCarefully)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            EXPECT_EQ(dialogs::MsgBox("Delete everything?", dialogs::vbYesNo), dialogs::vbNo);
        },
        "unexpected msgbox box");
}

TEST(Dialogs, FileFilterInTheProgramsFormBecomesQtForm)
{
    EXPECT_EQ(dialogs::qtFileFilter("Images (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"), "Images (*.bmp *.jpg *.gif)");
    EXPECT_EQ(dialogs::qtFileFilter("Database (*.cv2)|*.cv2|All (*.*)|*.*"), "Database (*.cv2);;All (*.*)");
}

// The desktop's boxes show a message or prompt as it is, whatever markup a stored name in it holds.
TEST(Dialogs, TheDesktopsBoxesShowTheirTextAsItIs)
{
    const QString text = QStringLiteral("Delete the '<b>Plant</b>' Master Key System?");
    dialogs::QtDialogDriver driver;
    Qt::TextFormat shownAs = Qt::RichText;
    QString shownText;
    const auto look = [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == text) {
                shownAs = label->textFormat();
                shownText = label->text();
            }
        }
        QTest::keyClick(box, Qt::Key_Escape);
    };
    QTimer::singleShot(0, look);
    driver.msgBox({text, dialogs::vbOKOnly, 0, QStringLiteral("Title")});
    EXPECT_EQ(shownText, text);
    EXPECT_EQ(shownAs, Qt::PlainText);

    shownAs = Qt::RichText;
    shownText.clear();
    QTimer::singleShot(0, look);
    driver.inputBox({text, QStringLiteral("Title"), QString()});
    EXPECT_EQ(shownText, text);
    EXPECT_EQ(shownAs, Qt::PlainText);
}

// The question before a way out leaves typing: Esc and the box's own close button answer Cancel, which keeps the
// operator with the typing, never No, which would drop it.
TEST(Dialogs, EscAndTheCloseButtonOfAYesNoCancelBoxAnswerCancel)
{
    dialogs::QtDialogDriver driver;
    const std::vector<std::function<void(QWidget*)>> ways{
        [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); },
        [](QWidget* box) { box->close(); },
    };
    for (const auto& leave : ways) {
        QTimer::singleShot(0, [&leave] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            leave(box);
        });
        EXPECT_EQ(driver.msgBox({QStringLiteral("Save changes?"), dialogs::vbYesNoCancel, dialogs::vbQuestion,
                                 QStringLiteral("Title")}),
                  dialogs::vbCancel);
    }
}

// Enter presses the box's default button: its first, or the one the program names, as a question that
// destroys data names its No.
TEST(Dialogs, EnterPressesTheDefaultButtonTheProgramNames)
{
    for (const auto& [defaultButton, answer] :
         {std::pair(dialogs::vbDefaultButton1, dialogs::vbYes), std::pair(dialogs::vbDefaultButton2, dialogs::vbNo)}) {
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(dialogs::MsgBox(QStringLiteral("Delete the system?"),
                                  dialogs::vbYesNo | dialogs::vbQuestion | defaultButton, QStringLiteral("Title")),
                  answer);
    }
    ScriptedDialogs script;
    script.answerMsgBox(dialogs::vbNo);
    dialogs::MsgBox(QStringLiteral("Delete?"),
                    dialogs::vbYesNoCancel | dialogs::vbCritical | dialogs::vbDefaultButton3);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].buttons, dialogs::vbYesNoCancel);
    EXPECT_EQ(script.shown()[0].icon, dialogs::vbCritical);
    EXPECT_EQ(script.shown()[0].defaultButton, 2);
}

// A print dialog that offers a range opens on all its pages chosen; the range comes back as the operator leaves
// it, a first page above the last one included, which Qt itself would turn into the first page alone.
TEST(Dialogs, ThePrintDialogOpensOnTheWholeRangeAndReturnsTheRangeAsTyped)
{
    QTemporaryDir folder;
    dialogs::PrinterChoice toFile;
    toFile.pdfFile = folder.filePath(QStringLiteral("chart.pdf"));
    dialogs::QtDialogDriver driver;
    struct Case
    {
        QString from;
        QString to;
        int expectedFrom;
        int expectedTo;
    };
    for (const Case& c : {Case{QString(), QString(), 1, 16}, Case{QStringLiteral("3"), QStringLiteral("5"), 3, 5},
                          Case{QStringLiteral("5"), QStringLiteral("3"), 5, 3}}) {
        bool opensOnTheRange = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            auto* fromBox = box->findChild<QSpinBox*>(QStringLiteral("from"));
            auto* toBox = box->findChild<QSpinBox*>(QStringLiteral("to"));
            const auto* range = box->findChild<QAbstractButton*>(QStringLiteral("printRange"));
            ASSERT_TRUE(fromBox && toBox && range);
            opensOnTheRange = range->isChecked() && fromBox->value() == 1 && toBox->value() == 16;
            for (auto [spin, text] : {std::pair(fromBox, c.from), std::pair(toBox, c.to)}) {
                if (text.isEmpty())
                    continue;
                spin->setFocus();
                spin->selectAll();
                QTest::keyClicks(spin, text);
            }
            for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
                if (button->text() == QStringLiteral("&Print"))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        const std::optional<dialogs::PrintChoice> choice =
            driver.printDialog({true, 1, 16, {}, toFile.pdfFile}, toFile);
        ASSERT_TRUE(choice) << c.from.toStdString();
        EXPECT_TRUE(opensOnTheRange);
        EXPECT_TRUE(choice->pageRange);
        EXPECT_EQ(choice->fromPage, c.expectedFrom);
        EXPECT_EQ(choice->toPage, c.expectedTo);
    }
}

// The frame shows a box's title whole: the box is as wide as its title needs beside the frame's buttons.
TEST(Dialogs, TheDesktopsBoxesAreWideEnoughForTheirTitle)
{
    const QString title = QStringLiteral("Lost or Returned Key");
    dialogs::QtDialogDriver driver;
    int width = 0;
    int titleWidth = 0;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        width = box->width();
        titleWidth = box->fontMetrics().horizontalAdvance(title);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    driver.inputBox({QStringLiteral("Enter Note or Report Number"), title, QStringLiteral(" ")});
    EXPECT_GE(width, titleWidth + 120);
}

namespace {
QStringList g_written;
void recordWritten(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_written.append(text);
}
} // namespace

// While nobody is there to answer, no box waits for a hand: each is written to the error output and answered as
// going no further, whatever answer a hand would have given; afterwards boxes are shown again.
TEST(Dialogs, WhileUnattendedEveryBoxIsWrittenDownAndAnsweredAsCancelled)
{
    ScriptedDialogs script;
    script.answerMsgBox(dialogs::vbYes)
        .answerInput(QStringLiteral("typed"))
        .answerOpenFile(QStringLiteral("/tmp/open.cv2"))
        .answerFolder(QStringLiteral("/tmp"))
        .answerSaveFile(QStringLiteral("/tmp/save.pdf"))
        .answerPrinterSetup(dialogs::PrinterChoice{})
        .answerPrint(dialogs::PrintChoice{});
    dialogs::PrintRequest printout;
    printout.jobName = QStringLiteral("Complete System - Plant");
    const int queued = script.pending();
    g_written.clear();
    const QtMessageHandler before = qInstallMessageHandler(recordWritten);
    {
        const dialogs::Unattended nobodyThere;
        EXPECT_EQ(dialogs::MsgBox("Save the changes?", dialogs::vbYesNoCancel), dialogs::vbCancel);
        EXPECT_EQ(dialogs::InputBox("Key ID?", "Find"), std::nullopt);
        EXPECT_EQ(dialogs::OpenFileDialog("Open Key System", "Key System (*.cv2)|*.cv2"), QString());
        EXPECT_EQ(dialogs::ChooseFolderDialog("Map Files"), QString());
        EXPECT_EQ(dialogs::SaveFileDialog("Save Printout", "PDF (*.pdf)|*.pdf"), QString());
        EXPECT_EQ(dialogs::ShowPrinterSetupDialog({}), std::nullopt);
        EXPECT_EQ(dialogs::ShowPrintDialog(printout, {}), std::nullopt);
    }
    qInstallMessageHandler(before);
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(script.pending(), queued);
    ASSERT_EQ(g_written.size(), 7) << g_written.join('\n').toStdString();
    for (const QString& box :
         {QStringLiteral("Save the changes?"), QStringLiteral("Find : Key ID? (cancelled"),
          QStringLiteral("Open Key System :"), QStringLiteral("Map Files :"), QStringLiteral("Save Printout :"),
          QStringLiteral("Printer Setup :"), QStringLiteral("Complete System - Plant (cancelled")})
        EXPECT_FALSE(g_written.filter(box).isEmpty()) << box.toStdString();

    EXPECT_EQ(dialogs::MsgBox("Save the changes?", dialogs::vbYesNoCancel), dialogs::vbYes);
    EXPECT_EQ(dialogs::InputBox("Key ID?"), QString("typed"));
    EXPECT_EQ(dialogs::OpenFileDialog("Open Key System", "Key System (*.cv2)|*.cv2"), "/tmp/open.cv2");
    EXPECT_EQ(dialogs::ChooseFolderDialog("Map Files"), "/tmp");
    EXPECT_EQ(dialogs::SaveFileDialog("Save Printout", "PDF (*.pdf)|*.pdf"), "/tmp/save.pdf");
    EXPECT_TRUE(dialogs::ShowPrinterSetupDialog({}));
    EXPECT_TRUE(dialogs::ShowPrintDialog(printout, {}));
    EXPECT_EQ(script.shown().size(), queued);
}

// A control that repeats while it is held asks from its step: the box that comes takes the release, and without
// it the control would go on stepping behind the box, each step asking again. One press asks once, and the control
// stands still after it.
TEST(Dialogs, OnePressOnAControlThatRepeatsAsksOnce)
{
    QWidget window;
    window.resize(300, 150);
    auto* bar = new QScrollBar(Qt::Horizontal, &window);
    bar->setGeometry(10, 10, 200, 20);
    bar->setRange(1, 50);
    auto* spin = new QSpinBox(&window);
    spin->setGeometry(10, 40, 80, 24);
    spin->setRange(0, 50);
    auto* button = new QPushButton(QStringLiteral("More"), &window);
    button->setGeometry(10, 80, 80, 24);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ScriptedDialogs script;
    const auto ask = [] { dialogs::MsgBox(QStringLiteral("Leave the row?"), dialogs::vbYesNoCancel); };
    QObject::connect(bar, &QScrollBar::valueChanged, ask);
    QObject::connect(spin, &QSpinBox::valueChanged, ask);
    QObject::connect(button, &QPushButton::clicked, ask);
    const struct
    {
        const char* what;
        QWidget* control;
        QPoint at;
    } presses[] = {
        {"the scroll bar's arrow", bar, QPoint(bar->width() - 5, bar->height() / 2)},
        {"the scroll bar's trough", bar, QPoint(bar->width() - 40, bar->height() / 2)},
        {"the spin box's up button", spin, QPoint(spin->width() - 5, 4)},
        {"a button that repeats", button, button->rect().center()},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.what);
        const qsizetype before = script.shown().size();
        // The operator reads the question a while before answering, the button still held.
        script.duringNext([] { QTest::qWait(700); }).answerMsgBox(dialogs::vbCancel);
        QTest::mousePress(press.control, Qt::LeftButton, {}, press.at);
        QTest::qWait(200);
        QTest::mouseRelease(press.control, Qt::LeftButton, {}, press.at);
        QTest::qWait(100);
        EXPECT_EQ(script.shown().size(), before + 1);
    }
}
