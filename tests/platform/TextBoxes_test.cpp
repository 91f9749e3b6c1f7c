#include "platform/forms/ElidedLabel.h"
#include "platform/forms/MemoBox.h"
#include "platform/forms/TextBoxes.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window of boxes as the program's windows have them, shown so that focus and clicks behave as on screen.
class TextBoxesTest : public ::testing::Test
{
protected:
    TextBoxesTest()
    {
        window.resize(400, 200);
        line->setGeometry(10, 10, 200, 24);
        combo->setGeometry(10, 50, 200, 24);
        combo->setEditable(true);
        memo->setGeometry(10, 90, 200, 60);
        other->setGeometry(220, 10, 100, 24);
        window.show();
        window.activateWindow();
    }

    // Focus events come only to the active window.
    void SetUp() override { ASSERT_TRUE(QTest::qWaitForWindowActive(&window)); }

    static void clickInto(QWidget* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
        QCoreApplication::processEvents();
    }

    // Types any characters, also those no key of the test keyboard has.
    static void type(QWidget* box, const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
            i += length - 1;
        }
    }

    QWidget window;
    QLineEdit* other = new QLineEdit(&window);
    QLineEdit* line = new QLineEdit(&window);
    QComboBox* combo = new QComboBox(&window);
    forms::MemoBox* memo = new forms::MemoBox(&window);
    ScriptedDialogs boxes;
};

TEST_F(TextBoxesTest, EnteringABoxSelectsItsTextWhicheverWayTheFocusComes)
{
    forms::selectAllOnFocus(line);
    forms::selectAllOnFocus(combo);
    const QString padded(8, u' ');
    struct Case
    {
        const char* way;
        std::function<void(QWidget*)> enter;
    };
    const std::vector<Case> ways{
        {"mouse", [](QWidget* box) { clickInto(box); }},
        {"code", [](QWidget* box) { box->setFocus(); }},
        {"tab",
         [this](QWidget* box) {
             other->setFocus();
             QWidget::setTabOrder(other, box);
             QTest::keyClick(other, Qt::Key_Tab);
         }},
    };
    for (const Case& way : ways) {
        SCOPED_TRACE(way.way);
        line->setText(padded);
        combo->setEditText(padded);
        other->setFocus();
        way.enter(line);
        QTest::keyClicks(line, QStringLiteral("K1"));
        EXPECT_EQ(line->text(), QStringLiteral("K1"));

        other->setFocus();
        way.enter(combo);
        QTest::keyClicks(combo, QStringLiteral("maint"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("maint"));
    }
}

TEST_F(TextBoxesTest, AnEditableComboBoxKeepsWhatWasTyped)
{
    forms::keepTypedText(combo);
    combo->addItems({QStringLiteral("SALES"), QStringLiteral("XYZ")});
    combo->setEditText(QString());
    combo->setFocus();
    QTest::keyClicks(combo, QStringLiteral("SAL"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("SAL"));
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), QStringLiteral("SAL"));
    // Chosen from the list, an entry is taken whole.
    combo->setCurrentIndex(1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("XYZ"));
}

TEST_F(TextBoxesTest, CharactersOutsideTheCodePageAreRefusedWithAMessage)
{
    forms::acceptCodePageOnly(line);
    forms::acceptCodePageOnly(combo);
    forms::acceptCodePageOnly(memo);
    struct Case
    {
        QString typed;
        QString kept; // what the box holds after typing "ab" and the text
    };
    const std::vector<Case> cases{
        {QStringLiteral("€ é ÿ"), QStringLiteral("ab€ é ÿ")}, // all in Windows-1252
        {QStringLiteral("Ł"), QStringLiteral("ab")},
        {QStringLiteral("Ж"), QStringLiteral("ab")},
        {QStringLiteral("🙂"), QStringLiteral("ab")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const bool refused = c.kept == QLatin1String("ab");
        for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(combo), static_cast<QWidget*>(memo)}) {
            line->setText(QStringLiteral("ab"));
            combo->setEditText(QStringLiteral("ab"));
            memo->setText(QStringLiteral("ab"));
            box->setFocus();
            memo->moveCursor(QTextCursor::End);
            if (refused)
                boxes.answerMsgBox(dialogs::vbOK, QStringLiteral("\"%1\" cannot be stored. Only the characters of the "
                                                                 "Western European (Windows-1252) character set can be "
                                                                 "typed here.")
                                                      .arg(c.typed));
            type(box, c.typed);
            QCoreApplication::processEvents();
            const QString text = box == line ? line->text() : box == combo ? combo->currentText() : memo->text();
            EXPECT_EQ(text, c.kept) << box->metaObject()->className();
        }
    }
    // Pasting is refused the same way.
    QApplication::clipboard()->setText(QStringLiteral("xŁ"));
    memo->setText(QStringLiteral("ab"));
    memo->setFocus();
    boxes.answerMsgBox(dialogs::vbOK);
    memo->paste();
    QCoreApplication::processEvents();
    EXPECT_EQ(memo->text(), QStringLiteral("ab"));
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(TextBoxesTest, PasswordsShowAsStars)
{
    forms::makePasswordBox(line);
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    EXPECT_EQ(line->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, line), int(u'*'));
}

TEST(ElidedLabel, ShowsWhatFitsAndKeepsTheWholeText)
{
    forms::ElidedLabel label;
    label.resize(80, 20);
    const QString name = QStringLiteral("North Site With A Rather Long Name Indeed");
    label.setText(name);
    EXPECT_EQ(label.text(), name);
    EXPECT_TRUE(label.shownText().endsWith(QChar(0x2026)));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.shownText()), 80);
    label.setText(QStringLiteral("Short"));
    EXPECT_EQ(label.shownText(), QStringLiteral("Short"));
}

} // namespace
