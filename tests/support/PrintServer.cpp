/*
 * Runs a private CUPS daemon for the test run and reads back what its PDF printer produced.
 * setUpRun either points libcups at a path where no server can be, or builds a PrintServer that
 * checks for root and the needed files, lays out its folders, writes its settings and then starts
 * cupsd on up to five loopback ports. Once a port answers, CUPS_SERVER names it. Printers are
 * added through lpadmin against that address, and finished jobs are found by parsing the page log
 * and matching files in the out folder. The destructor stops the daemon and removes the cups-pdf
 * settings file, which lives outside the temporary folder.
 */
#include "support/PrintServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kDaemon = QStringLiteral("/usr/sbin/cupsd");
const QString kPdfBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kPdfDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");
// cups-pdf reads its settings from this folder whatever the server's own folder is: from cups-pdf-NAME.conf for
// a printer whose device is cups-pdf:/NAME.
const QString kPdfConfigFolder = QStringLiteral("/etc/cups");
const QString kPdfConfigPrefix = QStringLiteral("cups-pdf-corvanta-test-");
constexpr int kPortTries = 5;

std::unique_ptr<PrintServer>& runServer()
{
    // Owns the run's server from setUpRun until tearDownRun resets it, which runs the destructor.
    static std::unique_ptr<PrintServer> server;
    return server;
}

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    // A short write counts as failure, because the bytes written must equal the whole UTF-8 text.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// A loopback port that nothing listens on at this moment.
int freePort()
{
    QTcpServer probe;
    // The probe stops listening when it goes out of scope, so the port is only known to be free at
    // this moment; 0 when listening fails.
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

// Settings files of earlier runs whose process is gone (killed before it could clean up).
void removeStalePdfConfigs()
{
    const QDir folder(kPdfConfigFolder);
    for (const QString& name : folder.entryList({kPdfConfigPrefix + QStringLiteral("*.conf")}, QDir::Files)) {
        // For "...-test-1234.conf", dropping the prefix leaves "1234.conf" and chopping the five
        // characters of ".conf" leaves the process id "1234".
        const QString pid = name.mid(kPdfConfigPrefix.size()).chopped(5);
        if (!QFileInfo::exists(QStringLiteral("/proc/") + pid))
            QFile::remove(folder.filePath(name));
    }
}

} // namespace

bool PrintServer::setUpRun(QString* error)
{
    if (qEnvironmentVariableIsEmpty("CORVANTA_TEST_PRINT_SERVER")) {
        // No directory can be below /dev/null, so no server ever answers there.
        qputenv("CUPS_SERVER", "/dev/null/no-print-server");
        return true;
    }
    // The server is kept only if start succeeds; otherwise it is destroyed here, which stops any
    // daemon and removes its settings file.
    std::unique_ptr<PrintServer> server(new PrintServer);
    if (!server->start(error))
        return false;
    runServer() = std::move(server);
    return true;
}

void PrintServer::tearDownRun()
{
    runServer().reset();
}

PrintServer* PrintServer::ofRun()
{
    return runServer().get();
}

QString PrintServer::pdfPrinterName()
{
    return QStringLiteral("Corvanta_Test_PDF");
}

