#include "keysystem/FrmManufacturer.h"
#include "keysystem/PinSizes.h"

#include "common/GuardedWrite.h"
#include "common/ProgramState.h"
#include "platform/forms/FormRegistry.h"
#include "support/Clicks.h"
#include "support/ComingBack.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/WaysOut.h"
#include "support/WindowTest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Another window of the program whose activation gives one of its boxes the focus by code, as the main window's
// gives its Key ID: the box that had the focus hears it lost for another reason than the activation.
class WindowFocusingABoxWhenActivated : public QWidget
{
public:
    WindowFocusingABoxWhenActivated() : box(new QLineEdit(this)) {}

    QLineEdit* box;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate)
            box->setFocus();
        return QWidget::event(event);
    }
};

PinLengths numberedLengths(const QString& prefix)
{
    PinLengths lengths;
    for (int k = 0; k < 10; ++k) {
        lengths.bottom[k] = prefix + QString::number(k);
        lengths.top[k] = prefix.toUpper() + QString::number(k);
    }
    return lengths;
}

// Every length typed over those shown.
db::TypedFields typedOver(const PinLengths& shown, const PinLengths& typed)
{
    db::TypedFields fields;
    for (int k = 0; k < 10; ++k) {
        fields.push_back({bottomLengthField(k), shown.bottom[k], typed.bottom[k]});
        fields.push_back({topLengthField(k), shown.top[k], typed.top[k]});
    }
    return fields;
}

class PinSizesTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ps().permCreateSystem = true;
    }

    const db::Database& keyDb() { return *ps().keyDb; }

    int rowsNamed(const QString& name)
    {
        return keyDb().scalar(QStringLiteral("SELECT COUNT(*) FROM Manufacturer WHERE Name = ?"), {name})->toInt();
    }

    void storeBrand(const QString& name, const PinLengths& lengths)
    {
        bool added = false;
        ASSERT_TRUE(addLockBrandIfNew(keyDb(), name, &added));
        writeLengths(name, lengths);
    }

    // The brand's lengths as another window or installation writes them, whatever they were.
    void writeLengths(const QString& name, const PinLengths& lengths)
    {
        const PinLengths stored = LookUpPinSizes(keyDb(), name);
        ASSERT_TRUE(savePinLengths(keyDb(), name, typedOver(stored, lengths)));
    }

    FrmManufacturer& openWindow()
    {
        FrmManufacturer& window = frmManufacturer();
        window.showForm();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return window;
    }

    static QStringList shownBottoms(const FrmManufacturer& w)
    {
        QStringList texts;
        for (const QLineEdit* box : w.txtBottom) {
            texts << box->text();
        }
        return texts;
    }
};

TEST_F(PinSizesTest, LookUpMatchesTheWholeNameLetterCaseAside)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    struct Case
    {
        QString brand;
        bool found;
    };
    for (const Case& c : {Case{"Acme", true}, Case{"ACME", true}, Case{"acme", true}, Case{"Ac", false},
                          Case{"Acme Deluxe", false}, Case{"Acme ", false}, Case{"", false}}) {
        SCOPED_TRACE(c.brand.toStdString());
        const PinLengths lengths = LookUpPinSizes(keyDb(), c.brand);
        EXPECT_EQ(lengths.bottom[3], c.found ? "a3" : "");
        EXPECT_EQ(lengths.top[0], c.found ? "A0" : "");
    }
}

TEST_F(PinSizesTest, ABrandIsAddedOnceWithBlankLengthsAndNeverWithoutAName)
{
    bool added = false;
    ASSERT_TRUE(addLockBrandIfNew(keyDb(), QStringLiteral("Acme"), &added));
    EXPECT_TRUE(added);
    const PinLengths blanks = LookUpPinSizes(keyDb(), QStringLiteral("Acme"));
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(blanks.bottom[k], " ");
        EXPECT_EQ(blanks.top[k], " ");
    }
    for (const QString& again : {QStringLiteral("ACME"), QString(), QStringLiteral("  ")}) {
        ASSERT_TRUE(addLockBrandIfNew(keyDb(), again, &added));
        EXPECT_FALSE(added) << again.toStdString();
    }
    EXPECT_EQ(lockBrandNames(keyDb()), QStringList{"Acme"});
}

TEST_F(PinSizesTest, SaveWritesTheFirstFourCharactersAndDeleteRemovesEveryRowOfTheBrand)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    // A second row of the same brand in other letter case, as an older file may hold.
    ASSERT_TRUE(fixture::write(keyDb(), QStringLiteral("INSERT INTO Manufacturer (Name) VALUES ('ACME'), ('Other')")));
    PinLengths lengths = numberedLengths(QStringLiteral(".14"));
    ASSERT_TRUE(savePinLengths(keyDb(), QStringLiteral("acme"), typedOver(numberedLengths("a"), lengths)));
    EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Acme")).bottom[5], ".145");
    EXPECT_EQ(keyDb().scalar(QStringLiteral("SELECT COUNT(*) FROM Manufacturer WHERE Bottom5 = '.145'"))->toInt(), 2);
    EXPECT_EQ(rowsNamed(QStringLiteral("Acme")), 1) << "the stored name stays as it was";

    ASSERT_TRUE(deleteLockBrand(keyDb(), QStringLiteral("aCmE")));
    EXPECT_EQ(lockBrandNames(keyDb()), QStringList{"Other"});
}

