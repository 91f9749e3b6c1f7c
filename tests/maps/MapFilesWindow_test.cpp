/*
 * Drives the map-files and legend windows through real clicks and typing, and calls the map-file
 * number parser, the folder conversion and the import directly, checking the results in the key
 * and map databases held by ps(). Each test queues its message-box and input answers on dialogs
 * before the click that raises them, so each answer is ready when its box appears. The MapTest
 * fixture supplies the folder, the two systems kSystem and kOther, and helpers such as addMap,
 * addDoor, mapField and doorField. The field helpers near the end read each table's declared
 * columns from the database, so a column added later is covered without editing the tests.
 */
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "maps/FrmMapFiles.h"
#include "maps/FrmMapLegend.h"
#include "maps/MapFilesStore.h"
#include "maps/MapImport.h"
#include "maps/MapRecords.h"
#include "maps/MapTest.h"
#include "shell/DeliveredFiles.h"
#include "support/Clicks.h"
#include "support/KeySystemFixture.h"

#include <QFile>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using MapFilesTest = MapTest;

// Opens the window through navigation, as the program does, and returns the instance the test then
// clicks on.
FrmMapFiles& openMapFiles()
{
    nav().open(navigation::Window::MapFiles);
    return frmMapFiles();
}

// Focuses the box and selects all before typing, so the keystrokes replace the old text instead of
// adding to it; each refused entry in the import test must not run into the next one.
void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

TEST_F(MapFilesTest, TheLegendRowIsMadeOnceShownAndSaved)
{
    // Three legend rows for the same system, so opening the window shows whether only one is kept.
    ASSERT_TRUE(
        fixture::write(*ps().keyDb, QStringLiteral("INSERT INTO Activity (SystemNumber, Form) VALUES (5, 'first'), "
                                                   "(5, 'second'), (5, 'third')")));
    nav().open(navigation::Window::MapLegend);
    FrmMapLegend& legend = frmMapLegend();
    // The heading shows whole.
    EXPECT_EQ(legend.Label1->text(), QStringLiteral("Custom Legend for target colors on maps."));
    EXPECT_LE(legend.Label1->fontMetrics().horizontalAdvance(legend.Label1->text()),
              legend.Label1->contentsRect().width());
    EXPECT_EQ(legend.txtLegend[0]->text(), QStringLiteral("first"));
    // After opening, one Activity row is left for the system, and the first box shows the first
    // inserted row's Form.
    EXPECT_EQ(fixture::countRows(*ps().keyDb, QStringLiteral("Activity"), kSystem), 1);
    // Sixty characters are typed into the fourth box, but Value3 holds fifty after saving: the
    // text is cut to 50 on its way to the database.
    QTest::keyClicks(legend.txtLegend[3], QString(60, QLatin1Char('g')));
    QTest::mouseClick(legend.cmdSave, Qt::LeftButton);
    EXPECT_EQ(fixture::columnTexts(*ps().keyDb, QStringLiteral("Activity"), QStringLiteral("Value3"), kSystem),
              QStringList{QString(50, QLatin1Char('g'))});
    QTest::mouseClick(legend.cmdExit, Qt::LeftButton);

    // A system without a legend gets a row of blanks.
    ps().currentSystemID = kOther;
    nav().open(navigation::Window::MapLegend);
    // A blank here is a single space, not an empty string; the eighth box stands for every box of
    // the row made for kOther.
    EXPECT_EQ(frmMapLegend().txtLegend[7]->text(), QStringLiteral(" "));
    EXPECT_EQ(fixture::countRows(*ps().keyDb, QStringLiteral("Activity"), kOther), 1);

    // A text typed after that blank is stored trimmed, as the other boxes store theirs; the boxes not typed in keep
    // their blank.
    QLineEdit* exits = frmMapLegend().txtLegend[0];
    exits->setFocus();
    // end(false) puts the cursor after the blank without selecting it, so the box holds " Exits "
    // before trimming and "Exits" after.
    exits->end(false);
    QTest::keyClicks(exits, QStringLiteral("Exits "));
    QTest::mouseClick(frmMapLegend().cmdSave, Qt::LeftButton);
    EXPECT_EQ(fixture::columnTexts(*ps().keyDb, QStringLiteral("Activity"), QStringLiteral("Form"), kOther),
              QStringList{QStringLiteral("Exits")});
    // LoggedUser is one of the columns not typed in, and still holds its single-space blank.
    EXPECT_EQ(fixture::columnTexts(*ps().keyDb, QStringLiteral("Activity"), QStringLiteral("LoggedUser"), kOther),
              QStringList{QStringLiteral(" ")});
    // Saving also writes the trimmed text back into the box.
    EXPECT_EQ(exits->text(), QStringLiteral("Exits"));
}

