-- Settings database Sysinfo.cvx: where the key-system database, the map folder and the customer's
-- personnel file are. Start-up adds its two rows; the file is delivered empty.
--
-- Declared types are the field types the database layer enforces: SMALLINT 16-bit integer,
-- INTEGER 32-bit integer, FLOAT single, DOUBLE double, BOOLEAN yes/no, VARCHAR(n) text of n
-- characters, TEXT memo, DATETIME date and time. Table order is rowid order; the row identity is
-- declared with AUTOINCREMENT, as in the other databases, and is not a field.
-- Each statement ends with ';' at the end of a line; no line inside a statement does.

-- No widths are set for these texts; paths and table names take the widest text field.
CREATE TABLE SystemInfo (
    rowid INTEGER PRIMARY KEY AUTOINCREMENT,
    NetworkPath VARCHAR(255),
    PersonelFile VARCHAR(255),
    PersonelTable VARCHAR(255),
    Networked BOOLEAN DEFAULT 0,
    personel BOOLEAN DEFAULT 0,
    Department VARCHAR(255),
    Lastname VARCHAR(255),
    Firstname VARCHAR(255)
);
