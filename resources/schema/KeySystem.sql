-- Key-system database KeySystem.cv2: every key system and all that is tracked for it, the program
-- users, the company data and the pin sizes. Per-system tables hold the rows of all key systems,
-- told apart by SystemNumber (in KeySystem: SystemID).
--
-- Declared types are the field types the database layer enforces: SMALLINT 16-bit integer,
-- INTEGER 32-bit integer, FLOAT single, DOUBLE double, BOOLEAN yes/no, VARCHAR(n) text of n
-- characters, TEXT memo, DATETIME date and time. Every table declares its row identity, rowid, with
-- AUTOINCREMENT: the number of a deleted row is never given to a new one, so a window that still
-- holds a row of a deleted system finds it gone instead of reaching a row of another system. The
-- row identity is not a field. Table order is rowid order, and the SystemNumber indexes keep rowid
-- order among the rows of one system.
-- Texts for which no width is set take the widest text field, VARCHAR(255).
-- Each statement ends with ';' at the end of a line; no line inside a statement does.

CREATE TABLE KeySystem (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    SystemID SMALLINT,
    SystemName VARCHAR(50),
    Address VARCHAR(50),
    LockBrand VARCHAR(255),
    -- The five parameters are kept as typed into their boxes; readers take their numeric value.
    minimumpin VARCHAR(255),
    MaximumPin VARCHAR(255),
    SafetyFactor VARCHAR(255),
    NumberOfPins VARCHAR(255),
    PinIncrement VARCHAR(255),
    -- The scrambled grand master: as long as the Master Key box allows.
    MasterKey VARCHAR(12),
    Notes VARCHAR(250),
    MapFile VARCHAR(255),
    MapFileID DOUBLE
);

-- System numbers are never given twice, not even after the system with the highest number is deleted:
-- a chooser or main window of another installation may still show the deleted system, and must never
-- reach a new one under its number. The counter table remembers the highest through AUTOINCREMENT.
CREATE TABLE KeySystemCounter (Value INTEGER PRIMARY KEY AUTOINCREMENT);

CREATE TABLE Patterns (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    SystemNumber SMALLINT,
    PageNumber SMALLINT,
    Position SMALLINT,
    Master BOOLEAN DEFAULT 0,
    Cuts VARCHAR(255),
    Serial SMALLINT,
    -- A Key ID is stored in 12 characters, but the generator writes 20 blanks and a removed ID 19.
    Label VARCHAR(20),
    KeyWay VARCHAR(8),
    Department VARCHAR(34),
    Description VARCHAR(250),
    AlphaCode VARCHAR(255)
);
CREATE INDEX PatternsBySystem ON Patterns (SystemNumber);

CREATE TABLE AllKeys (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    SystemNumber SMALLINT,
    PageNumber SMALLINT,
    Position SMALLINT,
    -- Holds the padded 12-character Key ID, but a change of ID first writes the bare ID as typed
    -- (up to 20 characters) before the register pads it in the same save.
    KeyID VARCHAR(20),
    KeyWay VARCHAR(8),
    Cuts VARCHAR(255),
    CustomCuts VARCHAR(255)
);
CREATE INDEX AllKeysBySystem ON AllKeys (SystemNumber);
-- A Key ID is matched in any letter case and however padded: the register's rows of an ID are looked up by the form
-- SQLite makes of their Key IDs, the first 12 characters in capitals less the trailing blanks where the text is plain
-- ASCII, and one form for every other text (common/KeyIdLookup.h).
CREATE INDEX AllKeysByKeyId ON AllKeys (SystemNumber, (CASE WHEN typeof(KeyID) = 'text' AND length(KeyID) = length(CAST(KeyID AS BLOB)) THEN upper(rtrim(substr(KeyID, 1, 12))) WHEN KeyID IS NOT NULL THEN 'other' END));

CREATE TABLE Department (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    Department VARCHAR(34),
    SystemNumber SMALLINT
);

CREATE TABLE Doors (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    DoorID DOUBLE,
    DoorLabel VARCHAR(255),
    DoorDescription VARCHAR(60),
    DoorLocation VARCHAR(50),
    SystemNumber SMALLINT,
    CutsLabel VARCHAR(12),
    Text1 VARCHAR(50),
    Text2 VARCHAR(50),
    -- Marker colour, a Windows colour value such as 16776960 (cyan).
    Sing1 INTEGER,
    Sing2 SMALLINT,
    Long1 INTEGER,
    Long2 INTEGER,
    Crosskeyed BOOLEAN DEFAULT 0,
    Coordx FLOAT,
    CoordY FLOAT,
    LinkMapID FLOAT
);
CREATE INDEX DoorsBySystem ON Doors (SystemNumber);

