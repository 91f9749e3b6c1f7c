#pragma once

#include <QString>

namespace db {

// Every write the program makes goes through db::write (platform/db/WritePath.h), which keeps it whole
// and checks it against the file as other installations leave it. A statement or recordset edit that
// forgot would write in autocommit, unchecked, so each one asks first whether it runs inside db::write
// on its own connection, and one that does not is a fault of the program, never the operator's.
enum class OutsideWrites
{
    Stop,   // stops the program at the faulty write: how Debug builds meet it, so a test finds it
    Refuse, // refuses it with the reason and stores nothing: how Release builds meet it
};
OutsideWrites outsideWrites();
void setOutsideWrites(OutsideWrites how);

// Why the write (the statement, or the recordset's table and what it did) was not made in the file at path.
QString outsideWriteText(const QString& path, const QString& what);

// Why the statement that attaches or detaches a file was not run on the connection to the file at path: the
// files a connection reaches change only through db::Attached, which every write then looks at.
QString outsideAttachText(const QString& path, const QString& what);

// Why the statement that begins a transaction, or keeps the file locked after its statements end, was not run on the
// connection to the file at path: a lock held outside the write path shuts the other installations out of the file.
QString outsideLockText(const QString& path, const QString& what);

} // namespace db
