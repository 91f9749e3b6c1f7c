/*
 * Checks how Printer lays out text, lines and pictures on recorded pages, in a fixed-pitch
 * 10-point font so that positions can be counted in columns. Each test drives one Printer over a
 * RecordingBackend and reads back the runs it recorded: their text, x and y, column and line, font
 * and colour. Statements are lists of PrintItem values. A zone item moves on to the next 14-column
 * zone, and join keeps the line open. PrintItem turns numbers into text itself. The shrink cases
 * measure lines against the recorder's printable width.
 */
#include "platform/printer/Printer.h"
#include "platform/printer/RecordingBackend.h"

#include <QFontInfo>
#include <QRawFont>

#include <gtest/gtest.h>

#include <vector>

using namespace printer;

namespace {

// A printer of its own over a recorder, in the font every text printout uses.
class PrinterLayoutTest : public ::testing::Test
{
protected:
    PrinterLayoutTest()
    {
        auto backend = std::make_unique<RecordingBackend>();
        // The recorder is kept as a raw pointer before ownership moves into the Printer, and it is
        // valid only while the printer still holds that backend.
        recorder = backend.get();
        printer = std::make_unique<Printer>(std::move(backend));
        // Set after the printer exists, so every test starts in Courier New at 10 points rather
        // than in the printer's default font.
        printer->setFontName(QStringLiteral("Courier New"));
        printer->setFontSize(10);
    }

    // Reads pages of the first job only; tests that end a job and start another read jobs().last()
    // themselves.
    const RecordedPage& page(int index = 0) const { return recorder->jobs().at(0).pages.at(index); }
    // Width of one column of the font in force; zones and the fit to the paper are counted in
    // these.
    double column() const { return printer->font().columnWidth(); }