TEST_F(PinSizesTest, WindowShowsTheCurrentBrandAndSavesTheTypedLengths)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    storeBrand(QStringLiteral("Best"), numberedLengths(QStringLiteral("b")));
    ps().currentLockBrand = QStringLiteral("acme");
    FrmManufacturer& w = openWindow();
    EXPECT_EQ(w.windowTitle(), "Corvanta II - Pin Sizes");
    EXPECT_EQ(w.cmbLockBrand->count(), 2);
    EXPECT_EQ(w.cmbLockBrand->currentText(), "acme");
    EXPECT_EQ(w.txtBottom[2]->text(), "a2");
    EXPECT_TRUE(w.txtTop[0]->isHidden());

    w.txtBottom[4]->setFocus();
    w.txtBottom[4]->selectAll();
    QTest::keyClicks(w.txtBottom[4], QStringLiteral(".14."));
    EXPECT_EQ(w.txtBottom[4]->text(), ".14");
    EXPECT_EQ(QApplication::focusWidget(), w.txtBottom[5]);
    w.cmdRecord->click();
    EXPECT_TRUE(w.isHidden());
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Acme")).bottom[4], ".14");
    EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Acme")).top[0], "A0") << "the hidden box keeps Top0";
    EXPECT_EQ(rowsNamed(QStringLiteral("acme")), 0);

    // Picking another brand from the list shows its lengths without making it current.
    w.showForm();
    chooseComboLine(w.cmbLockBrand, 1);
    EXPECT_EQ(w.txtBottom[0]->text(), "b0");
    EXPECT_EQ(ps().currentLockBrand, "acme");
}

TEST_F(PinSizesTest, ANewBrandKeepsTheLengthsShownAndAnEmptyOneAddsNothing)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    ps().currentLockBrand = QStringLiteral("Acme");
    FrmManufacturer& w = openWindow();
    // A mistyped brand refused at the question is not stored, and the brand before it comes back.
    dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("\"Acne\" is a new lock brand. Add it?"));
    w.cmbLockBrand->setFocus();
    w.cmbLockBrand->setEditText(QStringLiteral("Acne"));
    w.cmdHelp->setFocus();
    EXPECT_EQ(ps().currentLockBrand, QStringLiteral("Acme"));
    EXPECT_EQ(w.cmbLockBrand->currentText(), QStringLiteral("Acme"));
    EXPECT_EQ(shownBottoms(w).first(), QStringLiteral("a0"));

    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("\"Zed\" is a new lock brand. Add it?"));
    for (const QString& brand : {QString(), QStringLiteral("Zed")}) {
        w.cmbLockBrand->setFocus();
        w.cmbLockBrand->setEditText(brand);
        w.cmdHelp->setFocus();
        EXPECT_EQ(ps().currentLockBrand, brand);
    }
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(lockBrandNames(keyDb()), (QStringList{"Acme", "Zed"}));
    // No brand shows no lengths; a new brand after it shows the blanks it was added with as no lengths either.
    EXPECT_EQ(shownBottoms(w), QStringList(10, QString()));
    EXPECT_EQ(w.txtTop[0]->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), w.txtBottom[0]);

    w.txtBottom[0]->setText(QStringLiteral(".110"));
    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Save the changes typed in Pin Sizes?"));
    w.close();
    EXPECT_TRUE(w.isUnloaded()) << "the close box saves and unloads";
    const PinLengths zed = LookUpPinSizes(keyDb(), QStringLiteral("Zed"));
    EXPECT_EQ(zed.bottom[0], ".110");
    EXPECT_EQ(zed.bottom[1], " ");
    EXPECT_EQ(zed.top[0], " ");
}