bool PrintServer::start(QString* error)
{
    if (geteuid() != 0) {
        *error = QStringLiteral("The test's own print server needs root: cupsd and the cups-pdf backend run only "
                                "as root.");
        return false;
    }
    for (const QString& needed : {kDaemon, kPdfBackend, kPdfDriver}) {
        if (!QFileInfo::exists(needed)) {
            *error =
                QStringLiteral("%1 is missing: install the packages cups and printer-driver-cups-pdf.").arg(needed);
            return false;
        }
    }
    // The filters run as the server's own user, which reads the spooled jobs through this folder.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const QDir root(m_dir.path());
    // The out folder receives the printed PDFs and log receives page_log, which doneJobs reads.
    for (const char* folder : {"ppd", "ssl", "spool", "tmp", "cache", "state", "log", "out", "pdfspool"})
        root.mkpath(QString::fromLatin1(folder));
    // The filters write their temporary files here as that user, as in the system's own /var/spool/cups/tmp.
    chmod(qPrintable(root.filePath(QStringLiteral("tmp"))), 01777);
    const QString files = QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                         "StateDir %1/state\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                         "PageLog %1/log/page_log\nSystemGroup root\n")
                              .arg(m_dir.path());
    // Every job gets a file of its own, named after its number and its title.
    const QString pdf = QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/pdfspool\nLog %1/log\nLabel 1\n"
                                       "TitlePref 1\n")
                            .arg(m_dir.path());
    removeStalePdfConfigs();
    // Naming the file after this process's id keeps concurrent runs apart and lets
    // removeStalePdfConfigs tell which files are left over.
    m_pdfConfig = QDir(kPdfConfigFolder).filePath(kPdfConfigPrefix + QString::number(getpid()) + ".conf");
    if (!writeFile(configPath(QStringLiteral("cups-files.conf")), files) || !writeFile(m_pdfConfig, pdf)) {
        *error = QStringLiteral("The print server's settings cannot be written.");
        return false;
    }
    // Each attempt asks for a fresh port, because another process may take the free one before
    // cupsd binds it. After five failures the last attempt's error is the one left in error.
    for (int attempt = 0; attempt < kPortTries; ++attempt) {
        if (startDaemon(freePort(), error))
            return true;
    }
    return false;
}

bool PrintServer::startDaemon(int port, QString* error)
{
    // The address is kept because lpadmin sends every command to it.
    m_address = QStringLiteral("127.0.0.1:%1").arg(port);
    // A page-log line for each job when it is done: the job's number, its copies and its title.
    const QString settings = QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                            "DefaultAuthType None\nPageLogFormat %j %P %{copies} %{job-name}\n"
                                            "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                            "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n")
                                 .arg(m_address);
    // cupsd.conf is rewritten on each attempt since it carries the port; cups-files.conf does not
    // change.
    if (!writeFile(configPath(QStringLiteral("cupsd.conf")), settings)) {
        *error = QStringLiteral("The print server's settings cannot be written.");
        return false;
    }
    m_daemon.setProgram(kDaemon);
    // -f keeps cupsd in the foreground so that QProcess owns it and can stop it; -c and -s name
    // the two settings files in the temporary folder.
    m_daemon.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), configPath(QStringLiteral("cupsd.conf")),
                           QStringLiteral("-s"), configPath(QStringLiteral("cups-files.conf"))});
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The daemon ends with the test run, also when the run is killed.
    m_daemon.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_daemon.start();
    if (!m_daemon.waitForStarted()) {
        *error = QStringLiteral("cupsd did not start: %1").arg(m_daemon.errorString());
        return false;
    }
    const QDeadlineTimer deadline(10000);
    // Polls for up to ten seconds, with each connect waiting up to half a second, and gives up
    // early if the daemon exits.
    while (!deadline.hasExpired() && m_daemon.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (socket.waitForConnected(500)) {
            // CUPS_SERVER is set only once the port answers, so libcups is never pointed at a
            // server that is not yet listening.
            qputenv("CUPS_SERVER", m_address.toUtf8());
            return true;
        }
        QThread::msleep(50);
    }
    *error = QStringLiteral("cupsd did not answer on %1; its log is in %2.").arg(m_address, configPath("log"));
    // The daemon is killed and waited for, so the next attempt can start m_daemon again.
    m_daemon.kill();
    m_daemon.waitForFinished();
    return false;
}

PrintServer::~PrintServer()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        // The daemon is given ten seconds to end on SIGTERM before it is killed.
        if (!m_daemon.waitForFinished(10000)) {
            m_daemon.kill();
            m_daemon.waitForFinished();
        }
    }
    if (!m_pdfConfig.isEmpty())
        QFile::remove(m_pdfConfig);
}

