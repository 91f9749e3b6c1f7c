/*
 * Finds the Access test files through the folder the build was configured with, and makes a
 * personnel file from nwind.mdb by editing its bytes. accessFileWithLookupColumns reads the whole
 * file, finds the Employees column-name block, swaps in a block of equal length and writes the
 * copy into the given folder. Every failure is reported to the running test and yields an empty
 * path.
 */
#include "support/AccessFiles.h"

#include <QFile>

QString accessTestFile(const char* name)
{
    // The folder macro is a string literal, joined at compile time to the slash that follows it.
    return QStringLiteral(CORVANTA_FIXTURES_DIR "/") + QLatin1String(name);
}

bool haveAccessTestFiles()
{
    // An empty macro means the build was configured without the files.
    return !QStringLiteral(CORVANTA_FIXTURES_DIR).isEmpty();
}

const char* accessTestFilesMissingNote()
{
    return "the Access test files were not found: configure with -DCORVANTA_FIXTURES_DIR=<their folder>";
}

namespace {

// The column names of a Jet 3 table definition: each its length in a byte, then its characters.
QByteArray columnNames(const QStringList& names)
{
    QByteArray block;
    // Each name needs fewer than 256 Latin-1 characters for its length byte to hold; "Title" gives
    // the byte 5 followed by its five letters.
    for (const QString& name : names)
        block += char(name.size()) + name.toLatin1();
    return block;
}

} // namespace

QString accessFileWithLookupColumns(const QString& folder)
{
    QFile source(accessTestFile("nwind.mdb"));
    if (!source.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "nwind.mdb cannot be read";
        return {};
    }
    QByteArray bytes = source.readAll();
    // The names take as many bytes as before, so every part of the definition after them stays where it was.
    const QByteArray before = columnNames({"EmployeeID", "LastName", "FirstName", "Title", "TitleOfCourtesy",
                                           "BirthDate", "HireDate", "Address", "City", "Region", "PostalCode",
                                           "Country", "HomePhone", "Extension", "Photo", "Notes", "ReportsTo"});
    // Single names differ in length ("EmployeeID" against "TM"); only the two blocks as a whole
    // must match, which is checked before the bytes are replaced.
    const QByteArray after = columnNames({"TM", "Name", "FirstName", "Title", "Department", "BirthDate", "HireDate",
                                          "Address", "City", "Status", "WorkPhone", "CountryOfResidence", "HomePhone",
                                          "Extention", "PhotoOfFace", "Notes1", "ReportsTo"});
    // The first place the original block appears in the file.
    const qsizetype at = bytes.indexOf(before);
    if (at < 0 || after.size() != before.size()) {
        ADD_FAILURE() << "the column names of nwind.mdb's Employees were not found";
        return {};
    }
    // The replacement is the same size, so the file keeps its length and every offset after the
    // names.
    bytes.replace(at, before.size(), after);
    QFile personnel(folder + QStringLiteral("/Personnel.mdb"));
    // A short write counts as a failure, like a file that cannot be opened.
    if (!personnel.open(QIODevice::WriteOnly) || personnel.write(bytes) != bytes.size()) {
        ADD_FAILURE() << "the personnel file cannot be written in " << folder.toStdString();
        return {};
    }
    // The full path of the written copy.
    return personnel.fileName();
}