TEST_F(MapFilesTest, MapFileNumbersAreWholeNumbersOrEmptyForTheOwnSystem)
{
    // Each case pairs the typed text with the expected number, or nullopt for a refusal:
    // surrounding blanks are trimmed, an empty box gives the own system kSystem (5), and trailing
    // letters, fractions, negatives, zero and 40000 are all refused.
    const struct
    {
        const char* typed;
        std::optional<SystemNumber> number;
    } cases[] = {{"3", 3},
                 {" 12 ", 12},
                 {"", 5},
                 {"12abc", std::nullopt},
                 {"2.5", std::nullopt},
                 {"-1", std::nullopt},
                 {"0", std::nullopt},
                 {"40000", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(parseMapFileNumber(QString::fromLatin1(c.typed), kSystem), c.number) << c.typed;
}

TEST_F(MapFilesTest, SaveChecksTheDatabaseFirstAndChangesNothingOnError)
{
    FrmMapFiles& window = openMapFiles();
    // The window opens on the own system's number, and the first system line carries a leading
    // blank.
    EXPECT_EQ(window.txtMapFileID->text(), QStringLiteral("5"));
    EXPECT_EQ(window.lstSystems->item(0)->text(), QStringLiteral(" 2 - South"));

    // A file of plain text, so Save can only find out by opening it that it is no database.
    const QString notADatabase = folder.file(QStringLiteral("plain.pvx"));
    QFile file(notADatabase);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();
    window.txtMapFile->setText(notADatabase);
    // Clicking a system line copies its number into txtMapFileID, so the save below targets system
    // 2 with the bad file.
    clickListItem(window.lstSystems->item(0));
    EXPECT_EQ(window.txtMapFileID->text(), QStringLiteral("2"));
    // The OK is queued first so that the error box raised by the click below gets its answer.
    dialogs.answerMsgBox(dialogs::vbOK);
    QTest::mouseClick(window.cmdSave, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("Select Map File")));
    // On the error nothing moves: the current map-file number stays 5 and the KeySystem row keeps
    // MapFileID 0.
    EXPECT_EQ(ps().currentMapFileID, QStringLiteral("5"));
    EXPECT_EQ(fixture::columnTexts(*ps().keyDb, QStringLiteral("KeySystem"), QStringLiteral("MapFileID"), kSystem),
              QStringList{QStringLiteral("0")});

    // A number with trailing letters is refused in the same way, and again the current number does
    // not change.
    window.txtMapFileID->setText(QStringLiteral("2x"));
    dialogs.answerMsgBox(dialogs::vbOK);
    QTest::mouseClick(window.cmdSave, Qt::LeftButton);
    EXPECT_EQ(ps().currentMapFileID, QStringLiteral("5"));

    // The program folder's map database, system 2's map set.
    window.txtMapFile->clear();
    window.txtMapFileID->setText(QStringLiteral("2"));
    QTest::mouseClick(window.cmdSave, Qt::LeftButton);
    EXPECT_EQ(ps().currentMapFileID, QStringLiteral("2"));
    // With the path box empty, the map database is the delivered file in the program folder, and
    // its full path is what KeySystem.MapFile records.
    EXPECT_EQ(ps().mapDbPath, folder.file(DeliveredFiles::mapDbFileName));
    EXPECT_EQ(fixture::columnTexts(*ps().keyDb, QStringLiteral("KeySystem"), QStringLiteral("MapFile"), kSystem),
              QStringList{ps().mapDbPath});

    // An empty number is the system's own at once.
    window.txtMapFileID->clear();
    QTest::mouseClick(window.cmdSave, Qt::LeftButton);
    EXPECT_EQ(ps().currentMapFileID, QStringLiteral("5"));
    // The box is refilled with 5, so the window shows the number that was stored rather than the
    // empty text.
    EXPECT_EQ(window.txtMapFileID->text(), QStringLiteral("5"));
}

TEST_F(MapFilesTest, FolderConversionMovesTheFolderAndItsSubfoldersOrNothing)
{
    // The paths test the folder match: a subfolder of /maps/, an unrelated folder, and /Maps/,
    // which differs only in case.
    addMap(QStringLiteral("a"), QStringLiteral("/maps/a.bmp"));
    const qint32 b = addMap(QStringLiteral("b"), QStringLiteral("/maps/Old/b.bmp"));
    const qint32 c = addMap(QStringLiteral("c"), QStringLiteral("/other/c.bmp"));
    const qint32 d = addMap(QStringLiteral("d"), QStringLiteral("/Maps/d.bmp"));
    FrmMapFiles& window = openMapFiles();
    // The list shows one line per distinct folder, each ending in a slash, in the order the maps
    // were added; /Maps/ is kept apart from /maps/.
    QTest::mouseClick(window.cmdConvertPath, Qt::LeftButton);
    QStringList folders;
    for (int row = 0; row < window.lstPaths->count(); ++row)
        folders.append(window.lstPaths->item(row)->text());
    EXPECT_EQ(folders, (QStringList{QStringLiteral("/maps/"), QStringLiteral("/maps/Old/"), QStringLiteral("/other/"),
                                    QStringLiteral("/Maps/")}));

    clickListItem(window.lstPaths->item(0));
    window.txtNewPath->setText(folder.path());
    // Answers the confirmation before the click below raises it.
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Please confirm change: "));
    QTest::mouseClick(window.cmdConvert, Qt::LeftButton);
    // After a successful conversion the Cancel button reads Done.
    EXPECT_EQ(window.cmdCancel->text(), QStringLiteral("Done"));
    // /maps/Old/b.bmp becomes <folder>/Old/b.bmp: the /maps/ prefix is swapped for the new folder
    // and the subfolder part is kept, while c and the differently cased /Maps/ stay as they were.
    EXPECT_EQ(mapField(b, QStringLiteral("MapPath")).toString(), folder.path() + QStringLiteral("/Old/b.bmp"));
    EXPECT_EQ(mapField(c, QStringLiteral("MapPath")).toString(), QStringLiteral("/other/c.bmp"));
    EXPECT_EQ(mapField(d, QStringLiteral("MapPath")).toString(), QStringLiteral("/Maps/d.bmp"));

    // A path that would not fit its field stops the whole conversion before anything is written.
    QString error;
    // Every path starts with /, so each would gain a 251-character prefix; c's path, unchanged
    // afterwards, shows that no row was touched.
    EXPECT_FALSE(
        convertMapFolder(*activeSystem(), QStringLiteral("/"), QString(250, QLatin1Char('x')) + '/', nullptr, &error));
    EXPECT_EQ(mapField(c, QStringLiteral("MapPath")).toString(), QStringLiteral("/other/c.bmp"));
}

TEST_F(MapFilesTest, ImportCopiesMapsAndDoorsTranslatingLinksAndNumbering)
{
    // One 500 by 400 bitmap shared by all three source maps, so each row points at a readable
    // picture.
    const QString small = bitmap(QStringLiteral("small.bmp"), 500, 400);
    // System 2's maps: Shed is a child of Yard at (120, 90) and has Cellar below it, and Cellar
    // has Shed above it; the copies must get fresh IDs whose links point at each other.
    ASSERT_TRUE(fixture::write(
        *ps().mapDb,
        QStringLiteral("INSERT INTO Map (MapID, MapName, MapPath, MapParentID, MapAbove, MapBelow, ParentX, ParentY, "
                       "SystemNumber) VALUES (40007, 'Yard', ?, 0, 0, 0, 0, 0, 2), (40008, 'Shed', ?, 40007, 0, "
                       "40009, 120, 90, 2), (40009, 'Cellar', ?, 0, 40008, 0, 0, 0, 2)"),
        {small, small, small}));
    // Four source doors numbered 1 to 4: two share the label Gate, one links to Shed, and Loose
    // links to no map.
    addDoor(QStringLiteral("Gate"), QStringLiteral("        "), 40008, 5, 6, kOther, 1);
    addDoor(QStringLiteral("Gate"), QStringLiteral("        "), 0, 0, 0, kOther, 2);
    addDoor(QStringLiteral("Shed door"), QStringLiteral("K1          "), 40008, 5, 6, kOther, 3);
    addDoor(QStringLiteral("Loose"), QStringLiteral("        "), 0, 0, 0, kOther, 4);

    FrmMapFiles& window = openMapFiles();
    // A source that cannot be is refused before anything is asked: the open system itself (also typed as a
    // fraction), or a number no system has.
    const QList<std::pair<QString, QString>> refused{
        {"5.2", "You are not allowed to inport maps to where they already exist."},
        {"9", "There is no key system #9 to import from."},
    };
    // For each refused entry an OK is queued with the exact refusal text, and then the import
    // button is clicked.
    for (const auto& [typed, refusal] : refused) {
        type(window.txtMapFileID, typed);
        dialogs.answerMsgBox(dialogs::vbOK, refusal);
        QTest::mouseClick(window.cmdImportMaps, Qt::LeftButton);
    }
    // Neither refusal copied any map into the own system.
    EXPECT_EQ(fixture::countRows(*ps().mapDb, QStringLiteral("Map"), kSystem), 0);

    // Typed, not picked in the list: the question still names the system.
    type(window.txtMapFileID, QStringLiteral("2"));
    // Three answers in order: yes to the question naming the source, yes to a second question, and
    // OK to the summary box.
    dialogs
        .answerMsgBox(dialogs::vbYes, QStringLiteral("This will import Doors and Maps from system #2 -  2 - South, "
                                                     "continue?"))
        .answerMsgBox(dialogs::vbYes)
        .answerMsgBox(dialogs::vbOK);
    QTest::mouseClick(window.cmdImportMaps, Qt::LeftButton);
    // The three counts match the three maps copied, the three doors copied and the one door left
    // out.
    EXPECT_EQ(dialogs.messages().last(), importSummaryText({3, 3, 1}));

    const std::optional<QList<MapRecord>> maps = readMapSet(*ps().mapDb, kSystem);
    ASSERT_TRUE(maps);
    ASSERT_EQ(maps->size(), 3);
    const MapRecord& yard = (*maps)[0];
    const MapRecord& shed = (*maps)[1];
    const MapRecord& cellar = (*maps)[2];
    // Copied names are stored through storedMapName for the own system, 5, rather than kept as
    // plain source names.
    EXPECT_EQ(shed.mapName, storedMapName(QStringLiteral("Shed"), 5));
    // The parent, below and above links hold the new IDs of the copies, not 40007 to 40009.
    EXPECT_EQ(shed.parentId, yard.mapId);
    EXPECT_EQ(shed.below, cellar.mapId);
    EXPECT_EQ(cellar.above, shed.mapId);
    // The parent point carries over unchanged.
    EXPECT_EQ(shed.parentX, 120.0f);
    // Importing does not switch the system over to the source's maps.
    EXPECT_EQ(ps().currentMapFileID, QStringLiteral("5"));

    // Door numbers count from 1 in source order; the second door labelled Gate is left out.
    EXPECT_EQ(doorField(50001, QStringLiteral("LinkMapID")).toInt(), shed.mapId);
    EXPECT_EQ(doorField(50002, QStringLiteral("DoorLabel")).toString(), QStringLiteral("Shed door"));
    // Loose had no map and keeps link 0; it is third because the second Gate is skipped.
    EXPECT_EQ(doorField(50003, QStringLiteral("LinkMapID")).toInt(), 0);
    // lastDoorNumber ends at the last number handed out, 3.
    EXPECT_EQ(ps().lastDoorNumber, 3.0);
    // The source system's four doors stay where they are: the import copies them and does not move
    // them.
    EXPECT_EQ(fixture::countRows(*ps().keyDb, QStringLiteral("Doors"), kOther), 4);
}

// The system line clicked is the import's source, not a map-file number to save: after the import the window
// shows the number as stored, Done leaves without a question and the system goes on showing its own maps.
TEST_F(MapFilesTest, AfterAnImportDoneAsksNothingAndTheSystemKeepsItsOwnMapFileNumber)
{
    // One map and one door in kOther, enough for the import to have something to copy.
    addMap(QStringLiteral("Yard"), bitmap(QStringLiteral("yard.bmp"), 500, 400), 0, 0, 0, kOther);
    addDoor(QStringLiteral("Gate"), QStringLiteral("        "), 0, 0, 0, kOther, 1);
    FrmMapFiles& window = openMapFiles();
    // Clicking the first system line fills in 2 as the source.
    clickListItem(window.lstSystems->item(0));
    ASSERT_EQ(window.txtMapFileID->text(), QStringLiteral("2"));
    // Yes, yes and OK, in the same order as in the full import test above.
    dialogs.answerMsgBox(dialogs::vbYes).answerMsgBox(dialogs::vbYes).answerMsgBox(dialogs::vbOK);
    QTest::mouseClick(window.cmdImportMaps, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().last(), importSummaryText({1, 1, 0}));
    // After the import the box goes back to the own system's 5.
    EXPECT_EQ(window.txtMapFileID->text(), QStringLiteral("5"));

    QTest::mouseClick(window.cmdDone, Qt::LeftButton);
    // No queued answer is left over, so Done raised no box.
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(window.isUnloaded());
    // The KeySystem row keeps MapFileID 0, so the clicked 2 was never saved as the system's
    // map-file number.
    EXPECT_EQ(fixture::columnTexts(*ps().keyDb, QStringLiteral("KeySystem"), QStringLiteral("MapFileID"), kSystem),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(ps().currentMapFileID, QStringLiteral("5"));
}

// Every declared field of a table but its row identity, as the file itself declares them.
QStringList declaredFields(const db::Database& database, const QString& table)
{
    QStringList fields;
    database.forEachRow(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE name <> 'rowid'"), {table},
                        [&fields](const QVariantList& v) {
                            fields << v[0].toString();
                            return true;
                        });
    return fields;
}

// Sets every declared field of the row to a value of its type that no default gives, so a field the copy
// leaves out shows as a difference; a field added to the table later takes part by itself.
void setEveryField(const db::Database& database, const QString& table, const QString& keyField, const QVariant& key)
{
    // n is the column's position counting from 1, with the key column included, so every column
    // gets a different value and the key still uses up its number.
    int n = 0;
    database.forEachRow(
        QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE name <> 'rowid'"), {table},
        [&](const QVariantList& v) {
            const QString type = v[1].toString();
            ++n;
            // Text types get "v" plus the position, BOOLEAN gets 1, FLOAT and DOUBLE get the
            // position plus 0.5, and any other type gets 100 plus the position; MapName, the
            // second column of Map, therefore gets "v2".
            const QVariant value = type.startsWith(QLatin1String("VARCHAR")) || type == "TEXT"
                                       ? QVariant(QStringLiteral("v%1").arg(n))
                                   : type == "BOOLEAN"                   ? QVariant(1)
                                   : type == "FLOAT" || type == "DOUBLE" ? QVariant(n + 0.5)
                                                                         : QVariant(100 + n);
            // The key field is never updated, so the WHERE clause keeps finding the row.
            if (v[0].toString() != keyField) {
                EXPECT_TRUE(fixture::write(
                    database, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, v[0].toString(), keyField),
                    {value, key}));
            }
            return true;
        });
}

// The row's fields as text, those the copy is to give anew left out.
QMap<QString, QString> rowFields(const db::Database& database, const QString& table, const QString& keyField,
                                 const QVariant& key, const QStringList& givenAnew)
{
    // The map is keyed by field name, so comparing two rows compares them field by field and names
    // any field that differs.
    QMap<QString, QString> row;
    for (const QString& field : declaredFields(database, table)) {
        // Each field not given anew is read by its own query; a value the query cannot return
        // becomes an empty string.
        if (!givenAnew.contains(field))
            row[field] =
                database.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(field, table, keyField), {key})
                    .value_or(QVariant())
                    .toString();
    }
    return row;
}