CREATE TABLE CrossKeyed (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    SystemNumber SMALLINT,
    DoorID DOUBLE,
    KeyID1 VARCHAR(12),
    KeyID2 VARCHAR(12),
    KeyID3 VARCHAR(12),
    KeyID4 VARCHAR(12),
    KeyID5 VARCHAR(12),
    KeyID6 VARCHAR(12)
);

CREATE TABLE KeyUsers (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID INTEGER,
    UserIDNumber VARCHAR(20),
    Firstname VARCHAR(50),
    Lastname VARCHAR(50),
    Title VARCHAR(255),
    Status VARCHAR(255),
    Department VARCHAR(34),
    WorkPhone VARCHAR(255),
    Extention VARCHAR(255),
    HomePhone VARCHAR(255),
    Employee BOOLEAN DEFAULT 0,
    UserIDDouble DOUBLE,
    SystemNumber SMALLINT
);
CREATE INDEX KeyUsersBySystem ON KeyUsers (SystemNumber);

CREATE TABLE KeyUnit (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    UnitIDNumber INTEGER,
    UnitID VARCHAR(20),
    KeyID VARCHAR(12),
    SystemNumber SMALLINT
);
CREATE INDEX KeyUnitBySystem ON KeyUnit (SystemNumber);

CREATE TABLE UsertoUnit (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    KeyID VARCHAR(12),
    -- A KeyUnit.UnitID without its marker.
    UnitID VARCHAR(20),
    UserID VARCHAR(20),
    UTUID INTEGER,
    SystemNumber SMALLINT,
    UserIDDouble DOUBLE,
    -- The date issued, as year * 10000 + month * 100 + day.
    KeyUsersID INTEGER
);
CREATE INDEX UsertoUnitBySystem ON UsertoUnit (SystemNumber);

-- ReturnKey and LostKeys share their fields. UnitID, UserDepartment and LoggedUser copy a
-- KeyUnit.UnitID, a KeyUsers.Department and a ProgramUsers.UserName and take their widths.
CREATE TABLE ReturnKey (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    Date DATETIME,
    Time DATETIME,
    KeyID VARCHAR(12),
    UnitID VARCHAR(20),
    UserName VARCHAR(102),
    UserDepartment VARCHAR(34),
    LoggedUser VARCHAR(50),
    SystemNumber SMALLINT,
    Report VARCHAR(50),
    ReturnID INTEGER
);

CREATE TABLE LostKeys (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    Date DATETIME,
    Time DATETIME,
    KeyID VARCHAR(12),
    UnitID VARCHAR(20),
    UserName VARCHAR(102),
    UserDepartment VARCHAR(34),
    LoggedUser VARCHAR(50),
    SystemNumber SMALLINT,
    Report VARCHAR(50),
    LostID INTEGER
);