    RecordingBackend* recorder;
    std::unique_ptr<Printer> printer;
};

TEST_F(PrinterLayoutTest, CourierNewIsAFixedPitchFontWhoseCharactersAreOneColumnEach)
{
    // Requires the font system to resolve Courier New to Liberation Mono, since every column count
    // below depends on that font's widths.
    EXPECT_EQ(QFontInfo(printer->font().qtFont()).family(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(QFontInfo(printer->font().qtFont()).fixedPitch());
    EXPECT_DOUBLE_EQ(printer->textWidth(QStringLiteral("abcdefghijklmn")), 14 * column());
    // A point is 20 units here, so 10 points make an em of 200, and 0.6 em gives 120.
    EXPECT_NEAR(column(), 120, 1); // 0.6 em of a 10 point font
}

struct StatementsCase
{
    const char* name;
    std::vector<std::vector<PrintItem>> statements;
    QStringList lines;
};

TEST_F(PrinterLayoutTest, StatementsPlaceTextByZonesJoinsAndLineEnds)
{
    // Fourteen blanks, the width of one print zone, used to build the expected lines.
    const QString zone2(14, QLatin1Char(' '));
    // Traced examples: "abc" ends at column 3, so zone pads 11 blanks to column 14. Fourteen
    // characters already end at column 14, so zone goes on to 28. Twenty characters pass 14, so
    // zone pads 8 to reach 28. Numbers print as " 1 " and " 2 ", so joining them leaves two blanks
    // between.
    const std::vector<StatementsCase> cases{
        {"one empty item with a zone move starts in zone 2", {{zone, "A"}}, {zone2 + "A"}},
        {"two start in zone 3", {{zone, zone, "A"}}, {zone2 + zone2 + "A"}},
        {"a short text moves on to zone 2", {{"abc", zone, "B"}}, {"abc" + QString(11, ' ') + "B"}},
        {"a text ending on a zone start skips that zone",
         {{"12345678901234", zone, "B"}},
         {"12345678901234" + zone2 + "B"}},
        {"a text wider than its zone pushes on",
         {{QString(20, 'x'), zone, "B"}},
         {QString(20, 'x') + QString(8, ' ') + "B"}},
        {"numbers joined", {{1, join, 2}}, {" 1  2 "}},
        {"texts get no blanks", {{"a", join, "b", "c"}}, {"abc"}},
        {"a trailing join keeps the line open", {{"a", join}, {"b"}}, {"ab"}},
        {"a trailing zone keeps the line open", {{"a", zone}, {"b"}}, {"a" + QString(13, ' ') + "b"}},
        {"an empty statement after a line end prints an empty line", {{"x"}, {}, {"y"}}, {"x", "", "y"}},
        {"an empty statement ends an open line", {{"x", join}, {}, {"y"}}, {"x", "y"}},
    };
    for (const StatementsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends its own job with endDoc, so exactly one job is added, and its first page
        // holds all of that case's lines.
        const qsizetype jobsBefore = recorder->jobs().size();
        for (const auto& statement : c.statements)
            ASSERT_TRUE(printer->print(statement));
        ASSERT_TRUE(printer->endDoc());
        ASSERT_EQ(recorder->jobs().size(), jobsBefore + 1);
        EXPECT_EQ(recorder->jobs().last().pages.at(0).textLines(), c.lines);
    }
}

TEST_F(PrinterLayoutTest, ZonesAndLinesFollowTheFontInForce)
{
    const double smallColumn = column();
    // The line is left open across the font change, so the zone is measured in the new, larger
    // columns.
    printer->print({"abc", join});
    printer->setFontSize(20);
    const double bigColumn = column();
    printer->print({zone, "B"});
    EXPECT_NEAR(bigColumn, 2 * smallColumn, 0.1);
    // "abc" took 3 small columns, one and a half big ones, so the next zone starts at big column
    // 14, that is 14 times bigColumn from the margin.
    EXPECT_DOUBLE_EQ(page().texts.at(1).x, 14 * bigColumn);
    EXPECT_EQ(page().texts.at(1).column, 14);
    // The ended line advances by the height of the 20-point font in force when it ended.
    EXPECT_DOUBLE_EQ(printer->currentY(), printer->textHeight());
    EXPECT_DOUBLE_EQ(printer->currentX(), 0);

    printer->setFontSize(10);
    printer->print({"c"});
    EXPECT_EQ(page().texts.at(2).line, 1);
    // Back at 10 points, the next line starts where the big line ended and advances by the smaller
    // height.
    EXPECT_DOUBLE_EQ(printer->currentY(), page().texts.at(2).y + printer->textHeight());
}

TEST_F(PrinterLayoutTest, RunsCarryTheSettingsTheyWerePrintedIn)
{
    printer->setFontBold(true);
    printer->setFontUnderline(true);
    // Windows colour numbers keep red in the low byte and blue in the third, so 0xFF0000 means (0,
    // 0, 255).
    printer->setForeColor(0xFF0000); // Windows colour number: blue
    printer->print({"Key", join});
    printer->setFontBold(false);
    printer->setForeColor(Qt::red);
    printer->print({"ID"});
    const TextRun& first = page().texts.at(0);
    const TextRun& second = page().texts.at(1);
    EXPECT_TRUE(first.font.bold);
    EXPECT_TRUE(first.font.underline);
    EXPECT_EQ(first.color, QColor(0, 0, 255));
    EXPECT_FALSE(second.font.bold);
    EXPECT_EQ(second.color, QColor(255, 0, 0));
    // The second run follows the three columns of "Key" on the same line, because join kept the
    // line open.
    EXPECT_EQ(second.column, 3);
}

struct NumberCase
{
    PrintItem item;
    QString text;
};

TEST(PrintItemTest, NumbersPrintAsVbPrintsThem)
{
    // VB's rules: a blank or minus sign before the number and a blank after it, no zero before the
    // decimal point, and negative zero shown as 0. Single values needing more than seven digits go
    // to E notation, so 12345678 becomes 1.234568E+07.
    const std::vector<NumberCase> cases{
        {5, " 5 "},
        {-3, "-3 "},
        {0, " 0 "},
        {32767, " 32767 "},
        {2.0f, " 2 "},
        {1.5f, " 1.5 "},
        {0.5f, " .5 "},
        {-0.25f, "-.25 "},
        {-0.0f, " 0 "},
        {0.1f, " .1 "},
        {1234567.0f, " 1234567 "},
        {12345678.0f, " 1.234568E+07 "},
        {0.0001f, " .0001 "},
        {0.00001f, " 1E-05 "},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(c.item.text(), c.text);
}

TEST_F(PrinterLayoutTest, TextPastTheBottomGoesOnAtTheTopOfANewPage)
{
    const double lineHeight = printer->textHeight();
    auto shortPage = std::make_unique<RecordingBackend>(QSizeF(11520, 3.5 * lineHeight));
    recorder = shortPage.get();
    printer->setBackend(std::move(shortPage));
    for (const char* text : {"1", "2", "3"})
        printer->print({text});
    // "4a" and "4b" are one line in two runs. Only the first run is marked as overflowing, and
    // both move to the new page together.
    printer->print({"4a", join});
    printer->print({"4b"});
    ASSERT_EQ(recorder->jobs().at(0).pages.size(), 2);
    EXPECT_EQ(page(0).textLines(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(page(1).textLines(), QStringList({"4a4b"}));
    EXPECT_FALSE(page(0).texts.last().overflow);
    EXPECT_TRUE(page(1).texts.at(0).overflow);
    EXPECT_FALSE(page(1).texts.at(1).overflow);
    EXPECT_DOUBLE_EQ(page(1).texts.at(0).y, 0);
    EXPECT_EQ(printer->page(), 2);
}

TEST_F(PrinterLayoutTest, LinesMoveThePositionAndPicturesDoNot)
{
    printer->print({"heading"});
    // Position after the heading line; neither picture call below changes it.
    const double y = printer->currentY();
    QImage logo(187, 119, QImage::Format_RGB32);
    logo.fill(Qt::white);
    ASSERT_TRUE(printer->paintPicture(logo, 0, 0));
    ASSERT_TRUE(printer->paintPicture(logo, 200, 4000, 1000, 500));
    EXPECT_DOUBLE_EQ(printer->currentY(), y);
    EXPECT_DOUBLE_EQ(printer->currentX(), 0);
    ASSERT_EQ(page().pictures.size(), 2);
    // A picture given no size is drawn at 15 units per image pixel. One given a width and height
    // is drawn at exactly those.
    EXPECT_DOUBLE_EQ(page().pictures.at(0).width, 187 * 15);
    EXPECT_DOUBLE_EQ(page().pictures.at(0).height, 119 * 15);
    EXPECT_DOUBLE_EQ(page().pictures.at(1).x, 200);
    EXPECT_DOUBLE_EQ(page().pictures.at(1).width, 1000);

    printer->setForeColor(Qt::green);
    // A line given no colour takes the current fore colour.
    ASSERT_TRUE(printer->line(0, 100, 5000, 100));
    ASSERT_TRUE(printer->line(10, 20, 30, 40, Qt::blue, true));
    // The last line drawn leaves the current position at its end point, (30, 40).
    EXPECT_DOUBLE_EQ(printer->currentX(), 30);
    EXPECT_DOUBLE_EQ(printer->currentY(), 40);
    ASSERT_EQ(page().lines.size(), 2);
    EXPECT_EQ(page().lines.at(0).color, QColor(Qt::green));
    EXPECT_FALSE(page().lines.at(0).box);
    EXPECT_EQ(page().lines.at(1).color, QColor(Qt::blue));
    EXPECT_TRUE(page().lines.at(1).box);
}

} // namespace

namespace {

// The letter recorder holds 95 whole columns of 10 points. Rules and padding end at the edge; a line that would put
// other characters past it is printed smaller, its zones kept; one that cannot shrink enough keeps its text.
TEST_F(PrinterLayoutTest, NothingButRulesAndPaddingIsLeftPastTheRightEdge)
{
    struct Case
    {
        const char* name;
        std::vector<PrintItem> statement;
        QString drawn;
        double size;
    };
    // Worked through: 95 columns fit. Lines of 96 or 100 columns are drawn at 9.5 points, where
    // 100 columns take the width of 95 full-size ones. Six zones plus 30 characters make 114
    // columns, and at 8 points these take the width of about 91 full-size columns. Two hundred
    // characters would need under 5 points, below the 6-point floor, so they stay whole at 6.
    const std::vector<Case> cases{
        {"a rule is cut at the edge", {QString(100, u'_')}, QString(95, u'_'), 10},
        {"padding is cut at the edge",
         {QString(90, u'x') + QString(20, u' ')},
         QString(90, u'x') + QString(5, u' '),
         10},
        {"a line that fits keeps its size", {QString(95, u'x')}, QString(95, u'x'), 10},
        // A column is a fraction more than the font's rounded maximum width.
        {"a line a fraction of a column too long is printed smaller", {QString(96, u'x')}, QString(96, u'x'), 9.5},
        {"a longer line is printed smaller", {QString(100, u'x')}, QString(100, u'x'), 9.5},
        {"zones follow the smaller size",
         {zone, zone, zone, zone, zone, zone, QString(30, u'x')},
         QString(30, u'x'),
         8},
        {"past six tenths the text stays whole", {QString(200, u'x')}, QString(200, u'x'), 6},
    };
    for (const Case& c : cases) {
        // print is handed a span over the vector's items, one statement per case, each on a new
        // line of the same job.
        ASSERT_TRUE(printer->print(std::span(c.statement.data(), c.statement.size()))) << c.name;
        const TextRun& run = recorder->jobs().last().pages.last().texts.last();
        EXPECT_EQ(run.text, c.drawn) << c.name;
        // Only the drawn run is made smaller; the printer's own font size stays at 10 for the next
        // statement.
        EXPECT_DOUBLE_EQ(run.font.size, c.size) << c.name;
        EXPECT_DOUBLE_EQ(printer->fontSize(), 10) << c.name;
    }
}

// Text that other software stored may hold characters Courier New has no glyph for; another font draws them, in
// its own widths. The line is fitted to the paper as they are drawn, not as if each were a column.
TEST_F(PrinterLayoutTest, CharactersTheFontLacksAreMeasuredAsTheyAreDrawn)
{
    const QString lacking = QStringLiteral("\u6771\u4eac"); // a place name, as another program stored it
    // The test means something only if Courier New really lacks the first character, so this is
    // checked first.
    ASSERT_FALSE(QRawFont::fromFont(printer->font().qtFont()).supportsCharacter(lacking.at(0)));
    // Together the two characters must be wider than two columns, or measuring them as columns
    // would give the same fit.
    if (printer->textWidth(lacking) <= 2 * column())
        GTEST_SKIP() << "no font here draws these characters wider than a column";
    // Sixty characters would be 60 columns, well within 95, so only their drawn widths can carry
    // the line past the paper.
    const QString name = lacking.repeated(30);
    ASSERT_GT(printer->textWidth(name), recorder->printableSize().width());
    ASSERT_TRUE(printer->print({name}));
    const TextRun& run = page().texts.last();
    EXPECT_LT(run.font.size, 10);
    // The run's right end, measured in its own smaller font, must stay within the printable width.
    EXPECT_LE(run.x + run.font.textWidth(run.text), recorder->printableSize().width());
}

} // namespace
