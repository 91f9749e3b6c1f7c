// The writers of the tables with a row type, one table each: every field the file declares is written by the
// writer and read back by the row type as written. The tables' owners reach up to the maps, so the table of
// tables sits with the maps' tests.

#include "common/PatternRow.h"
#include "common/ProgramState.h"
#include "doors/DoorRow.h"
#include "keyusers/HistoryRow.h"
#include "keyusers/KeyUnitRow.h"
#include "keyusers/KeyUserStore.h"
#include "mainwindow/RegisterRow.h"
#include "maps/MapRecords.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/Recordset.h"
#include "platform/db/WritePath.h"
#include "shell/Departments.h"
#include "shell/KeySystemRow.h"
#include "shell/ProgramUsers.h"
#include "support/KeySystemFixture.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QVariantMap>

#include <functional>
#include <map>
#include <string>

namespace {

// A row of a table by field name.
using Fields = QVariantMap;
using RowWork = std::function<bool(const db::Database&, const Fields&, QString*)>;
// Writes one field of the one row, named by its place in the column list, through the table's field writer.
using FieldWork = std::function<bool(const db::Database&, int field, const Fields&, QString*)>;

// Builds the value list in the order of the column list, so a row type's reader that takes values
// by place gets each value at its own place. For example, the columns "A, B" and the row {B: 2, A:
// 1} give [1, 2]. The split is on ", " exactly, and a column the row lacks gives an invalid
// QVariant at its place.
QVariantList valuesOf(const Fields& row, const QString& columns)
{
    QVariantList values;
    for (const QString& column : columns.split(QStringLiteral(", ")))
        values << row.value(column);
    return values;
}

// The one row of the table.
qint64 onlyRowid(const db::Database& database, const QString& table)
{
    // Each test deletes every row before adding one, so this query has the single row just
    // written. An empty result falls back to an invalid QVariant, whose toLongLong is 0.
    return database.scalar(QStringLiteral("SELECT rowid FROM %1").arg(table)).value_or(QVariant()).toLongLong();
}

// Describes one table: how to add its row, rewrite it whole, rewrite one field, and read it back.
// An empty std::function makes the tests skip that step for the table.
struct TableWriter
{
    QString table;
    // Makes databaseOf pick the map database instead of the key database.
    bool inMapDb = false;
    QString columns;            // the row type's column list
    // The first test adds these to the column list before comparing it with the declared fields;
    // KeyUsers hands SystemNumber this way.
    QStringList handedApart;    // declared fields the writer is handed beside the row
    // Left out of every comparison of stored with given values and skipped by the field test,
    // since the written value is not what the file stores; for example, the history id field and
    // MapID.
    QStringList givenByTheFile; // fields the database gives a new row itself
    RowWork insert;             // makes the row through the row type's reader, adds it through its writer
    RowWork rewrite; // rewrites the one row through the writer; none for a table only ever added to or written by field
    // The rewrite test copies these from the round-1 row into the round-2 row before rewriting, so
    // they keep their first values.
    QStringList keptByRewrite; // the fields that pick the row to rewrite
    // Reads the one row through the row type and compares it with the row made of the fields.
    std::function<bool(const db::Database&, const Fields&)> readsBackAs;
    // Its int is the field's place in the column list, not in the declared fields.
    FieldWork rewriteField; // none for a table whose fields are only ever written whole
};

// EXPECT_TRUE records a failure when nothing was read, and the short-circuit then returns false
// instead of dereferencing an empty optional.
template <typename Row> bool readsOne(const Row& expected, const std::optional<Row>& read)
{
    EXPECT_TRUE(read);
    return read && *read == expected;
}

// The one row of a table as a recordset on it reads it, for the row types of shared recordsets.
template <typename Row>
std::optional<Row> recordsetRow(const db::Database& database, const QString& table, Row (*rowOf)(const db::Recordset&))
{
    db::Recordset rs;
    // A table that fails to open or has no row gives nullopt, which readsOne then reports as a
    // failure.
    if (!rs.openTable(database, table) || rs.eof())
        return std::nullopt;
    // Reads the row the recordset stands on after opening, which is the only row because the table
    // was emptied first.
    return rowOf(rs);
}

// registerRowOf is also called with a value list, so this named function fixes which form
// recordsetRow's function-pointer parameter receives.
RegisterRow registerRowOfRecordset(const db::Recordset& allKeys)
{
    return registerRowOf(allKeys);
}

// Serves the same purpose as the register wrapper above, because keySystemOf is also called with a
// value list.
KeySystemRow keySystemOfRecordset(const db::Recordset& keySystem)
{
    return keySystemOf(keySystem);
}

// Builds a fresh list on each call. Each lambda captures its helpers by value, so the entries stay
// valid after this function returns.
std::vector<TableWriter> tableWriters()
{
    // Each ...OfFields helper orders the field map by the table's column list and hands the values
    // to the row type's reader, so a test row made by field name becomes the row type the writers
    // take.
    const auto doorOfFields = [](const Fields& row) { return doorOf(valuesOf(row, doorColumns())); };
    const auto keyUserOfFields = [](const Fields& row) { return keyUserOf(valuesOf(row, keyUserColumns())); };
    const auto userOfFields = [](const Fields& row) {
        return programusers::programUserOf(valuesOf(row, programusers::programUserColumns()));
    };
    const auto patternOfFields = [](const Fields& row) {
        // The pattern reader also takes the set of fields to fill; passing all of them makes every
        // listed column count.
        return patternOf(allPatternFields(), valuesOf(row, patternColumns()));
    };
    const auto departmentOfFields = [](const Fields& row) { return departmentOf(valuesOf(row, departmentColumns())); };
    const auto keySystemOfFields = [](const Fields& row) { return keySystemOf(valuesOf(row, keySystemColumns())); };
    const auto registerOfFields = [](const Fields& row) { return registerRowOf(valuesOf(row, registerColumns())); };
    // The returned and the lost units' tables hold the same fields under their own names.
    const auto history = [](HistoryKind kind) {
        // Captures the kind, so each history table builds its row from its own column names.
        const auto historyOfFields = [kind](const Fields& row) {
            return historyRowOf(valuesOf(row, historyColumns(kind)));
        };
        // The history tables live in the key database, hand nothing apart, and leave only their id
        // field to the file. A rewrite picks the single row by rowid and names every history
        // field.
        return TableWriter{historyTable(kind),
                           false,
                           historyColumns(kind),
                           {},
                           {historyIdField(kind)},
                           [=](const db::Database& keyDb, const Fields& row, QString* error) {
                               return insertHistoryRow(keyDb, kind, historyOfFields(row), error);
                           },
                           [=](const db::Database& keyDb, const Fields& row, QString* error) {
                               return updateHistoryRow(keyDb, kind, onlyRowid(keyDb, historyTable(kind)),
                                                       allHistoryFields(), historyOfFields(row), error);
                           },
                           {},
                           [=](const db::Database& keyDb, const Fields& row) {
                               std::optional<HistoryRow> read;
                               // The reader is given no filter. The callback returns false to stop
                               // after the first row, which is the only one.
                               readHistoryRows(keyDb, kind, QString(), {}, [&read](qint64, const HistoryRow& entry) {
                                   read = entry;
                                   return false;
                               });
                               HistoryRow expected = historyOfFields(row);
                               // The id is given by the file and is not among the written fields,
                               // so the value read is copied into the expected row; only the
                               // written fields then decide the comparison.
                               expected.entryId = read ? read->entryId : std::nullopt;
                               return readsOne(expected, read);
                           },
                           [=](const db::Database& keyDb, int field, const Fields& row, QString* error) {
                               // The place in the column list is cast straight to the field enum,
                               // so the enum's values are taken to follow the column order; the
                               // Patterns entry instead shifts by one.
                               return updateHistoryRow(keyDb, kind, onlyRowid(keyDb, historyTable(kind)),
                                                       {HistoryField(field)}, historyOfFields(row), error);
                           }};
    };
    // The members of each entry follow TableWriter's order: table, inMapDb, columns, handedApart,
    // givenByTheFile, insert, rewrite, keptByRewrite, readsBackAs, rewriteField.
    return {
        {QStringLiteral("Department"),
         false,
         departmentColumns(),
         {},
         {},
         [=](const db::Database& keyDb, const Fields& row, QString* error) {
             return insertDepartmentRow(keyDb, departmentOfFields(row), error);
         },
         [=](const db::Database& keyDb, const Fields& row, QString* error) {
             // The rewrite writes the whole row, picked by a WHERE clause with the single rowid
             // bound to its placeholder.
             return updateDepartmentRows(keyDb, departmentOfFields(row), QStringLiteral("WHERE rowid = ?"),
                                         {onlyRowid(keyDb, QStringLiteral("Department"))}, error);
         },
         {},
         [=](const db::Database& keyDb, const Fields& row) {
             std::optional<DepartmentRow> read;
             // Departments are read back by a plain SELECT of the column list through the
             // value-list reader, stopping after the first row. This entry has no field writer, so
             // the field test skips it.
             keyDb.forEachRow(QStringLiteral("SELECT %1 FROM Department").arg(departmentColumns()), {},
                              [&read](const QVariantList& values) {
                                  read = departmentOf(values);
                                  return false;
                              });
             return readsOne(departmentOfFields(row), read);
         },
         {}},
        history(HistoryKind::Returned),
        history(HistoryKind::Lost),
        {QStringLiteral("KeySystem"),
         false,
         keySystemColumns(),
         {},
         {},
         [=](const db::Database& keyDb, const Fields& row, QString* error) {
             // KeySystem has no whole-row rewrite, so the round-trip test stops after the add; its
             // fields are still rewritten one at a time by the field test.
             return insertKeySystemRow(keyDb, keySystemOfFields(row), error);
         },
         {},
         {},
         [=](const db::Database& keyDb, const Fields& row) {
             std::optional<KeySystemRow> read;
             readKeySystemRows(keyDb, QString(), {}, [&read](const KeySystemRow& system) {
                 read = system;
                 return false;
             });
             // The row is read twice, by the row reader and by the recordset form, and both must
             // equal the written row.
             return readsOne(keySystemOfFields(row), read) &&
                    readsOne(keySystemOfFields(row),
                             recordsetRow(keyDb, QStringLiteral("KeySystem"), keySystemOfRecordset));
         },
         [=](const db::Database& keyDb, int field, const Fields& row, QString* error) {
             // Writes the single named field of the row picked by rowid; the other fields of the
             // row type passed in are expected to stay untouched.
             return updateKeySystemFields(keyDb, {KeySystemField(field)}, keySystemOfFields(row),
                                          QStringLiteral("WHERE rowid = ?"),
                                          {onlyRowid(keyDb, QStringLiteral("KeySystem"))}, error);
         }},
        {QStringLiteral("AllKeys"),
         false,
         registerColumns(),
         {},
         {},
         [=](const db::Database& keyDb, const Fields& row, QString* error) {
             return insertRegisterRow(keyDb, registerOfFields(row), error);
         },
         [=](const db::Database& keyDb, const Fields& row, QString* error) {
             // The whole-row rewrite names every register field, picking the row by rowid.
             return updateRegisterFields(keyDb, allRegisterFields(), registerOfFields(row),
                                         QStringLiteral("WHERE rowid = ?"),
                                         {onlyRowid(keyDb, QStringLiteral("AllKeys"))}, error);
         },
         {},
         [=](const db::Database& keyDb, const Fields& row) {
             std::optional<RegisterRow> read;
             readRegisterRows(keyDb, QString(), {}, [&read](const RegisterRow& key) {
                 read = key;
                 return false;
             });
             // As with KeySystem, the register row must come back equal through both the reader
             // and the recordset form.
             return readsOne(registerOfFields(row), read) &&
                    readsOne(registerOfFields(row),
                             recordsetRow(keyDb, QStringLiteral("AllKeys"), registerRowOfRecordset));
         },
         [=](const db::Database& keyDb, int field, const Fields& row, QString* error) {
             return updateRegisterFields(keyDb, {RegisterField(field)}, registerOfFields(row),
                                         QStringLiteral("WHERE rowid = ?"),
                                         {onlyRowid(keyDb, QStringLiteral("AllKeys"))}, error);
         }},
        {QStringLiteral("Doors"),
         false,
         doorColumns(),
         {},
         {},
         [=](const db::Database& keyDb, const Fields& row, QString* error) {
             // Doors has keptByRewrite entries but no rewrite, so those keys take effect only if a
             // rewrite is added.
             return insertDoorRow(keyDb, doorOfFields(row), error);
         },
         {},
         {QStringLiteral("SystemNumber"), QStringLiteral("DoorID")},
         [=](const db::Database& keyDb, const Fields& row) {
             std::optional<Door> read;
             readDoorRows(keyDb, QString(), {}, [&read](const Door& door) {
                 read = door;
                 return false;
             });
             return readsOne(doorOfFields(row), read);
         },
         [=](const db::Database& keyDb, int field, const Fields& row, QString* error) {
             // Updates one door field by rowid, so the field test checks that only the named
             // column changes.
             return updateDoorFields(keyDb, {DoorField(field)}, doorOfFields(row), QStringLiteral("WHERE rowid = ?"),
                                     {onlyRowid(keyDb, QStringLiteral("Doors"))}, error);
         }},
        {QStringLiteral("KeyUnit"),
         false,
         keyUnitColumns(),
         {},
         {},
         [=](const db::Database& keyDb, const Fields& row, QString* error) {
             // The key unit row is built inline from the column list, with no shared helper.
             return insertKeyUnitRow(keyDb, keyUnitOf(valuesOf(row, keyUnitColumns())), error);
         },
         {},
         {},
         [=](const db::Database& keyDb, const Fields& row) {
             std::optional<KeyUnitRecord> read;
             readKeyUnitRows(keyDb, QString(), {}, [&read](const KeyUnitRecord& unit) {
                 read = unit;
                 return false;
             });
             return readsOne(keyUnitOf(valuesOf(row, keyUnitColumns())), read);
         },
         [=](const db::Database& keyDb, int field, const Fields& row, QString* error) {
             return updateKeyUnitFields(keyDb, {KeyUnitField(field)}, keyUnitOf(valuesOf(row, keyUnitColumns())),
                                        QStringLiteral("WHERE rowid = ?"),
                                        {onlyRowid(keyDb, QStringLiteral("KeyUnit"))}, error);
         }},
        {QStringLiteral("KeyUsers"),
         false,
         keyUserColumns(),
         {QStringLiteral("SystemNumber")},
         {},
         [=](const db::Database& keyDb, const Fields& row, QString* error) {
             // SystemNumber is outside the key user's column list. It is read from the field map
             // and handed beside the row, so the stored comparison still checks it against its
             // round-1 value.
             return insertKeyUserRow(keyDb, SystemNumber(row.value(QStringLiteral("SystemNumber")).toInt()),
                                     keyUserOfFields(row), error);
         },
         {},
         {QStringLiteral("SystemNumber")},
         [=](const db::Database& keyDb, const Fields& row) {
             std::optional<KeyUser> read;
             // Only the listed columns are selected, so this read-back leaves SystemNumber out;
             // storedFields covers it because it walks every declared field.
             keyDb.forEachRow(QStringLiteral("SELECT %1 FROM KeyUsers").arg(keyUserColumns()), {},
                              [&read](const QVariantList& values) {
                                  read = keyUserOf(values);
                                  return false;
                              });
             return readsOne(keyUserOfFields(row), read);
         },
         [=](const db::Database& keyDb, int field, const Fields& row, QString* error) {
             // Because SystemNumber is not in the column list, the field test never rewrites it,
             // and it keeps its round-1 value in the expected row.
             return updateKeyUserFields(keyDb, {KeyUserField(field)}, keyUserOfFields(row),
                                        QStringLiteral("WHERE rowid = ?"),
                                        {onlyRowid(keyDb, QStringLiteral("KeyUsers"))}, error);
         }},
        {QStringLiteral("ProgramUsers"),
         false,
         programusers::programUserColumns(),
         {},
         {},
         [=](const db::Database& keyDb, const Fields& row, QString* error) {
             return programusers::insertProgramUserRow(keyDb, userOfFields(row), error);
         },
         [=](const db::Database& keyDb, const Fields& row, QString* error) {
             // ProgramUsers has a whole-row rewrite by rowid but no field writer, so only the
             // round-trip test covers its rewrite.
             return programusers::updateProgramUserRow(keyDb, onlyRowid(keyDb, QStringLiteral("ProgramUsers")),
                                                       userOfFields(row), error);
         },
         {},
         [=](const db::Database& keyDb, const Fields& row) {
             std::optional<programusers::FoundUser> read;
             // Reads the row through the same value-list reader the writer's row is built from,
             // stopping at the first row.
             keyDb.forEachRow(QStringLiteral("SELECT %1 FROM ProgramUsers").arg(programusers::programUserColumns()), {},
                              [&read](const QVariantList& values) {
                                  read = programusers::programUserOf(values);
                                  return false;
                              });
             return readsOne(userOfFields(row), read);
         },
         {}},
        {QStringLiteral("Patterns"),
         false,
         patternColumns(),
         {},
         {},
         [=](const db::Database& keyDb, const Fields& row, QString* error) {
             return insertPatternRow(keyDb, patternOfFields(row), error);
         },
         [=](const db::Database& keyDb, const Fields& row, QString* error) {
             // The whole-row rewrite passes every pattern field, just as the reader below does.
             return updatePatternRows(keyDb, allPatternFields(), patternOfFields(row),
                                      QStringLiteral("WHERE rowid = ?"), {onlyRowid(keyDb, QStringLiteral("Patterns"))},
                                      error);
         },
         {},
         [=](const db::Database& keyDb, const Fields& row) {
             std::optional<PatternRow> read;
             // The reader fills only the fields it is given; passing all of them makes a dropped
             // column show as a difference.
             readPatternRows(keyDb, allPatternFields(), QString(), {}, [&read](const PatternRow& pattern) {
                 read = pattern;
                 return false;
             });
             return readsOne(patternOfFields(row), read);
         },
         [=](const db::Database& keyDb, int field, const Fields& row, QString* error) {
             // The row id stands before the fields of the column list.
             return updatePatternRows(keyDb, {PatternField(field + 1)}, patternOfFields(row),
                                      QStringLiteral("WHERE rowid = ?"), {onlyRowid(keyDb, QStringLiteral("Patterns"))},
                                      error);
         }},
        {QStringLiteral("Map"),
         true,
         mapColumns(),
         {},
         {QStringLiteral("MapID")},
         [](const db::Database& mapDb, const Fields& row, QString* error) {
             // The insert gives back an optional, and only whether it holds a value counts as
             // success here. The table name is passed explicitly.
             return insertMapRow(mapDb, QStringLiteral("Map"), mapOf(valuesOf(row, mapColumns())), error).has_value();
         },
         {},
         {},
         [](const db::Database& mapDb, const Fields& row) {
             std::optional<MapRecord> read;
             readMapRows(mapDb, QStringLiteral("Map"), QString(), {}, [&read](const MapRecord& map) {
                 read = map;
                 return false;
             });
             MapRecord expected = mapOf(valuesOf(row, mapColumns()));
             // MapID is given by the file, so the value read is copied into the expected row;
             // nothing read leaves 0, and readsOne fails on the empty optional anyway.
             expected.mapId = read ? read->mapId : 0;
             return readsOne(expected, read);
         },
         [](const db::Database& mapDb, int field, const Fields& row, QString* error) {
             // Updates one map field, cast from its place in the column list, on the single row
             // picked by rowid.
             return updateMapFields(mapDb, QStringLiteral("Map"), {MapField(field)}, mapOf(valuesOf(row, mapColumns())),
                                    QStringLiteral("WHERE rowid = ?"), {onlyRowid(mapDb, QStringLiteral("Map"))},
                                    error);
         }},
    };
}

class RowWritersTest : public ::testing::Test
{
protected:
    // Opens the program folder's databases and then the map database from the same folder. An
    // ASSERT failure here stops the test before any table is touched.
    void SetUp() override
    {
        QString failure;
        ASSERT_TRUE(folder.openDatabases(&failure)) << failure.toStdString();
        // The map database is opened separately from a file in the folder and is kept in the
        // optional until the fixture ends.
        mapDb = db::Database::open(folder.file(QStringLiteral("MapSystem.pvx")), &failure);
        ASSERT_TRUE(mapDb) << failure.toStdString();
    }

