#include "platform/printer/Printer.h"
#include "platform/printer/RecordingBackend.h"
#include "support/RecordingPrinter.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

using namespace printer;

namespace {

using State = RecordedJob::State;

class PrinterJobTest : public ::testing::Test
{
protected:
    PrinterJobTest()
    {
        auto backend = std::make_unique<RecordingBackend>();
        recorder = backend.get();
        printer = std::make_unique<Printer>(std::move(backend));
    }

    // Runs a script of printer calls: T prints a line of text, B an empty line, N starts a new page, E ends the
    // job, K kills it, P paints a picture, L draws a line. Stops at the first call that fails.
    bool run(const std::string& script)
    {
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::black);
        for (char step : script) {
            bool ok = true;
            switch (step) {
            case 'T':
                ok = printer->print({"text"});
                break;
            case 'B':
                ok = printer->print();
                break;
            case 'N':
                ok = printer->newPage();
                break;
            case 'E':
                ok = printer->endDoc();
                break;
            case 'K':
                printer->killDoc();
                break;
            case 'P':
                ok = printer->paintPicture(picture, 0, 0);
                break;
            case 'L':
                ok = printer->line(0, 0, 100, 100);
                break;
            }
            if (!ok)
                return false;
        }
        return true;
    }

    std::vector<qsizetype> pagesPerJob() const
    {
        std::vector<qsizetype> pages;
        for (const RecordedJob& job : recorder->jobs())
            pages.push_back(job.pages.size());
        return pages;
    }

    RecordingBackend* recorder;
    std::unique_ptr<Printer> printer;
};

struct PagesCase
{
    std::string script;
    std::vector<qsizetype> pages;
};

TEST_F(PrinterJobTest, APageIsStartedOnlyWhenSomethingIsDrawnOnIt)
{
    const std::vector<PagesCase> cases{
        {"TNE", {1}},     // the new page before the end stays blank and is not printed
        {"TNNTE", {2}},   // a second new page on a blank page is no page
        {"NTE", {1}},     // a new page before anything is drawn
        {"TNBBE", {1}},   // empty lines draw nothing
        {"TNPE", {2}},    // a picture starts the page
        {"TNLE", {2}},    // and so does a line
        {"E", {}},        // no drawing, no job
        {"TETE", {1, 1}}, // the first output after a job ended begins the next job
    };
    for (const PagesCase& c : cases) {
        SCOPED_TRACE(c.script);
        auto backend = std::make_unique<RecordingBackend>();
        recorder = backend.get();
        printer->setBackend(std::move(backend));
        ASSERT_TRUE(run(c.script));
        EXPECT_EQ(pagesPerJob(), c.pages);
        EXPECT_EQ(recorder->endedJobs().size(), recorder->jobs().size());
    }
}

TEST_F(PrinterJobTest, EmptyLinesOnAWaitingPageStillMoveThePosition)
{
    ASSERT_TRUE(run("TN"));
    EXPECT_EQ(printer->page(), 2);
    ASSERT_TRUE(run("NBB"));
    EXPECT_EQ(printer->page(), 2);
    EXPECT_DOUBLE_EQ(printer->currentY(), 2 * printer->textHeight());
    ASSERT_TRUE(run("T"));
    const TextRun& run = recorder->jobs().at(0).pages.at(1).texts.at(0);
    EXPECT_EQ(run.line, 2);
    EXPECT_DOUBLE_EQ(run.y, 2 * printer->textHeight());
}

TEST_F(PrinterJobTest, FontSettingsLastTheRunAndANewJobResetsOnlyColourAndUnderline)
{
    printer->setFontName(QStringLiteral("Arial"));
    printer->setFontSize(12);
    printer->setFontBold(true);
    printer->setFontItalic(true);
    printer->setFontUnderline(true);
    printer->setForeColor(Qt::cyan);
    printer->setCopies(3);
    ASSERT_TRUE(run("TTN"));
    ASSERT_TRUE(run("E"));
    const PrinterFont expected{QStringLiteral("Arial"), 12, true, true, false};
    EXPECT_EQ(printer->font(), expected);
    EXPECT_EQ(printer->foreColor(), QColor(Qt::black));
    EXPECT_EQ(printer->page(), 1);
    EXPECT_DOUBLE_EQ(printer->currentY(), 0);
    EXPECT_EQ(printer->copies(), 1);

    // Settings made between jobs hold for the next one.
    printer->setForeColor(Qt::red);
    ASSERT_TRUE(run("TE"));
    ASSERT_EQ(recorder->jobs().size(), 2);
    EXPECT_EQ(recorder->jobs().at(0).copies, 3);
    EXPECT_EQ(recorder->jobs().at(1).copies, 1);
    const TextRun& secondJob = recorder->jobs().at(1).pages.at(0).texts.at(0);
    EXPECT_EQ(secondJob.font, expected);
    EXPECT_EQ(secondJob.color, QColor(Qt::red));
}

