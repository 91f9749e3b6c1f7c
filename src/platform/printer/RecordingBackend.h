#pragma once

#include "platform/printer/PrinterBackend.h"

#include <QList>
#include <QStringList>

namespace printer {

struct RecordedPage
{
    QList<TextRun> texts;
    QList<LineRun> lines;
    QList<PictureRun> pictures;

    // The page as fixed-pitch text: one string per line, each run written at its column over blanks.
    QStringList textLines() const;
};

struct RecordedJob
{
    enum class State
    {
        Open,
        Ended,
        Killed
    };

    int copies = 1;
    QString name;
    State state = State::Open;
    QList<RecordedPage> pages;
};

// Keeps every job as pages of text runs, lines and pictures instead of printing them, so that tests can read
// what a printout put where. It can be told to fail, as a printer that is gone would.
class RecordingBackend : public PrinterBackend
{
public:
    // A letter sheet less a quarter inch all round, the printable area of a usual printer.
    static constexpr QSizeF kLetterPrintable{11520, 15120};
    // An A4 sheet less the same margins: narrower and longer than a letter sheet.
    static constexpr QSizeF kA4Printable{11185, 16117};

    explicit RecordingBackend(QSizeF printableSize = kLetterPrintable);

    // Every job begun, killed ones and one still open included.
    const QList<RecordedJob>& jobs() const { return m_jobs; }
    // The jobs handed to the printer, leaving out killed ones and one still open. Kept as a list of their own,
    // so that a job read from it stays valid while the recorder lives and no further job ends.
    const QList<RecordedJob>& endedJobs() const { return m_endedJobs; }

    // The n-th call from now (1 = the next) of beginJob, newPage, drawText, drawLine, drawPicture or endJob
    // fails with the given text.
    void failAt(int operation, const QString& error = QStringLiteral("The printer is not responding."));

    QSizeF printableSize() const override { return m_printableSize; }
    bool beginJob(const JobStart& job) override;
    bool newPage() override;
    bool drawText(const TextRun& run) override;
    bool drawLine(const LineRun& run) override;
    bool drawPicture(const PictureRun& run) override;
    bool endJob() override;
    void abortJob() override;
    QString errorText() const override { return m_error; }

private:
    bool operationSucceeds();
    RecordedPage& currentPage() { return m_jobs.last().pages.last(); }

    QSizeF m_printableSize;
    QList<RecordedJob> m_jobs;
    QList<RecordedJob> m_endedJobs;
    int m_operationsUntilFailure = 0;
    QString m_failureText;
    QString m_error;
};

} // namespace printer
