/*
 * Checks the forms helpers that change how line edits, editable combo boxes and MemoBox behave:
 * selecting on focus, keeping the caret, keeping typed text, refusing characters outside
 * Windows-1252, flattening line breaks in one-line boxes, storing memo breaks as CR LF, and
 * password echo. The fixture builds one shown, active window holding the boxes, so that real focus
 * and mouse events reach them. Each test applies its helper to the boxes, then types, pastes or
 * clicks. ScriptedDialogs answers the message boxes the tests expect. The last test checks
 * ElidedLabel alone, outside any window.
 */
#include "platform/forms/ElidedLabel.h"
#include "platform/forms/MemoBox.h"
#include "platform/forms/TextBoxes.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window of boxes as the program's windows have them, shown so that focus and clicks behave as on screen.
class TextBoxesTest : public ::testing::Test
{
protected:
    TextBoxesTest()
    {
        // This rule also covers line edits made after the call, as the grid editor test below
        // shows.
        forms::keepLineBoxesOnOneLine();
        window.resize(400, 200);
        line->setGeometry(10, 10, 200, 24);
        combo->setGeometry(10, 50, 200, 24);
        // Made editable so that the combo has a line edit to type, select and paste into.
        combo->setEditable(true);
        memo->setGeometry(10, 90, 200, 60);
        other->setGeometry(220, 10, 100, 24);
        // Shown and activated because focus events and clicks need a visible, active window; SetUp
        // waits for the activation.
        window.show();
        window.activateWindow();
    }

    // Focus events come only to the active window.
    void SetUp() override { ASSERT_TRUE(QTest::qWaitForWindowActive(&window)); }

    static void clickInto(QWidget* box)
    {
        // A click near the right end puts the caret after the text, so a selection that survives
        // it comes from the focus rule, not from where the click landed. Events are processed so
        // that the focus change arrives before any typing.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
        QCoreApplication::processEvents();
    }

    // Types any characters, also those no key of the test keyboard has.
    static void type(QWidget* box, const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A character outside the Basic Multilingual Plane takes two UTF-16 units. Both go in
            // one key event, so the box sees one character, not two halves.
            const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
            i += length - 1;
        }
    }

    // Declared before the boxes because their initializers give it as parent; it owns and deletes
    // them.
    QWidget window;
    QLineEdit* other = new QLineEdit(&window);
    QLineEdit* line = new QLineEdit(&window);
    QComboBox* combo = new QComboBox(&window);
    forms::MemoBox* memo = new forms::MemoBox(&window);
    // Holds the answers to the message boxes the code under test is expected to show.
    ScriptedDialogs boxes;
};

TEST_F(TextBoxesTest, EnteringABoxSelectsItsTextWhicheverWayTheFocusComes)
{
    forms::selectAllOnFocus(line);
    forms::selectAllOnFocus(combo);
    // Eight blanks: if entering the box left them unselected, typing would keep them, and the text
    // would not equal what was typed.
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
             // The tab order is set from other to the box under test, so one Tab press moves the
             // focus there.
             other->setFocus();
             QWidget::setTabOrder(other, box);
             QTest::keyClick(other, Qt::Key_Tab);
         }},
    };
    for (const Case& way : ways) {
        SCOPED_TRACE(way.way);
        line->setText(padded);
        combo->setEditText(padded);
        // The focus is moved away first, so that each way of entering is a real focus change.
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

// The focus coming back to a box the operator typed in finds the caret where it was: the next key goes on with the
// typing and replaces nothing.
TEST_F(TextBoxesTest, TheFocusComingBackLeavesTheCaretWhereItWas)
{
    forms::selectAllOnFocus(line);
    // The menu bar gives Alt+F a menu to open, which takes the focus away from the box by
    // keyboard.
    auto* menuBar = new QMenuBar(&window);
    menuBar->setGeometry(220, 50, 100, 24);
    menuBar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&New"));
    menuBar->show();
    QWidget elsewhere;
    struct Case
    {
        const char* way;
        std::function<void()> leaveAndComeBack;
    };
    const std::vector<Case> ways{
        {"a menu opened from the keyboard and closed",
         [] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
             ASSERT_NE(QApplication::activePopupWidget(), nullptr);
             // The first Escape closes the popup, and the second leaves the menu bar, handing the
             // focus back.
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
         }},
        {"the window active again",
         [&elsewhere, this] {
             // Activating another top-level window takes the focus away; activating this one again
             // gives it back.
             elsewhere.show();
             elsewhere.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
             window.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
         }},
    };
    for (const Case& way : ways) {
        SCOPED_TRACE(way.way);
        line->clear();
        clickInto(line);
        QTest::keyClicks(line, QStringLiteral("Retail"));
        // The caret goes after "Ret", so an x typed there gives "Retxail"; if the text were
        // selected instead, the x would replace it.
        line->setCursorPosition(3);
        way.leaveAndComeBack();
        ASSERT_TRUE(line->hasFocus());
        QTest::keyClicks(line, QStringLiteral("x"));
        EXPECT_EQ(line->text(), QStringLiteral("Retxail"));
    }
}

