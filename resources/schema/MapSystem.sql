-- Map database MapSystem.pvx: the floor-plan maps of the key systems, read by map-file number
-- (SystemNumber). The file is delivered empty.
--
-- Declared types are the field types the database layer enforces: SMALLINT 16-bit integer,
-- INTEGER 32-bit integer, FLOAT single, DOUBLE double, BOOLEAN yes/no, VARCHAR(n) text of n
-- characters, TEXT memo, DATETIME date and time. The table declares its row identity, rowid, with
-- AUTOINCREMENT, so the number of a deleted row is never given to a new one; it is not a field.
-- Table order is rowid order, and the SystemNumber index keeps rowid order among the rows of one map set.
-- Texts for which no width is set take the widest text field, VARCHAR(255).
-- Each statement ends with ';' at the end of a line; no line inside a statement does.

CREATE TABLE Map (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    -- Numbered by the database when the row is stored (below).
    MapID INTEGER,
    -- The name in 45 characters followed by the writing system's number with its leading blank.
    MapName VARCHAR(255),
    MapPath VARCHAR(255),
    MapParentID INTEGER,
    ParentX FLOAT,
    ParentY FLOAT,
    MapAbove INTEGER,
    MapBelow INTEGER,
    SystemNumber SMALLINT,
    Int1 SMALLINT,
    Int2 SMALLINT,
    Sng1 FLOAT,
    Sng2 FLOAT,
    Lng1 INTEGER,
    Lng2 INTEGER,
    Text1 VARCHAR(255),
    Text2 VARCHAR(255)
);
CREATE INDEX MapBySystem ON Map (SystemNumber);

-- Doors and other maps name a map by its MapID, so a number is never given twice, not even after
-- the map with the highest number is deleted: the counter table remembers it through AUTOINCREMENT.
-- A trigger's text is part of the file format: it changes only with a schema step (DeliveredFiles.cpp), or every save
-- makes the triggers of the files of this version that other installations made, and of those kept in
-- tests/shell/fixtures, again.
CREATE TABLE MapCounter (Value INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TRIGGER MapNumbering AFTER INSERT ON Map WHEN NEW.MapID IS NULL BEGIN
    INSERT INTO MapCounter (Value) VALUES (NULL); UPDATE Map SET MapID = last_insert_rowid() WHERE rowid = NEW.rowid; DELETE FROM MapCounter; END;