    // Non-map tables use the key database held by the program state that the folder opened.
    const db::Database& databaseOf(const TableWriter& writer) const { return writer.inMapDb ? *mapDb : *ps().keyDb; }

    // Every declared field of the table but its row identity, with its declared type, as the file declares it,
    // so a field added to the table later takes part by itself.
    static QList<std::pair<QString, QString>> declaredFields(const db::Database& database, const QString& table)
    {
        QList<std::pair<QString, QString>> fields;
        database.forEachRow(QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE name <> 'rowid'"),
                            {table}, [&fields](const QVariantList& v) {
                                fields.append({v[0].toString(), v[1].toString()});
                                return true;
                            });
        return fields;
    }

    // A value of each declared field's type that no default gives and no other field or round has, so a field
    // the writer leaves out or the row type drops shows as a difference.
    static Fields everyField(const db::Database& database, const QString& table, int round)
    {
        // Fields start empty; n counts declared fields from 1 and makes each value differ by
        // field, while round makes it differ between the add and the rewrite.
        Fields row;
        int n = 0;
        for (const auto& [name, type] : declaredFields(database, table)) {
            ++n;
            // Text gets "v<n>-<round>", so the third field in round 2 gets "v3-2". BOOLEAN gets 1
            // in round 1 and 0 in round 2. DATETIME gets year 2000+round, day n, hour round and
            // minute n, so round 1, field 3 gives 2001-01-03 01:03. Any other type gets
            // 100*round+n, so the fourth field gets 104, then 204.
            row[name] = type.startsWith(QLatin1String("VARCHAR")) || type == QLatin1String("TEXT")
                            ? QVariant(QStringLiteral("v%1-%2").arg(n).arg(round))
                        : type == QLatin1String("BOOLEAN") ? QVariant(round == 1 ? 1 : 0)
                        // As a reader finds a date and time stored.
                        : type == QLatin1String("DATETIME")
                            ? QVariant(QDateTime(QDate(2000 + round, 1, n), QTime(round, n))
                                           .toString(QLatin1String(db::dateTimeFormat)))
                            : QVariant(100 * round + n);
        }
        return row;
    }