TEST_F(TextBoxesTest, AnEditableComboBoxKeepsWhatWasTyped)
{
    forms::keepTypedText(combo);
    combo->addItems({QStringLiteral("SALES"), QStringLiteral("XYZ")});
    combo->setEditText(QString());
    combo->setFocus();
    // "SAL" is a prefix of "SALES", so this is the case where completing from the list could
    // change what was typed.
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
        // The character counts as refused exactly when the box is expected to keep only "ab".
        const bool refused = c.kept == QLatin1String("ab");
        for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(combo), static_cast<QWidget*>(memo)}) {
            // All three boxes are reset each time, though only the focused box is typed into.
            line->setText(QStringLiteral("ab"));
            combo->setEditText(QStringLiteral("ab"));
            memo->setText(QStringLiteral("ab"));
            box->setFocus();
            // The memo's caret is put at the end, so that typing appends after "ab".
            memo->moveCursor(QTextCursor::End);
            // Queued before typing, because the message box opens while the key is being handled.
            if (refused)
                boxes.answerMsgBox(dialogs::vbOK, QStringLiteral("\"%1\" cannot be stored. Only the characters of the "
                                                                 "Western European (Windows-1252) character set can be "
                                                                 "typed here.")
                                                      .arg(c.typed));
            type(box, c.typed);
            QCoreApplication::processEvents();
            // Each kind of box reads its text its own way.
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
    // No queued answer is left, so the paste did show the message.
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(TextBoxesTest, AOneLineBoxHoldsNoLineBreakHoweverItComes)
{
    // One box with no rule of its own, one that takes only the code page.
    forms::acceptCodePageOnly(combo);
    // These helpers pick the right accessor, so each case runs on both the plain line edit and the
    // code-page combo.
    const auto textOf = [this](QWidget* box) { return box == line ? line->text() : combo->currentText(); };
    const auto setTo = [this](QWidget* box, const QString& text) {
        box == line ? line->setText(text) : combo->setEditText(text);
    };
    struct Case
    {
        const char* way;
        QString before;
        std::function<void(QWidget*)> put;
        QString after;
    };
    // Makes a case action that puts the text on the clipboard and pastes it with Ctrl+V.
    const auto paste = [](const QString& text) {
        return [text](QWidget* box) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        };
    };
    // Traced examples: "ANCE\r\n" after "FIN" loses its trailing break. In "\n1\n2\r\rB\r" after
    // "A", each run of breaks between text becomes one blank, and the final break is dropped. A
    // set text also loses the breaks at its start and end.
    const std::vector<Case> cases{
        {"Return", QStringLiteral("FINANCE"), [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); },
         QStringLiteral("FINANCE")},
        {"Shift+Return", QStringLiteral("FINANCE"),
         [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier); }, QStringLiteral("FINANCE")},
        {"a pasted line", QStringLiteral("FIN"), paste(QStringLiteral("ANCE\r\n")), QStringLiteral("FINANCE")},
        {"pasted lines", QStringLiteral("A"), paste(QStringLiteral("\n1\n2\r\rB\r")), QStringLiteral("A 1 2 B")},
        {"a text set", QString(), [setTo](QWidget* box) { setTo(box, QStringLiteral("\nline one\r\nline two\r")); },
         QStringLiteral("line one line two")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(combo)}) {
            setTo(box, c.before);
            box->setFocus();
            c.put(box);
            EXPECT_EQ(textOf(box), c.after) << box->metaObject()->className();
        }
    }
    // A box made later, as a grid makes one to edit a cell in, keeps the rule too.
    QStandardItemModel cells(1, 1);
    auto* grid = new QTableView(&window);
    grid->setModel(&cells);
    grid->setGeometry(220, 50, 170, 100);
    grid->show();
    // Opening the cell editor creates a new line edit, found below as a child of the grid.
    grid->edit(cells.index(0, 0));
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QApplication::clipboard()->setText(QStringLiteral("north\r\nwing\n"));
    editor->paste();
    // Return commits the edit to the model.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid takes the edit in a posted call
    EXPECT_EQ(cells.index(0, 0).data().toString(), QStringLiteral("north wing"));

    // Typing goes on after what was pasted.
    line->setText(QStringLiteral("A"));
    line->setFocus();
    paste(QStringLiteral("\nB\n"))(line);
    // The pasted "\nB\n" leaves "A B" with the caret after B, so the typed C follows it.
    QTest::keyClicks(line, QStringLiteral("C"));
    EXPECT_EQ(line->text(), QStringLiteral("A BC"));
}

