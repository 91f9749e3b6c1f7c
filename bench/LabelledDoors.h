#pragma once

#include "common/ProgramState.h"
#include "common/SystemNumber.h"
#include "keysystem/KeyLevels.h"
#include "platform/db/WritePath.h"

// The largest system made as an installation uses it, for the benchmarks of the lists: change keys given Key IDs, the
// doors keyed to them and the cross-key rows of the cross-keyed ones.

inline bool writeRows(const QString& sql, const QVariantList& values, QString* error)
{
    const db::Database& keyDb = *ps().keyDb;
    return db::write(
        keyDb, [&](QString* reason) { return keyDb.exec(sql, values, reason); }, error);
}

// `keys` change keys spread over the pages get a Key ID ("K" and their rowid), the grand master "GM". The temporary
// table Labelled numbers the labelled change keys from 0 in rowid order, for the doors to be keyed to.
inline bool labelKeys(SystemNumber number, int keys, QString* error)
{
    return writeRows(QStringLiteral("UPDATE Patterns SET Label = printf('%-12s', 'K' || rowid) WHERE rowid IN (SELECT "
                                    "rowid FROM Patterns WHERE SystemNumber = ? AND Master = 0 ORDER BY (rowid * 7919) "
                                    "% 26965 LIMIT ?)"),
                     {number, keys}, error) &&
           writeRows(
               QStringLiteral("UPDATE Patterns SET Label = 'GM          ' WHERE SystemNumber = ? AND Position = ?"),
               {number, grandMasterPosition(7)}, error) &&
           writeRows(
               QStringLiteral("CREATE TEMP TABLE Labelled AS SELECT Label, row_number() OVER (ORDER BY rowid) - 1 "
                              "AS n FROM Patterns WHERE SystemNumber = ? AND Label NOT LIKE ' %' AND Master = 0"),
               {number}, error);
}

// Every Key ID of the system registered, as the main window's Key ID list reads them.
inline bool registerKeyIds(SystemNumber number, QString* error)
{
    return writeRows(
        QStringLiteral("INSERT INTO AllKeys (SystemNumber, PageNumber, Position, KeyID, Cuts) SELECT "
                       "SystemNumber, PageNumber, Position, Label, Cuts FROM Patterns WHERE SystemNumber = "
                       "? AND Label NOT LIKE ' %'"),
        {number}, error);
}

// Doors under `number` (also the first part of their DoorID): door i keyed to labelled key i modulo `keys`, one in
// `crossKeyedEvery` cross-keyed, its six slots naming labelled keys spread over the system, the first its own.
inline bool storeKeyedDoors(SystemNumber number, int doors, int keys, int crossKeyedEvery, QString* error)
{
    return writeRows(
               QStringLiteral("WITH RECURSIVE d(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM d WHERE i + 1 < ?) "
                              "INSERT INTO Doors (DoorID, DoorLabel, DoorDescription, DoorLocation, SystemNumber, "
                              "CutsLabel, Text1, Sing2, Crosskeyed) SELECT ? * 100000 + i, printf('D-%05d', i), "
                              "'Office ' || i, 'Floor ' || (i % 9), ?, Label, 'Lockset', i % 2, i % ? = 0 FROM d "
                              "JOIN Labelled ON n = i % ?"),
               {doors, number, number, crossKeyedEvery, keys}, error) &&
           writeRows(QStringLiteral(
                         "INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID2, KeyID3, KeyID4, KeyID5, "
                         "KeyID6) SELECT ?, DoorID, CutsLabel, (SELECT Label FROM Labelled WHERE n = (DoorID * 7 + "
                         "1) % ?), (SELECT Label FROM Labelled WHERE n = (DoorID * 11 + 2) % ?), (SELECT Label FROM "
                         "Labelled WHERE n = (DoorID * 13 + 3) % ?), (SELECT Label FROM Labelled WHERE n = (DoorID "
                         "* 17 + 4) % ?), (SELECT Label FROM Labelled WHERE n = (DoorID * 19 + 5) % ?) FROM Doors "
                         "WHERE SystemNumber = ? AND Crosskeyed"),
                     {number, keys, keys, keys, keys, keys, number}, error);
}