    // Fields by name as texts, which a failure shows readably.
    using Texts = std::map<std::string, std::string>;

    // The fields as stored, those the file gives left out.
    static Texts storedFields(const db::Database& database, const TableWriter& writer)
    {
        // Each kept field is read by its own scalar query and turned to text, so values of any
        // type compare against the given row's texts.
        Texts stored;
        for (const auto& field : declaredFields(database, writer.table)) {
            const QString& name = field.first;
            // File-given fields are skipped, since their stored values are not the ones the test
            // wrote.
            if (!writer.givenByTheFile.contains(name))
                stored[name.toStdString()] =
                    database.scalar(QStringLiteral("SELECT %1 FROM %2").arg(name, writer.table))
                        .value_or(QVariant())
                        .toString()
                        .toStdString();
        }
        return stored;
    }

    // Gives the expected side of the comparison in the same sorted, text form as storedFields,
    // leaving out the same fields, so a failure prints both maps field by field.
    static Texts asTexts(const Fields& row, const QStringList& leftOut)
    {
        Texts texts;
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (!leftOut.contains(it.key()))
                texts[it.key().toStdString()] = it->toString().toStdString();
        }
        return texts;
    }

    // Opened in SetUp; the key database reached through ps() comes from it, and so does the map
    // database's file.
    ProgramFolder folder;
    // Empty until SetUp opens it; databaseOf dereferences it only for map tables.
    std::optional<db::Database> mapDb;
};

