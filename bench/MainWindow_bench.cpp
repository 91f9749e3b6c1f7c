// Opening the largest key system (7 pins, depths 0 to 9 by 2: 26,965 patterns) into the main window, and
// paging through it.
#include "LargestSystem.h"
#include "WindowBenchmarkMain.h"
#include "common/ProgramState.h"
#include "keysystem/CreateKeySystem.h"
#include "mainwindow/FrmMain.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormRegistry.h"
#include "shell/DeliveredFiles.h"
#include "shell/OpenDatabases.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Any box answers OK, so nothing waits for an operator.
class QuietDialogs : public dialogs::DialogDriver
{
public:
    int msgBox(const dialogs::MsgBoxRequest&) override { return dialogs::vbOK; }
    std::optional<QString> inputBox(const dialogs::InputBoxRequest&) override { return std::nullopt; }
    QString openFile(const dialogs::FileRequest&) override { return {}; }
    QString chooseFolder(const dialogs::FileRequest&) override { return {}; }
    bool printerSetup() override { return false; }
    std::optional<dialogs::PrintChoice> printDialog(const dialogs::PrintRequest&) override { return std::nullopt; }
};

struct LargestSystem
{
    QTemporaryDir folder;
    QuietDialogs boxes;

    LargestSystem()
    {
        qputenv("XDG_DATA_HOME", folder.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toUtf8());
        dialogs::setDriver(&boxes);
        forms::FormRegistry::instance().setEndHook([] {});
        QString error;
        if (!openTheDatabase(&error))
            qFatal("%s", qPrintable(error));
        ps().mapDb =
            db::Database::open(folder.path() + QStringLiteral("/CorvantaII/") + QString(DeliveredFiles::mapDbFileName));
        const NewKeySystem system = largestKeySystem();
        SystemNumber number = 0;
        if (!CreateKeySystem(*ps().keyDb, ps().mapDb ? &*ps().mapDb : nullptr, system, &number, &error))
            qFatal("%s", qPrintable(error));
        ProgramState& s = ps();
        s.currentSystemID = qint16(number);
        s.currentMapFileID = QString::number(number);
        s.permReadPrintPinning = s.permAlterKeyInformation = s.permRunReports = s.permAddEditProgramUsers = true;
    }
};

LargestSystem& largest()
{
    static LargestSystem system;
    return system;
}

void BM_OpenLargestSystem(benchmark::State& state)
{
    largest();
    for (auto _ : state) {
        ps().currentPage = 1;
        ps().currentPosition = 0;
        openMainWindow();
        benchmark::DoNotOptimize(frmMain().ChgKeyTag(0));
        state.PauseTiming();
        frmMain().unloadQuietly();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["patterns"] = double(ps().rsPatterns.recordCount());
}
BENCHMARK(BM_OpenLargestSystem)->Unit(benchmark::kMillisecond);

void BM_ChangePage(benchmark::State& state)
{
    largest();
    ps().currentPage = 1;
    ps().currentPosition = 37;
    openMainWindow();
    QScrollBar* scroll = frmMain().pageView().scrlPage;
    int page = 1;
    for (auto _ : state) {
        page = page % scroll->maximum() + 1;
        scroll->setValue(page);
    }
    state.counters["pages"] = scroll->maximum();
}
BENCHMARK(BM_ChangePage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
