// Time to generate and store the largest key system the parameters allow (7 pins, minimum pin 0, maximum
// pin 9, increment 2: 26,965 rows) into a fresh key-system database.

#include "LargestSystem.h"
#include "keysystem/CreateKeySystem.h"
#include "platform/db/Database.h"
#include "shell/DeliveredFiles.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

void BM_CreateLargestKeySystem(benchmark::State& state)
{
    QTemporaryDir folder;
    QString error;
    if (!DeliveredFiles::makeMissingDeliveredFiles(folder.path(), &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QString pristine = folder.filePath(DeliveredFiles::keyDbFileName);
    const QString target = folder.filePath(QStringLiteral("Fresh.cv2"));
    const NewKeySystem system = largestKeySystem();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        QFile::copy(pristine, target);
        state.ResumeTiming();

        auto keyDb = db::Database::open(target, &error);
        SystemNumber number = 0;
        if (!keyDb || !CreateKeySystem(*keyDb, nullptr, system, &number, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        keyDb->close();
    }
    state.counters["rows"] = 26965;
}
BENCHMARK(BM_CreateLargestKeySystem)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