TEST_F(TextBoxesTest, AMemoBoxKeepsItsLineBreaksAsCrLf)
{
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("line one"));
    // Return and Shift+Return both store a CR LF, as the expected text shows.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("line two"));
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(memo, QStringLiteral("three"));
    EXPECT_EQ(memo->text(), QStringLiteral("line one\r\nline two\r\nthree"));
    // The pasted text starts with a break and mixes CR LF, LF and CR; each one becomes CR LF.
    QApplication::clipboard()->setText(QStringLiteral("\r\nfour\nfive\rsix"));
    memo->paste();
    EXPECT_EQ(memo->text(), QStringLiteral("line one\r\nline two\r\nthree\r\nfour\r\nfive\r\nsix"));

    // A stored text shows its lines whichever kind of break it holds.
    for (const QString& lineBreak : {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) {
        memo->setText(QStringLiteral("a") + lineBreak + QStringLiteral("b"));
        EXPECT_EQ(memo->blockCount(), 2);
        EXPECT_EQ(memo->text(), QStringLiteral("a\r\nb"));
        // asStored gives the same CR LF form for a text that was never put into the box.
        EXPECT_EQ(memo->asStored(QStringLiteral("a") + lineBreak + QStringLiteral("b")), memo->text());
    }

    // A break counts the two characters it is stored in, and is kept whole or not at all.
    memo->setMaxLength(10);
    // Ten characters: eight digits plus the two of CR LF fit exactly, so only "abc" is cut.
    memo->setText(QStringLiteral("12345678\r\nabc"));
    EXPECT_EQ(memo->text(), QStringLiteral("12345678\r\n"));
    memo->setText(QStringLiteral("123456789"));
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    // Nine characters leave one free, too few for a break's two, so Return adds nothing.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->text(), QStringLiteral("123456789"));
}

TEST_F(TextBoxesTest, PasswordsShowAsStars)
{
    forms::makePasswordBox(line);
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    // The style hint for this box must give an asterisk as the echo character.
    EXPECT_EQ(line->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, line), int(u'*'));
}

TEST(ElidedLabel, ShowsWhatFitsAndKeepsTheWholeText)
{
    forms::ElidedLabel label;
    // Eighty pixels is far too narrow for the name, so the shown text is cut and ends in an
    // ellipsis (U+2026).
    label.resize(80, 20);
    const QString name = QStringLiteral("North Site With A Rather Long Name Indeed");
    label.setText(name);
    EXPECT_EQ(label.text(), name);
    EXPECT_TRUE(label.shownText().endsWith(QChar(0x2026)));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.shownText()), 80);
    // A text that fits is shown as it is.
    label.setText(QStringLiteral("Short"));
    EXPECT_EQ(label.shownText(), QStringLiteral("Short"));
}

} // namespace