-- A trigger's text is part of the file format: it changes only with a schema step (DeliveredFiles.cpp), or every save
-- makes the triggers of the files of this version that other installations made, and of those kept in
-- tests/shell/fixtures, again.
-- ReturnID and LostID are numbered by the database when a row is stored, never reused even after
-- the last row is deleted: each counter table remembers its highest number through AUTOINCREMENT.
CREATE TABLE ReturnKeyCounter (Value INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TRIGGER ReturnKeyNumbering AFTER INSERT ON ReturnKey WHEN NEW.ReturnID IS NULL BEGIN
    INSERT INTO ReturnKeyCounter (Value) VALUES (NULL); UPDATE ReturnKey SET ReturnID = last_insert_rowid() WHERE rowid = NEW.rowid; DELETE FROM ReturnKeyCounter; END;

CREATE TABLE LostKeysCounter (Value INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TRIGGER LostKeysNumbering AFTER INSERT ON LostKeys WHEN NEW.LostID IS NULL BEGIN
    INSERT INTO LostKeysCounter (Value) VALUES (NULL); UPDATE LostKeys SET LostID = last_insert_rowid() WHERE rowid = NEW.rowid; DELETE FROM LostKeysCounter; END;

CREATE TABLE ProgramUsers (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    ProgramUserID SMALLINT,
    UserName VARCHAR(50),
    -- An Argon2id hash string (about 97 characters) in place of the reversible 50-character scramble.
    Password VARCHAR(128),
    CreateSystem BOOLEAN DEFAULT 0,
    ReadPrintPinning BOOLEAN DEFAULT 0,
    IssueKeys BOOLEAN DEFAULT 0,
    AddEditProgramUsers BOOLEAN DEFAULT 0,
    AddEditKeyUsers BOOLEAN DEFAULT 0,
    AlterKeyInformation BOOLEAN DEFAULT 0,
    RunReports BOOLEAN DEFAULT 0
);

CREATE TABLE CompanyInfo (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    CompanyName VARCHAR(50),
    CompanyAddress VARCHAR(50),
    CompanySlogan VARCHAR(50),
    CompanyMemo VARCHAR(50),
    -- The key policy text of up to 1000 characters, in four slices of 250.
    KeyPolicy1 VARCHAR(250),
    KeyPolicy2 VARCHAR(250),
    KeyPolicy3 VARCHAR(250),
    KeyPolicy4 VARCHAR(250),
    CompanyLogo VARCHAR(255)
);

-- Pin lengths are short texts such as ".145".
CREATE TABLE Manufacturer (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(255),
    Bottom0 VARCHAR(4),
    Bottom1 VARCHAR(4),
    Bottom2 VARCHAR(4),
    Bottom3 VARCHAR(4),
    Bottom4 VARCHAR(4),
    Bottom5 VARCHAR(4),
    Bottom6 VARCHAR(4),
    Bottom7 VARCHAR(4),
    Bottom8 VARCHAR(4),
    Bottom9 VARCHAR(4),
    Top0 VARCHAR(4),
    Top1 VARCHAR(4),
    Top2 VARCHAR(4),
    Top3 VARCHAR(4),
    Top4 VARCHAR(4),
    Top5 VARCHAR(4),
    Top6 VARCHAR(4),
    Top7 VARCHAR(4),
    Top8 VARCHAR(4),
    Top9 VARCHAR(4)
);

-- The map legend texts of a key system, one per marker colour 0 to 7.
CREATE TABLE Activity (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    SystemNumber SMALLINT,
    Form VARCHAR(50),
    Value1 VARCHAR(50),
    Value2 VARCHAR(50),
    Value3 VARCHAR(50),
    Value4 VARCHAR(50),
    Value5 VARCHAR(50),
    Value6 VARCHAR(50),
    LoggedUser VARCHAR(50)
);

-- The rows written to each table, counted by the file itself for every writer, since its triggers run for every
-- writer: an installation looks here after another one wrote and reads again only what was written. A table new to
-- the file gets its row and its three triggers with the schema step that makes it. A count is no row of the key
-- system, so the table declares no row identity; its rows are not told apart by a row id.
CREATE TABLE TableChanges (TableName VARCHAR(64) PRIMARY KEY, Changes INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;
INSERT INTO TableChanges (TableName) VALUES
    ('KeySystem'), ('KeySystemCounter'), ('Patterns'), ('AllKeys'), ('Department'), ('Doors'), ('CrossKeyed'),
    ('KeyUsers'), ('KeyUnit'), ('UsertoUnit'), ('ReturnKey'), ('LostKeys'), ('ReturnKeyCounter'),
    ('LostKeysCounter'), ('ProgramUsers'), ('CompanyInfo'), ('Manufacturer'), ('Activity');
CREATE TRIGGER KeySystemInserted AFTER INSERT ON KeySystem BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'KeySystem'; END;
CREATE TRIGGER KeySystemUpdated AFTER UPDATE ON KeySystem BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'KeySystem'; END;
CREATE TRIGGER KeySystemDeleted AFTER DELETE ON KeySystem BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'KeySystem'; END;
CREATE TRIGGER KeySystemCounterInserted AFTER INSERT ON KeySystemCounter BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'KeySystemCounter'; END;
CREATE TRIGGER KeySystemCounterUpdated AFTER UPDATE ON KeySystemCounter BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'KeySystemCounter'; END;
CREATE TRIGGER KeySystemCounterDeleted AFTER DELETE ON KeySystemCounter BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'KeySystemCounter'; END;
CREATE TRIGGER PatternsInserted AFTER INSERT ON Patterns BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'Patterns'; END;
CREATE TRIGGER PatternsUpdated AFTER UPDATE ON Patterns BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'Patterns'; END;
CREATE TRIGGER PatternsDeleted AFTER DELETE ON Patterns BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'Patterns'; END;
CREATE TRIGGER AllKeysInserted AFTER INSERT ON AllKeys BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'AllKeys'; END;
CREATE TRIGGER AllKeysUpdated AFTER UPDATE ON AllKeys BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'AllKeys'; END;
CREATE TRIGGER AllKeysDeleted AFTER DELETE ON AllKeys BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'AllKeys'; END;
CREATE TRIGGER DepartmentInserted AFTER INSERT ON Department BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'Department'; END;
CREATE TRIGGER DepartmentUpdated AFTER UPDATE ON Department BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'Department'; END;
CREATE TRIGGER DepartmentDeleted AFTER DELETE ON Department BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'Department'; END;
CREATE TRIGGER DoorsInserted AFTER INSERT ON Doors BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'Doors'; END;
CREATE TRIGGER DoorsUpdated AFTER UPDATE ON Doors BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'Doors'; END;
CREATE TRIGGER DoorsDeleted AFTER DELETE ON Doors BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'Doors'; END;
CREATE TRIGGER CrossKeyedInserted AFTER INSERT ON CrossKeyed BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'CrossKeyed'; END;
CREATE TRIGGER CrossKeyedUpdated AFTER UPDATE ON CrossKeyed BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'CrossKeyed'; END;
CREATE TRIGGER CrossKeyedDeleted AFTER DELETE ON CrossKeyed BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'CrossKeyed'; END;
CREATE TRIGGER KeyUsersInserted AFTER INSERT ON KeyUsers BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'KeyUsers'; END;
CREATE TRIGGER KeyUsersUpdated AFTER UPDATE ON KeyUsers BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'KeyUsers'; END;
CREATE TRIGGER KeyUsersDeleted AFTER DELETE ON KeyUsers BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'KeyUsers'; END;
CREATE TRIGGER KeyUnitInserted AFTER INSERT ON KeyUnit BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'KeyUnit'; END;
CREATE TRIGGER KeyUnitUpdated AFTER UPDATE ON KeyUnit BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'KeyUnit'; END;
CREATE TRIGGER KeyUnitDeleted AFTER DELETE ON KeyUnit BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'KeyUnit'; END;
CREATE TRIGGER UsertoUnitInserted AFTER INSERT ON UsertoUnit BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'UsertoUnit'; END;
CREATE TRIGGER UsertoUnitUpdated AFTER UPDATE ON UsertoUnit BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'UsertoUnit'; END;
CREATE TRIGGER UsertoUnitDeleted AFTER DELETE ON UsertoUnit BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'UsertoUnit'; END;
CREATE TRIGGER ReturnKeyInserted AFTER INSERT ON ReturnKey BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'ReturnKey'; END;
CREATE TRIGGER ReturnKeyUpdated AFTER UPDATE ON ReturnKey BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'ReturnKey'; END;
CREATE TRIGGER ReturnKeyDeleted AFTER DELETE ON ReturnKey BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'ReturnKey'; END;
CREATE TRIGGER LostKeysInserted AFTER INSERT ON LostKeys BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'LostKeys'; END;
CREATE TRIGGER LostKeysUpdated AFTER UPDATE ON LostKeys BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'LostKeys'; END;
CREATE TRIGGER LostKeysDeleted AFTER DELETE ON LostKeys BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'LostKeys'; END;
CREATE TRIGGER ReturnKeyCounterInserted AFTER INSERT ON ReturnKeyCounter BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'ReturnKeyCounter'; END;
CREATE TRIGGER ReturnKeyCounterUpdated AFTER UPDATE ON ReturnKeyCounter BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'ReturnKeyCounter'; END;
CREATE TRIGGER ReturnKeyCounterDeleted AFTER DELETE ON ReturnKeyCounter BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'ReturnKeyCounter'; END;
CREATE TRIGGER LostKeysCounterInserted AFTER INSERT ON LostKeysCounter BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'LostKeysCounter'; END;
CREATE TRIGGER LostKeysCounterUpdated AFTER UPDATE ON LostKeysCounter BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'LostKeysCounter'; END;
CREATE TRIGGER LostKeysCounterDeleted AFTER DELETE ON LostKeysCounter BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'LostKeysCounter'; END;
CREATE TRIGGER ProgramUsersInserted AFTER INSERT ON ProgramUsers BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'ProgramUsers'; END;
CREATE TRIGGER ProgramUsersUpdated AFTER UPDATE ON ProgramUsers BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'ProgramUsers'; END;
CREATE TRIGGER ProgramUsersDeleted AFTER DELETE ON ProgramUsers BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'ProgramUsers'; END;
CREATE TRIGGER CompanyInfoInserted AFTER INSERT ON CompanyInfo BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'CompanyInfo'; END;
CREATE TRIGGER CompanyInfoUpdated AFTER UPDATE ON CompanyInfo BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'CompanyInfo'; END;
CREATE TRIGGER CompanyInfoDeleted AFTER DELETE ON CompanyInfo BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'CompanyInfo'; END;
CREATE TRIGGER ManufacturerInserted AFTER INSERT ON Manufacturer BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'Manufacturer'; END;
CREATE TRIGGER ManufacturerUpdated AFTER UPDATE ON Manufacturer BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'Manufacturer'; END;
CREATE TRIGGER ManufacturerDeleted AFTER DELETE ON Manufacturer BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'Manufacturer'; END;
CREATE TRIGGER ActivityInserted AFTER INSERT ON Activity BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'Activity'; END;
CREATE TRIGGER ActivityUpdated AFTER UPDATE ON Activity BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'Activity'; END;
CREATE TRIGGER ActivityDeleted AFTER DELETE ON Activity BEGIN UPDATE TableChanges SET Changes = Changes + 1 WHERE TableName = 'Activity'; END;
