/*
 * Holds the process-wide choice of how a write outside db::write is met, and builds the texts that
 * say why such a write, attach or lock was not run. The choice starts as Refuse where NDEBUG is
 * defined and as Stop otherwise; setOutsideWrites changes it for every later check.
 */
#include "platform/db/WriteGuard.h"

namespace db {

namespace {

#ifdef NDEBUG
OutsideWrites g_outsideWrites = OutsideWrites::Refuse;
#else
OutsideWrites g_outsideWrites = OutsideWrites::Stop;
#endif

} // namespace

OutsideWrites outsideWrites()
{
    return g_outsideWrites;
}

void setOutsideWrites(OutsideWrites how)
{
    g_outsideWrites = how;
}

QString outsideWriteText(const QString& path, const QString& what)
{
    // Path and description are filled in by one multi-argument arg call, so a %-sequence inside
    // the path is not taken for the second placeholder.
    return QStringLiteral("Nothing was stored in the database %1: the program tried to write to it outside its "
                          "write path (%2). Please report this fault.")
        .arg(path, what);
}

QString outsideAttachText(const QString& path, const QString& what)
{
    return QStringLiteral("Nothing was attached to the database %1: the program tried to attach or detach a file "
                          "outside its way of attaching files (%2). Please report this fault.")
        .arg(path, what);
}

QString outsideLockText(const QString& path, const QString& what)
{
    return QStringLiteral("The database %1 was not locked: the program tried to begin a transaction or to keep the "
                          "file locked outside its write path (%2), which would shut the other installations out. "
                          "Please report this fault.")
        .arg(path, what);
}

} // namespace db