// A new brand's lengths are single blanks, which its boxes show as no length: a click in the box that has the focus
// and a length typed store the length typed. A length longer than a box takes is refused with a word, never cut, and
// one another program stored longer shows whole.
TEST_F(PinSizesTest, ANewBrandsBoxTakesTheLengthTypedAndALongerOneIsRefusedWithAWord)
{
    const struct
    {
        QString typed;
        QString stored;
        QString refusal;
    } cases[] = {
        {QStringLiteral(".180"), QStringLiteral(".180"), QString()},
        {QStringLiteral(".1805"), QStringLiteral(".180"),
         QStringLiteral("\".1805\" cannot be stored. A pin length holds at most 4 characters.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        forms::FormRegistry::instance().reset();
        ASSERT_TRUE(fixture::write(keyDb(), QStringLiteral("DELETE FROM Manufacturer")));
        bool added = false;
        ASSERT_TRUE(addLockBrandIfNew(keyDb(), QStringLiteral("Zed"), &added));
        ASSERT_TRUE(fixture::write(keyDb(), QStringLiteral("UPDATE Manufacturer SET Top9 = '.18055'")));
        ps().currentLockBrand = QStringLiteral("Zed");
        FrmManufacturer& w = openWindow();
        EXPECT_EQ(w.txtTop[9]->text(), QStringLiteral(".18055"));
        w.txtBottom[0]->setFocus();
        QTest::mouseClick(w.txtBottom[0], Qt::LeftButton, {}, w.txtBottom[0]->rect().center());
        if (!c.refusal.isEmpty())
            dialogs.answerMsgBox(dialogs::vbOK, c.refusal);
        QTest::keyClicks(w.txtBottom[0], c.typed);
        QTRY_COMPARE(dialogs.pending(), 0);
        EXPECT_EQ(w.txtBottom[0]->text(), c.stored);
        w.cmdRecord->click();
        EXPECT_TRUE(w.isHidden());
        const PinLengths zed = LookUpPinSizes(keyDb(), QStringLiteral("Zed"));
        EXPECT_EQ(zed.bottom[0], c.stored);
        EXPECT_EQ(zed.bottom[1], QStringLiteral(" "));
        EXPECT_EQ(zed.top[9], QStringLiteral(".18055"));
    }
}

// The close box and Esc ask about lengths typed and not saved: Cancel stays with them, Yes saves them and
// closes, No closes without them.
TEST_F(PinSizesTest, EveryWayOutAsksAboutTypedLengths)
{
    for (const WayOut way : {WayOut::CloseBox, WayOut::Esc}) {
        for (const LeavingAnswer& leaving : leavingAnswers()) {
            const int answer = leaving.answer;
            SCOPED_TRACE(testing::Message() << wayOutName(way) << " " << answer);
            forms::FormRegistry::instance().reset();
            storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
            ps().currentLockBrand = QStringLiteral("Acme");
            FrmManufacturer& w = openWindow();
            const QPointer<FrmManufacturer> window(&w);
            typeInto(w.txtBottom[3], QStringLiteral(".145"));
            dialogs.answerMsgBox(answer, QStringLiteral("Save the changes typed in Pin Sizes?"));
            leaveBy(way, w, w.txtBottom[3], nullptr);
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Acme")).bottom[3],
                      answer == dialogs::vbYes ? ".145" : "a3");
            EXPECT_EQ(!window || window->isUnloaded(), answer != dialogs::vbCancel);
            if (answer == dialogs::vbCancel) {
                EXPECT_EQ(window->txtBottom[3]->text(), ".145");
            }
        }
    }
}

// Lengths typed and not saved stay when the operator comes back from another window; untouched, the window shows
// what is stored by then.
TEST_F(PinSizesTest, ComingBackKeepsTypedLengths)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    ps().currentLockBrand = QStringLiteral("Acme");
    FrmManufacturer& w = openWindow();
    forms::ShowingNothingStored<forms::Form> other(QStringLiteral("frmOther"));
    typeInto(w.txtBottom[3], QStringLiteral(".145"));
    other.showForm();
    w.showForm();
    EXPECT_EQ(w.txtBottom[3]->text(), ".145");

    w.txtBottom[3]->setText(QStringLiteral("a3"));
    writeLengths(QStringLiteral("Acme"), numberedLengths(QStringLiteral("z")));
    other.showForm();
    w.showForm();
    EXPECT_EQ(w.txtBottom[3]->text(), "z3");
}

// A brand stored meanwhile (here or by another installation) is listed when the operator comes back, also over a
// brand being typed, which stays as typed with its caret.
TEST_F(PinSizesTest, ComingBackListsTheBrandsStoredNowOverABrandTyped)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    ps().currentLockBrand = QStringLiteral("Acme");
    FrmManufacturer& w = openWindow();
    forms::ShowingNothingStored<forms::Form> other(QStringLiteral("frmOther"));
    w.cmbLockBrand->setFocus();
    w.cmbLockBrand->lineEdit()->selectAll();
    QTest::keyClicks(w.cmbLockBrand, QStringLiteral("Zet"));
    w.cmbLockBrand->lineEdit()->setCursorPosition(1);
    other.showForm();
    storeBrand(QStringLiteral("Bolt"), numberedLengths(QStringLiteral("b")));
    w.showForm();

    QStringList listed;
    for (int i = 0; i < w.cmbLockBrand->count(); ++i)
        listed.append(w.cmbLockBrand->itemText(i));
    EXPECT_TRUE(listed.contains(QStringLiteral("Bolt"))) << listed.join(u',').toStdString();
    EXPECT_EQ(w.cmbLockBrand->currentText(), "Zet");
    EXPECT_EQ(w.cmbLockBrand->lineEdit()->cursorPosition(), 1);
    EXPECT_TRUE(w.hasUnstoredTyping());
}