TEST_F(PrinterJobTest, KillDocDiscardsTheJobAndEndsIt)
{
    printer->setFontUnderline(true);
    ASSERT_TRUE(run("TNTK"));
    ASSERT_EQ(recorder->jobs().size(), 1);
    EXPECT_EQ(recorder->jobs().at(0).state, State::Killed);
    EXPECT_TRUE(recorder->endedJobs().isEmpty());
    EXPECT_FALSE(printer->fontUnderline());
    EXPECT_EQ(printer->page(), 1);
    ASSERT_TRUE(run("TE"));
    EXPECT_EQ(pagesPerJob(), std::vector<qsizetype>({2, 1}));
    EXPECT_EQ(recorder->jobs().at(1).state, State::Ended);
}

// Every backend call of the script "TNTE" (begin, text, new page, text, end) failing in turn.
class PrinterFailureTest : public PrinterJobTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(PrinterFailureTest, AFailureDiscardsTheWholeJobAndBlocksOutputUntilKillDoc)
{
    recorder->failAt(GetParam(), QStringLiteral("gone"));
    EXPECT_FALSE(run("TNTE"));
    EXPECT_TRUE(printer->failed());
    EXPECT_EQ(printer->errorText(), QStringLiteral("gone"));
    EXPECT_TRUE(recorder->endedJobs().isEmpty());
    for (const RecordedJob& job : recorder->jobs())
        EXPECT_EQ(job.state, State::Killed);

    const auto drawn = recorder->jobs().isEmpty() ? 0 : recorder->jobs().at(0).pages.last().texts.size();
    EXPECT_FALSE(printer->print({"more"}));
    EXPECT_FALSE(printer->endDoc());
    EXPECT_EQ(recorder->jobs().isEmpty() ? 0 : recorder->jobs().at(0).pages.last().texts.size(), drawn);

    printer->killDoc();
    EXPECT_FALSE(printer->failed());
    EXPECT_TRUE(printer->errorText().isEmpty());
    ASSERT_TRUE(run("TE"));
    ASSERT_EQ(recorder->endedJobs().size(), 1);
    EXPECT_EQ(recorder->endedJobs().at(0).pages.at(0).textLines(), QStringList({"text"}));
}

INSTANTIATE_TEST_SUITE_P(EachOperation, PrinterFailureTest, ::testing::Range(1, 6));

TEST_F(PrinterJobTest, TheImageOfAWindowIsPrintedOnAPageOfItsOwnAndEndsTheJob)
{
    QLabel window(QStringLiteral("Pinning Pattern"));
    window.resize(400, 300);
    ASSERT_TRUE(printer->printWindowImage(&window));
    ASSERT_EQ(recorder->endedJobs().size(), 1);
    const RecordedJob& job = recorder->endedJobs().at(0);
    ASSERT_EQ(job.pages.size(), 1);
    ASSERT_EQ(job.pages.at(0).pictures.size(), 1);
    const PictureRun& picture = job.pages.at(0).pictures.at(0);
    EXPECT_DOUBLE_EQ(picture.x, 0);
    EXPECT_DOUBLE_EQ(picture.y, 0);
    EXPECT_DOUBLE_EQ(picture.width, 400 * 15);
    EXPECT_DOUBLE_EQ(picture.height, 300 * 15);
    EXPECT_FALSE(picture.image.isNull());

    // A window wider than the page is printed smaller, whole and in its proportions.
    window.resize(1152, 300);
    ASSERT_TRUE(printer->printWindowImage(&window));
    const PictureRun& wide = recorder->endedJobs().at(1).pages.at(0).pictures.at(0);
    EXPECT_DOUBLE_EQ(wide.width, recorder->printableSize().width());
    EXPECT_DOUBLE_EQ(wide.height, 200 * 15);
}

TEST(RecordingPrinterTest, InstallsARecorderBehindTheProgramsPrinterAndPutsTheOldBackendBack)
{
    Printer& program = thePrinter();
    const PrinterBackend* before = &program.backend();
    RecordingBackend* outer;
    {
        RecordingPrinter recording;
        outer = &recording.recorder();
        {
            RecordingPrinter inner;
            EXPECT_EQ(&program.backend(), &inner.recorder());
            ASSERT_TRUE(program.print({"inner"}));
            // Replacing the backend discards the job in progress.
        }
        EXPECT_EQ(&program.backend(), outer);
        ASSERT_TRUE(program.print({"outer"}));
        ASSERT_TRUE(program.endDoc());
        ASSERT_EQ(recording.endedJobs().size(), 1);
        EXPECT_EQ(recording.endedJobs().at(0).pages.at(0).textLines(), QStringList({"outer"}));
    }
    // Compared with the one in place before, not with the recorder: a new backend may take the freed address.
    EXPECT_EQ(&program.backend(), before);
}

} // namespace