// A field the file declares but the column list lacks would be dropped by the writer and never read.
TEST_F(RowWritersTest, EachColumnListIsEveryDeclaredFieldButThoseHandedApart)
{
    for (const TableWriter& writer : tableWriters()) {
        SCOPED_TRACE(writer.table.toStdString());
        QStringList declared;
        // Declared names come from the file itself, so a new column shows up here without changing
        // this test.
        for (const auto& field : declaredFields(databaseOf(writer), writer.table))
            declared << field.first;
        // Both lists are sorted, so order does not matter. A listed name the file does not declare
        // fails the comparison as well.
        QStringList listed = writer.columns.split(QStringLiteral(", ")) + writer.handedApart;
        declared.sort();
        listed.sort();
        EXPECT_EQ(listed, declared);
    }
}

// Each field is stored as given and read back by the row type, both when a row is added and when the writer
// rewrites it.
TEST_F(RowWritersTest, EveryFieldWrittenIsStoredAndReadBackAsWritten)
{
    for (const TableWriter& writer : tableWriters()) {
        SCOPED_TRACE(writer.table.toStdString());
        const db::Database& database = databaseOf(writer);
        // Emptying the table first means onlyRowid and the first-row readers find exactly the row
        // this test adds.
        ASSERT_TRUE(fixture::write(database, QStringLiteral("DELETE FROM %1").arg(writer.table)));

        const Fields added = everyField(database, writer.table, 1);
        QString error;
        // The insert runs inside db::write, which passes its own reason pointer; the text it fills
        // ends up in error and is printed if the write fails.
        ASSERT_TRUE(db::write(
            database, [&](QString* reason) { return writer.insert(database, added, reason); }, &error))
            << error.toStdString();
        // Every declared field except the file-given ones must be stored exactly as written,
        // including fields handed apart.
        EXPECT_EQ(storedFields(database, writer), asTexts(added, writer.givenByTheFile));
        EXPECT_TRUE(writer.readsBackAs(database, added));

        // Tables without a whole-row rewrite end here; their field writers are covered by the next
        // test.
        if (!writer.rewrite)
            continue;
        Fields rewritten = everyField(database, writer.table, 2);
        // Keys that pick the row keep their round-1 values, while every other field gets its
        // round-2 value.
        for (const QString& key : writer.keptByRewrite)
            rewritten[key] = added.value(key);
        ASSERT_TRUE(db::write(
            database, [&](QString* reason) { return writer.rewrite(database, rewritten, reason); }, &error))
            << error.toStdString();
        // After the rewrite, the stored row must hold the round-2 values, and the row type must
        // read them back.
        EXPECT_EQ(storedFields(database, writer), asTexts(rewritten, writer.givenByTheFile));
        EXPECT_TRUE(writer.readsBackAs(database, rewritten));
    }
}