// Lengths typed for the brand shown are its own, whatever another window does to the current brand meanwhile;
// with no brand to save them for, nothing is said to be saved.
TEST_F(PinSizesTest, TypedLengthsAreSavedForTheBrandShownOrRefusedWithTheReason)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    storeBrand(QStringLiteral("Best"), numberedLengths(QStringLiteral("b")));
    for (const bool byExit : {false, true}) {
        SCOPED_TRACE(byExit ? "the program's end" : "the close box");
        forms::FormRegistry::instance().reset();
        forms::FormRegistry::instance().setEndHook([] {});
        ps().currentLockBrand = QStringLiteral("Acme");
        FrmManufacturer& w = openWindow();
        const QString typed = byExit ? QStringLiteral(".146") : QStringLiteral(".145");
        typeInto(w.txtBottom[3], typed);
        // The main window, activated, sets the open system's brand.
        ps().currentLockBrand = QStringLiteral("Best");
        forms::ShowingNothingStored<forms::Form> other(QStringLiteral("frmOther"));
        other.showForm();
        dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Save the changes typed in Pin Sizes?"));
        if (byExit)
            EXPECT_TRUE(forms::FormRegistry::instance().mayEndProgram(forms::Leaving::Ask));
        else
            w.close();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Acme")).bottom[3], typed);
        EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Best")).bottom[3], "b3");
    }

    forms::FormRegistry::instance().reset();
    ps().currentLockBrand.clear();
    FrmManufacturer& w = openWindow();
    typeInto(w.txtBottom[3], QStringLiteral(".145"));
    const QString reason = QStringLiteral("Type or pick the lock brand whose pin sizes these are, then save them.");
    dialogs.answerMsgBox(dialogs::vbOK, reason);
    QTest::mouseClick(w.cmdRecord, Qt::LeftButton);
    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Save the changes typed in Pin Sizes?"))
        .answerMsgBox(dialogs::vbOK, reason);
    w.close();
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtBottom[3]->text(), ".145");
    EXPECT_TRUE(w.hasUnstoredTyping());
}

// A length typed over one another installation changed meanwhile is not written over that change unseen: the save
// is refused with the brand as stored now shown around the typing, and the next save stores the typing.
TEST_F(PinSizesTest, ALengthTypedOverOneChangedElsewhereIsRefusedOnce)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    ps().currentLockBrand = QStringLiteral("Acme");
    FrmManufacturer& w = openWindow();
    typeInto(w.txtBottom[3], QStringLiteral(".145"));
    ASSERT_TRUE(fixture::write(keyDb(), QStringLiteral("UPDATE Manufacturer SET Bottom3 = '.3', Bottom4 = '.4'")));
    dialogs.answerMsgBox(dialogs::vbOK, changedKeepingTypingText(RowKind::LockBrand));
    QTest::mouseClick(w.cmdRecord, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Acme")).bottom[3], ".3");
    EXPECT_EQ(w.txtBottom[3]->text(), ".145");
    EXPECT_EQ(w.txtBottom[4]->text(), ".4");
    QTest::mouseClick(w.cmdRecord, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Acme")).bottom[3], ".145");
    EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Acme")).bottom[4], ".4");
}

// Another brand picked from the list replaces the lengths shown: those typed are asked about first, and Cancel
// keeps them with their brand.
TEST_F(PinSizesTest, PickingAnotherBrandAsksAboutTheLengthsTyped)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    storeBrand(QStringLiteral("Best"), numberedLengths(QStringLiteral("b")));
    for (const LeavingAnswer& leaving : leavingAnswers()) {
        SCOPED_TRACE(leaving.answer);
        forms::FormRegistry::instance().reset();
        writeLengths(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
        ps().currentLockBrand = QStringLiteral("Acme");
        FrmManufacturer& w = openWindow();
        typeInto(w.txtBottom[3], QStringLiteral(".145"));
        dialogs.answerMsgBox(leaving.answer, QStringLiteral("Save the changes typed in Pin Sizes?"));
        w.cmbLockBrand->setCurrentIndex(1);
        emit w.cmbLockBrand->activated(1);
        EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Acme")).bottom[3], leaving.stores ? ".145" : "a3");
        EXPECT_EQ(w.cmbLockBrand->currentText(), leaving.leaves ? "Best" : "Acme");
        EXPECT_EQ(w.txtBottom[3]->text(), leaving.leaves ? "b3" : ".145");
        EXPECT_EQ(w.hasUnstoredTyping(), !leaving.leaves);
    }
}

TEST_F(PinSizesTest, EnterAndAClosingPointMoveAlongTheChain)
{
    FrmManufacturer& w = openWindow();
    struct Case
    {
        QLineEdit* from;
        bool byEnter;
        QWidget* to;
    };
    for (const Case& c : {Case{w.txtBottom[0], true, w.txtBottom[1]}, Case{w.txtBottom[9], true, w.txtTop[1]},
                          Case{w.txtTop[3], false, w.txtTop[4]}, Case{w.txtTop[9], true, w.cmdRecord},
                          Case{w.txtTop[9], false, w.txtBottom[0]}}) {
        c.from->setFocus();
        c.from->clear();
        if (c.byEnter) {
            QTest::keyClick(c.from, Qt::Key_Return);
        } else {
            QTest::keyClicks(c.from, QStringLiteral(".12."));
        }
        EXPECT_EQ(QApplication::focusWidget(), c.to) << c.from->objectName().toStdString();
    }
    w.txtBottom[1]->setFocus();
    w.txtBottom[1]->clear();
    QTest::keyClicks(w.txtBottom[1], QStringLiteral("1."));
    EXPECT_EQ(w.txtBottom[1]->text(), "1.");
    EXPECT_EQ(QApplication::focusWidget(), w.txtBottom[1]);
}

TEST_F(PinSizesTest, WithoutThePermissionSaveAndDeleteChangeNothing)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    ps().currentLockBrand = QStringLiteral("Acme");
    ps().permCreateSystem = false;
    FrmManufacturer& w = openWindow();
    w.txtBottom[0]->setText(QStringLiteral(".999"));
    w.cmdRecord->click();
    EXPECT_TRUE(w.isVisible()) << "a refused save leaves the window open";
    w.Command1->click();
    EXPECT_FALSE(w.isUnloaded());
    w.close();
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Acme")).bottom[0], "a0");
}

