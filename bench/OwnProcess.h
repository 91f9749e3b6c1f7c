#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <utility>

// A measurement made in a process of its own: this benchmark program started again with a request, which does
// one thing the way the program does it the first time it does it (nothing the parent read is at hand, no cache
// is warm), measures itself and prints its figures as name=value pairs on its standard output.
namespace own_process {

inline qint64 nsOf(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The CPU time this process has used.
inline qint64 cpuNs()
{
    return nsOf(CLOCK_PROCESS_CPUTIME_ID);
}

// The time as the operator waits for it.
inline qint64 wallNs()
{
    return nsOf(CLOCK_MONOTONIC);
}

// The started process's figures, on one line of its standard output.
inline void printFigures(std::initializer_list<std::pair<const char*, qint64>> figures)
{
    for (const auto& [name, value] : figures)
        std::printf("%s=%lld ", name, static_cast<long long>(value));
    std::printf("\n");
    std::fflush(stdout);
}

using Figures = QHash<QString, qint64>;

// This program started again with the arguments, offscreen, in this process's environment with the additions;
// the figures it printed, or nothing when it did not run to its end.
inline std::optional<Figures> run(const QStringList& arguments, const QHash<QString, QString>& additions = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto added = additions.cbegin(); added != additions.cend(); ++added)
        environment.insert(added.key(), added.value());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    static const QRegularExpression pair(QStringLiteral("(\\w+)=(-?\\d+)"));
    Figures figures;
    for (const QRegularExpressionMatch& match : pair.globalMatch(QString::fromLatin1(process.readAllStandardOutput())))
        figures.insert(match.captured(1), match.captured(2).toLongLong());
    if (figures.isEmpty())
        return std::nullopt;
    return figures;
}

} // namespace own_process