// A write of one field gives that field alone its new value and leaves every other as stored, so a field writer
// that names the wrong column, or writes more than it is asked, shows.
TEST_F(RowWritersTest, AFieldWriterWritesTheFieldNamedAndNoOther)
{
    for (const TableWriter& writer : tableWriters()) {
        // Department and ProgramUsers have no field writer and are skipped.
        if (!writer.rewriteField)
            continue;
        SCOPED_TRACE(writer.table.toStdString());
        const db::Database& database = databaseOf(writer);
        ASSERT_TRUE(fixture::write(database, QStringLiteral("DELETE FROM %1").arg(writer.table)));
        // expected starts as the added round-1 row and takes each field's round-2 value as that
        // field is rewritten.
        Fields expected = everyField(database, writer.table, 1);
        QString error;
        ASSERT_TRUE(db::write(
            database, [&](QString* reason) { return writer.insert(database, expected, reason); }, &error))
            << error.toStdString();
        // One field after the other, in one write: after each, the row is the one before with that field new.
        const Fields rewritten = everyField(database, writer.table, 2);
        // The field index passed to rewriteField is the place in this list, matching the cast each
        // entry makes.
        const QStringList columns = writer.columns.split(QStringLiteral(", "));
        const bool written = db::write(
            database,
            [&](QString* reason) {
                // All the steps run in one write; the stored row is checked after each one, so a
                // writer that touches another column fails at that field's step, and the message
                // names the field.
                for (int field = 0; field < columns.size(); ++field) {
                    const QString& name = columns[field];
                    // File-given fields such as MapID are not rewritten and stay out of the
                    // comparison.
                    if (writer.givenByTheFile.contains(name))
                        continue;
                    // A failing field writer ends the write at once, and the EXPECT on written
                    // below reports its reason.
                    if (!writer.rewriteField(database, field, rewritten, reason))
                        return false;
                    // Only after a successful write does the expected row take the new value, so
                    // the next comparison differs from the previous one by this field alone.
                    expected[name] = rewritten.value(name);
                    EXPECT_EQ(storedFields(database, writer), asTexts(expected, writer.givenByTheFile))
                        << name.toStdString();
                }
                return true;
            },
            &error);
        EXPECT_TRUE(written) << error.toStdString();
    }
}