// Esc and Close leave the window as its close box does: the lengths typed are asked about, and Yes saves them.
TEST_F(PinSizesTest, EscAndCloseLeaveAsTheCloseBoxDoes)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    ps().currentLockBrand = QStringLiteral("Acme");
    for (const bool byEsc : {true, false}) {
        SCOPED_TRACE(byEsc ? "Esc" : "Close");
        const QString typed = byEsc ? QStringLiteral(".111") : QStringLiteral(".222");
        FrmManufacturer& w = openWindow();
        typeInto(w.txtBottom[3], typed);
        dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Save the changes typed in Pin Sizes?"));
        if (byEsc)
            QTest::keyClick(w.txtBottom[3], Qt::Key_Escape);
        else
            QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        EXPECT_TRUE(w.isUnloaded());
        EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Acme")).bottom[3], typed);
        QCoreApplication::processEvents();
    }
}

// Tab from the last length reaches Delete, where one more key would lose the brand: Delete asks first, naming the
// brand and the key systems that would show their pins without sizes, and No (the button Enter presses) keeps it.
TEST_F(PinSizesTest, DeleteAsksFirstAndRemovesTheBrandOnlyOnYes)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    storeBrand(QStringLiteral("Zeta"), numberedLengths(QStringLiteral("z")));
    ps().currentLockBrand = QStringLiteral("Acme");
    const struct
    {
        QStringList systemBrands;
        QString uses;
    } cases[] = {
        {{}, "No key system uses it."},
        {{"ACME", "Zeta"}, "1 key system uses it; its pins will show no sizes."},
        {{"Acme", "acme", "Acme ", "Zeta"}, "2 key systems use it; their pins will show no sizes."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uses.toStdString());
        fixture::write(keyDb(), "DELETE FROM KeySystem");
        for (int i = 0; i < c.systemBrands.size(); ++i)
            fixture::write(keyDb(), "INSERT INTO KeySystem (SystemID, SystemName, LockBrand) VALUES (?, 'S', ?)",
                           {i + 1, c.systemBrands[i]});
        FrmManufacturer& w = openWindow();
        typeInto(w.txtTop[9], QStringLiteral(".9"));
        QTest::keyClick(w.txtTop[9], Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.Command1);
        dialogs.answerMsgBox(dialogs::vbNo, "Delete the lock brand \"Acme\" and its pin sizes? " + c.uses);
        QTest::keyClick(w.Command1, Qt::Key_Return);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(dialogs.shown().last().defaultButton, 1) << "Enter answers No";
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtTop[9]->text(), QStringLiteral(".9")) << "the typing stays";
        EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Acme")), numberedLengths(QStringLiteral("a")));
        dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Save the changes typed in Pin Sizes?"));
        w.unload();
        QCoreApplication::processEvents();
    }

    FrmManufacturer& w = openWindow();
    dialogs.answerMsgBox(dialogs::vbYes);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(lockBrandNames(keyDb()), QStringList{QStringLiteral("Zeta")});
}

