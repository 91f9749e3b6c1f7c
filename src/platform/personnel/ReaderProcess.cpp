#include "platform/personnel/ReaderProcess.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>
#include <unistd.h>

#include <cstring>

namespace personnel {

namespace {

constexpr char requestArgument[] = "--read-personnel-table";
constexpr quint32 answerMark = 0x43565054; // "CVPT"
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_4;

// A personnel table of the largest sites reads in well under a second; a reader still busy after these
// limits is caught in a damaged file.
constexpr int cpuSeconds = 5;
constexpr int wallMilliseconds = 10000;
constexpr rlim_t memoryBytes = rlim_t(1) << 30;

std::nullopt_t fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return std::nullopt;
}

void limit(int resource, rlim_t value)
{
    const rlimit bound{value, value};
    setrlimit(resource, &bound);
}

// Runs in the reading process between its start and the program it runs: only calls that are safe there.
void limitReader()
{
    limit(RLIMIT_CPU, cpuSeconds);
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer reserves terabytes of address space for its shadow; a sanitizer build bounds the
    // reader's memory through the sanitizer instead (readerEnvironment).
    limit(RLIMIT_AS, memoryBytes);
#endif
    limit(RLIMIT_CORE, 0);
}

QProcessEnvironment readerEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#ifdef __SANITIZE_ADDRESS__
    const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       options + (options.isEmpty() ? QString() : QStringLiteral(":")) +
                           QStringLiteral("hard_rss_limit_mb=%1").arg(memoryBytes >> 20));
#endif
    return environment;
}

QString unreadable(const QString& file, const QString& why)
{
    return QStringLiteral("The file \"%1\" cannot be read as an Access database: %2").arg(file, why);
}

std::optional<TableContents> readAnswer(const QByteArray& bytes, const QString& file, QString* error)
{
    QDataStream in(bytes);
    in.setVersion(streamVersion);
    quint32 mark = 0;
    bool read = false;
    in >> mark >> read;
    if (in.status() != QDataStream::Ok || mark != answerMark)
        return fail(error, unreadable(file, QStringLiteral("the reader gave no answer.")));
    if (!read) {
        QString why;
        in >> why;
        return fail(error, in.status() == QDataStream::Ok ? why : unreadable(file, QStringLiteral("no reason given.")));
    }
    TableContents contents;
    in >> contents.columnNames >> contents.rows;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return fail(error, unreadable(file, QStringLiteral("the reader's answer is incomplete.")));
    return contents;
}

} // namespace

std::optional<TableContents> readAccessTableApart(const QString& file, const QString& table, QString* error)
{
    if (!QCoreApplication::instance())
        return fail(error, QStringLiteral("The personnel file cannot be read before the program has started."));
    QProcess reader;
    reader.setProgram(QCoreApplication::applicationFilePath());
    reader.setArguments({QString::fromLatin1(requestArgument), file, table});
    reader.setStandardInputFile(QProcess::nullDevice());
    // What the reading library says on its error channel could fill memory of its own; it is not needed.
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.setChildProcessModifier(limitReader);
    reader.setProcessEnvironment(readerEnvironment());
    reader.start();
    if (!reader.waitForStarted())
        return fail(error, unreadable(file, QStringLiteral("the reader could not be started.")));
    if (!reader.waitForFinished(wallMilliseconds)) {
        reader.kill();
        reader.waitForFinished();
        return fail(error, unreadable(file, QStringLiteral("reading it did not end.")));
    }
    if (reader.exitStatus() != QProcess::NormalExit)
        return fail(error, unreadable(file, QStringLiteral("the reader stopped on a damaged part of the file.")));
    return readAnswer(reader.readAllStandardOutput(), file, error);
}

std::optional<int> answerReadRequest(int argc, char** argv)
{
    if (argc != 4 || std::strcmp(argv[1], requestArgument) != 0)
        return std::nullopt;
    // The reading library prints on the standard output too; the answer goes out on a channel of its own,
    // and everything else printed goes where the error channel goes.
    const int answerChannel = dup(STDOUT_FILENO);
    if (answerChannel < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 1;
    const QString file = QFile::decodeName(argv[2]);
    const QString table = QString::fromLocal8Bit(argv[3]);
    QString why;
    const std::optional<TableContents> contents = readAccessTable(file, table, &why);

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    out << answerMark << contents.has_value();
    if (contents)
        out << contents->columnNames << contents->rows;
    else
        out << why;
    QFile channel;
    if (!channel.open(answerChannel, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) ||
        channel.write(bytes) != bytes.size() || !channel.flush())
        return 1;
    return contents ? 0 : 2;
}

} // namespace personnel
