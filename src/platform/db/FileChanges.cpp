/*
 * Holds one record of writes per file, shared by every connection to it; move bumps the stamps of
 * the named tables.
 */
#include "platform/db/FileChanges.h"

namespace db {

std::shared_ptr<FileChanges> FileChanges::of(const QString& canonicalPath)
{
    // Weak entries: once no connection holds a file's record, the next call makes a fresh one with
    // its counters at zero.
    static std::unordered_map<QString, std::weak_ptr<FileChanges>> byFile;
    auto& slot = byFile[canonicalPath];
    auto changes = slot.lock();
    if (!changes) {
        changes = std::make_shared<FileChanges>();
        slot = changes;
    }
    return changes;
}

void FileChanges::move(const QStringList& tableKeys)
{
    for (const QString& key : tableKeys)
        ++m_tables[key];
}

void FileChanges::ownObjectsFoundAt(qint64 schemaVersion)
{
    ownObjectsAt = schemaVersion;
    untoldAt = schemaVersion;
    untold.clear();
}

} // namespace db