TEST_F(PinSizesTest, ABrandTypedIsTheBrandNotTheListedNameItBegins)
{
    storeBrand(QStringLiteral("XYZ"), numberedLengths(QStringLiteral(".x")));
    ps().currentLockBrand.clear();
    FrmManufacturer& w = openWindow();
    w.cmbLockBrand->setEditText(QString());
    QTest::keyClicks(w.cmbLockBrand, QStringLiteral("XY"));
    EXPECT_EQ(w.cmbLockBrand->currentText(), QStringLiteral("XY"));
    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("\"XY\" is a new lock brand. Add it?"));
    QTest::keyClick(w.cmbLockBrand, Qt::Key_Tab);
    EXPECT_EQ(ps().currentLockBrand, QStringLiteral("XY"));
    EXPECT_EQ(rowsNamed(QStringLiteral("XY")), 1);
    EXPECT_EQ(rowsNamed(QStringLiteral("XYZ")), 1);
    w.unload();
}

// A new brand is asked about only when the operator leaves its box for another control of Pin Sizes: not when
// another window comes in front, nor when the drop-down list is opened (the first time included). The question is
// shown over Pin Sizes; Cancel keeps the brand typed with the caret where it was, No throws it away, and Yes adds it
// with the focus on the first length.
TEST_F(PinSizesTest, ABrandIsAskedAboutOnlyWhenItsBoxIsLeftWithinTheWindow)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    const QString question = QStringLiteral("\"Zet\" is a new lock brand. Add it?");
    for (const int answer : {dialogs::vbCancel, dialogs::vbNo, dialogs::vbYes}) {
        SCOPED_TRACE(answer);
        forms::FormRegistry::instance().reset();
        ps().currentLockBrand = QStringLiteral("Acme");
        FrmManufacturer& w = openWindow();
        const qsizetype asked = dialogs.shown().size();
        typeInto(w.cmbLockBrand, QStringLiteral("Zet"));
        w.cmbLockBrand->showPopup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.cmbLockBrand->view()->window()));
        w.cmbLockBrand->hidePopup();

        WindowFocusingABoxWhenActivated other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_EQ(QApplication::focusWidget(), other.box);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(dialogs.shown().size(), asked) << "asked when the box was not left";
        EXPECT_EQ(w.cmbLockBrand->currentText(), QStringLiteral("Zet"));

        w.cmbLockBrand->lineEdit()->setCursorPosition(2);
        dialogs.answerMsgBox(answer, question);
        QTest::keyClick(w.cmbLockBrand, Qt::Key_Tab);
        ASSERT_EQ(dialogs.shown().size(), asked + 1);
        EXPECT_EQ(dialogs.shown().last().over, QStringLiteral("frmManufacturer"));
        EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Corvanta II - Pin Sizes"));
        EXPECT_EQ(dialogs.shown().last().buttons, dialogs::vbYesNoCancel);
        EXPECT_EQ(rowsNamed(QStringLiteral("Zet")), answer == dialogs::vbYes ? 1 : 0);
        if (answer == dialogs::vbCancel) {
            EXPECT_EQ(w.cmbLockBrand->currentText(), QStringLiteral("Zet"));
            EXPECT_EQ(QApplication::focusWidget(), w.cmbLockBrand);
            EXPECT_EQ(w.cmbLockBrand->lineEdit()->cursorPosition(), 2);
            EXPECT_FALSE(w.cmbLockBrand->lineEdit()->hasSelectedText());
            EXPECT_EQ(ps().currentLockBrand, QStringLiteral("Acme"));
        } else if (answer == dialogs::vbNo) {
            EXPECT_EQ(w.cmbLockBrand->currentText(), QStringLiteral("Acme"));
            EXPECT_EQ(ps().currentLockBrand, QStringLiteral("Acme"));
        } else {
            EXPECT_EQ(ps().currentLockBrand, QStringLiteral("Zet"));
            EXPECT_EQ(QApplication::focusWidget(), w.txtBottom[0]);
        }
    }
}

// Save by its shortcut leaves the focus in the brand box: a new brand typed there is asked about as leaving the box
// asks, and the lengths typed are saved for it on Yes.
TEST_F(PinSizesTest, SaveWithANewBrandTypedAsksToAddIt)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    for (const int answer : {dialogs::vbCancel, dialogs::vbNo, dialogs::vbYes}) {
        SCOPED_TRACE(answer);
        forms::FormRegistry::instance().reset();
        ps().currentLockBrand = QStringLiteral("Acme");
        FrmManufacturer& w = openWindow();
        typeInto(w.txtBottom[3], QStringLiteral(".145"));
        typeInto(w.cmbLockBrand, QStringLiteral("Zet"));
        dialogs.answerMsgBox(answer, QStringLiteral("\"Zet\" is a new lock brand. Add it?"));
        QTest::keyClick(w.cmbLockBrand, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(dialogs.pending(), 0);
        QTest::qWait(200); // the shortcut's click is animated
        const bool adds = answer == dialogs::vbYes;
        EXPECT_EQ(w.isVisible(), !adds);
        EXPECT_EQ(rowsNamed(QStringLiteral("Zet")), adds ? 1 : 0);
        EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Zet")).bottom[3], adds ? ".145" : "");
        EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Acme")).bottom[3], "a3");
        if (!adds) {
            EXPECT_EQ(w.cmbLockBrand->currentText(), answer == dialogs::vbCancel ? "Zet" : "Acme");
            EXPECT_EQ(w.txtBottom[3]->text(), ".145");
        }
    }
}

} // namespace

