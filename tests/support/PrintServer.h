#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A CUPS print server of the test run's own: a daemon with its configuration and spool in a temporary folder,
// listening on a loopback port, and at most one printer, a PDF printer (cups-pdf) whose printouts land in a
// folder the test reads. The daemon and the cups-pdf backend insist on running as root.
//
// Qt's print support asks libcups, which reads CUPS_SERVER once, so the run's server is chosen in main before
// any printing: a run with the environment variable CORVANTA_TEST_PRINT_SERVER set starts one (ctest's `slow`
// entries); any other run is pointed at an address where no server can be, so that it never sees, nor prints
// on, a printer of the machine it runs on.
class PrintServer
{
public:
    // One job as the server logged it when it was done.
    struct Job
    {
        int id = 0;
        int copies = 0;
        QString title;
        // The PDF file cups-pdf wrote for it.
        QString file;
    };

    // Sets up printing for the run as said above; false, with the reason, when the run's server did not start.
    static bool setUpRun(QString* error);
    // Stops the run's server, if it has one.
    static void tearDownRun();
    // The run's server; null in a run without one.
    static PrintServer* ofRun();

    static QString pdfPrinterName();

    ~PrintServer();

    // Installs the PDF printer as the default printer, or takes it away again (if it is there); false when
    // lpadmin failed.
    bool addPdfPrinter();
    bool removePdfPrinter();
    // The next count jobs done since the printer was added and since those this returned before, waiting for
    // them for up to a minute; fewer when they did not come.
    QList<Job> newJobs(int count);

private:
    PrintServer() = default;
    bool start(QString* error);
    bool startDaemon(int port, QString* error);
    QList<Job> doneJobs() const;
    bool lpadmin(const QStringList& arguments, QString* error = nullptr) const;
    QString configPath(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString m_address;
    QString m_pdfConfig;
    bool m_hasPdfPrinter = false;
    int m_jobsTaken = 0;
    QProcess m_daemon;
};