bool PrintServer::lpadmin(const QStringList& arguments, QString* error) const
{
    QProcess process;
    // -h sends the command to this run's daemon rather than to a server of the machine.
    process.start(QStringLiteral("lpadmin"), QStringList{QStringLiteral("-h"), m_address} + arguments);
    const bool ok =
        process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok && error)
        *error = QString::fromLocal8Bit(process.readAllStandardError());
    return ok;
}

bool PrintServer::addPdfPrinter()
{
    // For the settings file "cups-pdf-...-1234.conf", dropping its first nine characters
    // ("cups-pdf-") gives the NAME of device cups-pdf:/NAME, from which cups-pdf finds this file.
    const QString device = QStringLiteral("cups-pdf:/") + QFileInfo(m_pdfConfig).completeBaseName().mid(9);
    // Jobs already in the page log are counted as taken, so newJobs returns only jobs printed
    // after this point.
    m_jobsTaken = doneJobs().size();
    // -E enables the printer and lets it accept jobs. The default is set only if creating the
    // printer succeeded, and both steps must succeed for the printer to count as present.
    m_hasPdfPrinter = lpadmin({QStringLiteral("-p"), pdfPrinterName(), QStringLiteral("-E"), QStringLiteral("-v"),
                               device, QStringLiteral("-P"), kPdfDriver,
                               // The PostScript that cups-pdf turns back into PDF keeps the text readable.
                               QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")}) &&
                      lpadmin({QStringLiteral("-d"), pdfPrinterName()});
    return m_hasPdfPrinter;
}

bool PrintServer::removePdfPrinter()
{
    if (m_hasPdfPrinter)
        m_hasPdfPrinter = !lpadmin({QStringLiteral("-x"), pdfPrinterName()});
    return !m_hasPdfPrinter;
}

QList<PrintServer::Job> PrintServer::doneJobs() const
{
    // "<job> total <copies> <title>" once the job is done; the other lines count pages.
    static const QRegularExpression doneLine(QStringLiteral("^(\\d+) total (\\S+) (.*)$"),
                                             QRegularExpression::MultilineOption);
    const QDir out(configPath(QStringLiteral("out")));
    QList<Job> jobs;
    QFile log(configPath(QStringLiteral("log/page_log")));
    if (!log.open(QIODevice::ReadOnly))
        return jobs;
    // The whole log is read again on every call, so the list always holds every done job in log
    // order and indices from earlier calls stay valid.
    auto lines = doneLine.globalMatch(QString::fromUtf8(log.readAll()));
    while (lines.hasNext()) {
        const QRegularExpressionMatch line = lines.next();
        const int id = line.captured(1).toInt();
        // For job 7 this matches files such as job_7-Title.pdf; with no match, file is left empty.
        const QStringList files = out.entryList({QStringLiteral("job_%1-*.pdf").arg(id)}, QDir::Files);
        // A job sent without copies ("-") prints once.
        const int copies = line.captured(2) == QLatin1String("-") ? 1 : line.captured(2).toInt();
        jobs.append({id, copies, line.captured(3), files.isEmpty() ? QString() : out.filePath(files.first())});
    }
    return jobs;
}

QList<PrintServer::Job> PrintServer::newJobs(int count)
{
    QList<Job> jobs = doneJobs();
    const QDeadlineTimer deadline(60000);
    // Polls every 100 ms for up to a minute until the log holds count jobs beyond those already
    // taken.
    while (jobs.size() < m_jobsTaken + count && !deadline.hasExpired()) {
        QThread::msleep(100);
        jobs = doneJobs();
    }
    // For example, with 2 taken, count 3 and only 4 done jobs at the deadline, this returns jobs
    // at indices 2 and 3 and leaves m_jobsTaken at 4.
    jobs = jobs.mid(m_jobsTaken, count);
    m_jobsTaken += jobs.size();
    return jobs;
}