namespace {

// Yes to leaving Pin Sizes, and the inactivity log-off (nobody there to ask, it stores as Yes would), agree to store
// what is typed: a new brand typed is added without a second question, with the lengths typed saved for it.
TEST_F(PinSizesTest, StoringOnTheWayOutAddsANewBrandTypedWithItsLengths)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    for (const bool loggedOff : {true, false}) {
        SCOPED_TRACE(loggedOff ? "log-off" : "close box, Yes");
        forms::FormRegistry::instance().reset();
        ps().currentLockBrand = QStringLiteral("Acme");
        const QString brand = loggedOff ? QStringLiteral("Zet") : QStringLiteral("Zed");
        FrmManufacturer& w = openWindow();
        typeInto(w.txtBottom[3], QStringLiteral(".145"));
        typeInto(w.cmbLockBrand, brand);
        const qsizetype asked = dialogs.shown().size();
        if (loggedOff) {
            EXPECT_TRUE(forms::FormRegistry::instance().mayEndProgram(forms::Leaving::StoreUnasked));
        } else {
            dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Save the changes typed in Pin Sizes?"));
            leaveBy(WayOut::CloseBox, w, w.cmbLockBrand, nullptr);
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_EQ(dialogs.shown().size(), asked + 1);
        }
        EXPECT_EQ(rowsNamed(brand), 1);
        EXPECT_EQ(LookUpPinSizes(keyDb(), brand).bottom[3], ".145");
        EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Acme")).bottom[3], "a3");
    }
}

// Lengths typed and the brand list opened by its arrow: nothing is asked until another brand is picked; then the
// question about the lengths comes, and after Cancel (Esc) the next key goes on with the length typed, at its caret,
// not into the brand box. So for the brand the window opened on and for a brand typed, added and listed since.
TEST_F(PinSizesTest, CancelToABrandPickedByTheArrowGoesOnWithTheLengthTyped)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    storeBrand(QStringLiteral("Best"), numberedLengths(QStringLiteral("b")));
    for (const QString& typedBrand : {QString(), QStringLiteral("Zet")}) {
        SCOPED_TRACE(typedBrand.isEmpty() ? "the brand opened on" : "a brand typed and added");
        forms::FormRegistry::instance().reset();
        ps().currentLockBrand = QStringLiteral("Acme");
        FrmManufacturer& w = openWindow();
        if (!typedBrand.isEmpty()) {
            typeInto(w.cmbLockBrand, typedBrand);
            dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("\"Zet\" is a new lock brand. Add it?"));
            QTest::keyClick(w.cmbLockBrand, Qt::Key_Tab);
            // Back from another window, the list holds the brand added.
            comeBackAfter(w, Way::FromAnotherProgram, [] {});
            ASSERT_NE(w.cmbLockBrand->findText(typedBrand), -1);
        }
        const QString shownBrand = w.cmbLockBrand->currentText();
        typeInto(w.txtBottom[3], QStringLiteral(".14"));
        w.txtBottom[3]->setCursorPosition(2);

        QTest::mouseClick(w.cmbLockBrand, Qt::LeftButton, Qt::NoModifier,
                          QPoint(w.cmbLockBrand->width() - 6, w.cmbLockBrand->height() / 2));
        QAbstractItemView* list = w.cmbLockBrand->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        list->setCurrentIndex(list->model()->index(w.cmbLockBrand->findText(QStringLiteral("Best")), 0));
        dialogs.answerMsgBox(dialogs::vbCancel, QStringLiteral("Save the changes typed in Pin Sizes?"));
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(dialogs.pending(), 0);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        EXPECT_EQ(w.txtBottom[3]->text(), QStringLiteral(".154"));
        EXPECT_EQ(w.cmbLockBrand->currentText(), shownBrand);
        EXPECT_EQ(LookUpPinSizes(keyDb(), shownBrand).bottom[3], typedBrand.isEmpty() ? "a3" : " ");
    }
}

// What Pin Sizes shows: the brand, the brands listed and every length.
QStringList shownTexts(const FrmManufacturer& w)
{
    QStringList texts{w.cmbLockBrand->currentText()};
    for (int i = 0; i < w.cmbLockBrand->count(); ++i)
        texts << w.cmbLockBrand->itemText(i);
    for (int k = 0; k < 10; ++k)
        texts << w.txtBottom[k]->text() << w.txtTop[k]->text();
    return texts;
}

// The window opened on the current brand Acme, Best picked from the list and, when given, a length typed for it.
FrmManufacturer& showBest(FrmManufacturer& w, const QString& typed)
{
    chooseComboLine(w.cmbLockBrand, w.cmbLockBrand->findText(QStringLiteral("Best")));
    if (!typed.isEmpty())
        typeInto(w.txtBottom[3], typed);
    return w;
}

