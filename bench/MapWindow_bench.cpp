// The door map window on a map set of 500 maps with 5,000 doors on one 1500 x 1200 map: showing that map
// with its door dots and lists, and one animation tick with every door's dot in the view.
#include "CheckRun.h"
#include "ProgramFolder.h"
#include "WindowBenchmarkMain.h"
#include "common/GuardedWrite.h"
#include "common/ProgramState.h"
#include "maps/FrmMap.h"
#include "maps/MapRecords.h"
#include "platform/db/WritePath.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// A check run stores a hundredth of each.
const int kMaps = caseSize(500, 5);
const int kDoors = caseSize(5000, 50);
constexpr SystemNumber kSystem = 1;

struct MapSet : ProgramFolder
{
    qint32 busyMap = 0;

    MapSet()
    {
        openMapDatabase();
        ProgramState& s = ps();
        db::write(*s.keyDb, [&](QString*) {
            return s.keyDb->exec(QStringLiteral("INSERT INTO KeySystem (SystemID, SystemName) VALUES (?, 'Campus')"),
                                 {kSystem});
        });
        s.currentSystemID = kSystem;
        s.currentMapFileID = QString::number(kSystem);
        s.permIssueKeys = true;

        QImage image(1500, 1200, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QString path = folder.path() + QStringLiteral("/campus.bmp");
        image.save(path, "BMP");
        // One write for every map: the map database is joined to the key-system connection once.
        const ActiveSystem system = *activeSystem();
        GuardedWrite::into(system).withMaps().run([&](QString* reason) {
            for (int i = 0; i < kMaps; ++i) {
                NewMap map;
                map.name = QStringLiteral("Building %1").arg(i, 3, 10, QLatin1Char('0'));
                map.path = path;
                const std::optional<qint32> id = addMapRow(system, map, reason);
                if (!id)
                    return false;
                if (i == 0)
                    busyMap = *id;
            }
            return true;
        });
        // Every door within the first 500 x 400 pixels, so that every dot lies in the view.
        QString error;
        const bool doorsStored = db::write(
            *s.keyDb,
            [&](QString*) {
                for (int i = 1; i <= kDoors; ++i) {
                    s.keyDb->exec(
                        QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, DoorDescription, SystemNumber, "
                                       "CutsLabel, Text1, Sing1, Sing2, Crosskeyed, Coordx, CoordY, LinkMapID) "
                                       "VALUES (?, ?, 'Room', ?, 'K1          ', 'Lever', 16776960, 1, 0, ?, ?, ?)"),
                        {kSystem * 10000.0 + i, QStringLiteral("Door %1").arg(i), kSystem, 1 + (i * 7) % 498,
                         1 + (i * 13) % 398, busyMap});
                }
                return true;
            },
            &error);
        if (!doorsStored)
            qFatal("%s", qPrintable(error));
        s.mapDoorID = kSystem * 10000.0 + 1;
        s.currentMapID = busyMap;
        s.mapMarkerColor = 0xFFFF00;
    }
};

MapSet& mapSet()
{
    static MapSet set;
    return set;
}

QListWidgetItem* busyMapLine(FrmMap& window)
{
    for (int row = 0; row < window.lstAllMaps->count(); ++row) {
        if (window.lstAllMaps->item(row)->data(Qt::UserRole).toInt() == mapSet().busyMap)
            return window.lstAllMaps->item(row);
    }
    qFatal("the busy map is not listed");
}

void BM_ShowMapWithDoorDotsAndLists(benchmark::State& state)
{
    mapSet();
    FrmMap& window = frmMap();
    window.showForm();
    QListWidgetItem* line = busyMapLine(window);
    window.lstAllMaps->setCurrentItem(line);
    for (auto _ : state) {
        // The operator's click on the map's line: the map is read, drawn, and its lists and dots filled.
        emit window.lstAllMaps->itemClicked(line);
        line = busyMapLine(window);
        window.lstAllMaps->setCurrentItem(line);
    }
    checkCount(state, "doors", window.doorDots().size(), kDoors) &&
        checkCount(state, "maps", window.lstAllMaps->count(), kMaps);
}
BENCHMARK(BM_ShowMapWithDoorDotsAndLists)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

void BM_AnimationTickAllDotsInView(benchmark::State& state)
{
    mapSet();
    FrmMap& window = frmMap();
    window.showForm();
    // The list of the doors on this map: every dot flashes.
    while (window.cmdToggle->text() != QLatin1String("All Doors on this Map"))
        emit window.cmdToggle->clicked();
    for (auto _ : state)
        window.Timer1_Timer();
    checkCount(state, "dots", window.doorDots().size(), kDoors);
}
BENCHMARK(BM_AnimationTickAllDotsInView)->Unit(benchmark::kMicrosecond)->Apply(onceInACheckRun);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