TEST_F(MapFilesTest, ImportCopiesEveryFieldOfAMapAndADoor)
{
    const qint32 sourceMap =
        addMap(QStringLiteral("Yard"), bitmap(QStringLiteral("yard.bmp"), 500, 400), 0, 0, 0, kOther);
    const double sourceDoor = addDoor(QStringLiteral("Gate"), QStringLiteral("        "), 0, 0, 0, kOther, 1);
    // Every Map and Doors field of the source rows gets a distinctive value before the links and
    // system numbers are set back below.
    setEveryField(*ps().mapDb, QStringLiteral("Map"), QStringLiteral("MapID"), sourceMap);
    setEveryField(*ps().keyDb, QStringLiteral("Doors"), QStringLiteral("DoorID"), sourceDoor);
    // The links of the source map name no copied map, so their copies are 0; the door's map is translated.
    ASSERT_TRUE(fixture::write(*ps().mapDb,
                               QStringLiteral("UPDATE Map SET SystemNumber = ?, MapParentID = 0, MapAbove = 0, "
                                              "MapBelow = 0 WHERE MapID = ?"),
                               {kOther, sourceMap}));
    ASSERT_TRUE(fixture::write(*ps().keyDb,
                               QStringLiteral("UPDATE Doors SET SystemNumber = ?, LinkMapID = ? WHERE DoorID = ?"),
                               {kOther, sourceMap, sourceDoor}));

    QString error;
    // Calling the import directly skips the questions; error carries the reason for any failure
    // into the test output.
    ASSERT_TRUE(importMapsAndDoors(*activeSystem(), kOther, &error)) << error.toStdString();

    const std::optional<QList<MapRecord>> maps = readMapSet(*ps().mapDb, kSystem);
    ASSERT_TRUE(maps);
    ASSERT_EQ(maps->size(), 1);
    const qint32 copiedMap = maps->first().mapId;
    // Door 1 of the own system: 5 × 10000 + 1 = 50001.
    const double copiedDoor = kSystem * 10000.0 + 1;
    // The copy gives these fields new values, so both sides leave them out of the comparison.
    const QStringList mapGivenAnew{"MapID", "MapName", "SystemNumber"};
    EXPECT_EQ(rowFields(*ps().mapDb, QStringLiteral("Map"), QStringLiteral("MapID"), copiedMap, mapGivenAnew),
              rowFields(*ps().mapDb, QStringLiteral("Map"), QStringLiteral("MapID"), sourceMap, mapGivenAnew));
    // The stored name is rebuilt from the source's "v2" for the own system.
    EXPECT_EQ(maps->first().mapName, storedMapName(QStringLiteral("v2"), kSystem));
    const QStringList doorGivenAnew{"DoorID", "SystemNumber", "LinkMapID"};
    EXPECT_EQ(rowFields(*ps().keyDb, QStringLiteral("Doors"), QStringLiteral("DoorID"), copiedDoor, doorGivenAnew),
              rowFields(*ps().keyDb, QStringLiteral("Doors"), QStringLiteral("DoorID"), sourceDoor, doorGivenAnew));
    // The copied door links to the copied map, not to the source map.
    EXPECT_EQ(doorField(copiedDoor, QStringLiteral("LinkMapID")).toInt(), copiedMap);
}

} // namespace