// Another program changes the lengths of the brand picked, and of the current brand, and adds a brand: brought back,
// from a window of ours or from another program, Pin Sizes keeps the brand picked and shows its lengths as stored,
// a length typed kept, as the window opened afresh on that brand does.
TEST_F(PinSizesTest, BroughtBackTheBrandShownStaysWithItsLengthsAsStoredAndTheTypingKept)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    storeBrand(QStringLiteral("Best"), numberedLengths(QStringLiteral("b")));
    const QString question = QStringLiteral("Save the changes typed in Pin Sizes?");
    for (const Way way : {Way::FromAnotherWindowOfOurs, Way::FromAnotherProgram}) {
        for (const QString& typed : {QString(), QStringLiteral(".5")}) {
            SCOPED_TRACE(nameOf(way) + (typed.isEmpty() ? ", nothing typed" : ", a length typed"));
            forms::FormRegistry::instance().reset();
            writeLengths(QStringLiteral("Best"), numberedLengths(QStringLiteral("b")));
            ASSERT_TRUE(fixture::write(keyDb(), QStringLiteral("DELETE FROM Manufacturer WHERE Name = 'Cove'")));
            ps().currentLockBrand = QStringLiteral("Acme");
            FrmManufacturer& w = showBest(openWindow(), typed);
            comeBackAfter(w, way, [] {
                const OtherInstallation other(ps().keyDbPath);
                other.exec(QStringLiteral("UPDATE Manufacturer SET Bottom2 = '.22', Bottom3 = '.33', Top4 = '.44' "
                                          "WHERE Name IN ('Acme', 'Best')"));
                other.exec(QStringLiteral("INSERT INTO Manufacturer (Name) VALUES ('Cove')"));
            });
            const QStringList back = shownTexts(w);
            EXPECT_EQ(w.cmbLockBrand->currentText(), QStringLiteral("Best"));
            EXPECT_EQ(w.txtBottom[2]->text(), QStringLiteral(".22"));
            EXPECT_EQ(w.txtBottom[3]->text(), typed.isEmpty() ? QStringLiteral(".33") : typed);
            EXPECT_TRUE(back.contains(QStringLiteral("Cove")));

            if (!typed.isEmpty())
                dialogs.answerMsgBox(dialogs::vbNo, question);
            w.close();
            ASSERT_TRUE(w.isUnloaded());
            EXPECT_EQ(back.join(u',').toStdString(),
                      shownTexts(showBest(openWindow(), typed)).join(u',').toStdString());
            if (!typed.isEmpty())
                dialogs.answerMsgBox(dialogs::vbYes, question);
            frmManufacturer().close();
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Best")).bottom[3], typed.isEmpty() ? ".33" : typed);
            EXPECT_EQ(LookUpPinSizes(keyDb(), QStringLiteral("Acme")).bottom[3], ".33");
        }
    }
}

// The brand picked is deleted by another program: brought back with nothing typed, the window says so and shows the
// current brand; with a length typed it keeps both, and the save says the brand is gone, the typing kept.
TEST_F(PinSizesTest, BroughtBackAfterTheBrandShownWasDeletedTheWindowSaysSo)
{
    storeBrand(QStringLiteral("Acme"), numberedLengths(QStringLiteral("a")));
    for (const QString& typed : {QString(), QStringLiteral(".5")}) {
        SCOPED_TRACE(typed.isEmpty() ? "nothing typed" : "a length typed");
        forms::FormRegistry::instance().reset();
        storeBrand(QStringLiteral("Best"), numberedLengths(QStringLiteral("b")));
        ps().currentLockBrand = QStringLiteral("Acme");
        FrmManufacturer& w = showBest(openWindow(), typed);
        if (typed.isEmpty())
            dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("The lock brand \"Best\" was deleted after it was "
                                                               "shown here, with its pin sizes."));
        comeBackAfter(w, Way::FromAnotherProgram, [] {
            OtherInstallation(ps().keyDbPath).exec(QStringLiteral("DELETE FROM Manufacturer WHERE Name = 'Best'"));
        });
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(w.cmbLockBrand->findText(QStringLiteral("Best")), -1);
        EXPECT_EQ(w.cmbLockBrand->currentText(), typed.isEmpty() ? QStringLiteral("Acme") : QStringLiteral("Best"));
        EXPECT_EQ(w.txtBottom[3]->text(), typed.isEmpty() ? QStringLiteral("a3") : typed);
        EXPECT_EQ(w.hasUnstoredTyping(), !typed.isEmpty());
        if (typed.isEmpty())
            continue;
        dialogs.answerMsgBox(dialogs::vbOK,
                             QStringLiteral("The lock brand \"Best\" is no longer stored (it may have been deleted "
                                            "meanwhile), so the pin sizes have not been saved. Leave the brand box to "
                                            "add the brand again, then save."));
        QTest::mouseClick(w.cmdRecord, Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtBottom[3]->text(), typed);
    }
}

} // namespace