// The program users' window, a new system's row and the register's save once wrote through recordsets, which refuse
// what a field cannot hold; their writers refuse it the same way, with nothing written; cuts the scramble cannot store
// are refused before anything is written.
TEST_F(RowWritersTest, AValueItsFieldCannotHoldIsRefusedWithNothingWritten)
{
    // These cases use the key database directly, since every table here lives there.
    const db::Database& keyDb = *ps().keyDb;
    Door door;
    door.doorId = 10001;
    door.systemNumber = 1;
    // Each case sets one value that its field is expected to refuse, as the refusal texts below
    // state; the other fields keep their defaults.
    door.label = QString(256, u'L');
    programusers::FoundUser user;
    user.programUserID = 2;
    user.rights.userName = QString(51, u'N');
    KeyUser holder;
    holder.userIdNumber = QString(21, u'7');
    KeySystemRow system;
    system.name = QString(51, u'S');
    KeySystemRow beyondSixteenBits;
    // 32768 is one more than the largest signed 16-bit value, 32767.
    beyondSixteenBits.systemNumber = 32768;
    RegisterRow key;
    key.keyId = QString(21, u'K');
    RegisterRow unscrambled;
    // The cuts hold a character the refusal text says cannot be stored.
    unscrambled.cuts = QStringLiteral("12\u4e2d34");
    const struct
    {
        QString table;
        std::function<bool(QString*)> write;
        QString refusal;
    } cases[] = {
        {QStringLiteral("Doors"), [&](QString* reason) { return insertDoorRow(keyDb, door, reason); },
         QStringLiteral("The field 'Doors.DoorLabel' is too small to accept the amount of data you attempted to add.")},
        {QStringLiteral("ProgramUsers"),
         [&](QString* reason) { return programusers::insertProgramUserRow(keyDb, user, reason); },
         QStringLiteral(
             "The field 'ProgramUsers.UserName' is too small to accept the amount of data you attempted to add.")},
        {QStringLiteral("KeyUsers"), [&](QString* reason) { return insertKeyUserRow(keyDb, 1, holder, reason); },
         QStringLiteral(
             "The field 'KeyUsers.UserIDNumber' is too small to accept the amount of data you attempted to add.")},
        {QStringLiteral("KeySystem"), [&](QString* reason) { return insertKeySystemRow(keyDb, system, reason); },
         QStringLiteral(
             "The field 'KeySystem.SystemName' is too small to accept the amount of data you attempted to add.")},
        {QStringLiteral("KeySystem"),
         [&](QString* reason) { return insertKeySystemRow(keyDb, beyondSixteenBits, reason); },
         QStringLiteral("Overflow: the field 'KeySystem.SystemID' cannot hold 32768.")},
        {QStringLiteral("AllKeys"), [&](QString* reason) { return insertRegisterRow(keyDb, key, reason); },
         QStringLiteral("The field 'AllKeys.KeyID' is too small to accept the amount of data you attempted to add.")},
        {QStringLiteral("AllKeys"), [&](QString* reason) { return insertRegisterRow(keyDb, unscrambled, reason); },
         QStringLiteral("The cuts 12\u4e2d34 hold a character that cannot be stored.")},
    };
    // Each case counts the table's rows, runs its write and checks three things: the write fails,
    // the reason matches word for word, and the row count is unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        // The count is taken before the write, so any row added, even by a partial write, changes
        // it.
        const QVariant before = keyDb.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)).value();
        QString error;
        // db::write must report failure and fill error with the writer's reason.
        EXPECT_FALSE(db::write(keyDb, c.write, &error));
        EXPECT_EQ(error, c.refusal);
        // An unchanged count shows the refused write added no row.
        EXPECT_EQ(keyDb.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)).value(), before);
    }
}

} // namespace
