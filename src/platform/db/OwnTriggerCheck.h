#pragma once

#include "platform/db/FileChanges.h"
#include "platform/db/OwnTriggers.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace db {

class Connection;

// The look each write of a connection takes at the triggers and views of a file it writes, as OwnTriggers.h says why:
// a file holding one the program did not make, or lacking a table its own triggers need, takes no write; the kind's
// own that another program dropped or changed are made again inside the write. The schema version at which a file's
// were found the program's own is kept with the file (FileChanges::ownObjectsAt), so that a write looks at them again
// only once it moved; after triggers were made again, only once the write is committed.
class OwnTriggerCheck
{
public:
    explicit OwnTriggerCheck(Connection& connection) : m_connection(connection) {}
    OwnTriggerCheck(const OwnTriggerCheck&) = delete;
    OwnTriggerCheck& operator=(const OwnTriggerCheck&) = delete;

    // The file of kind at path (canonicalPath) under schema on the connection (main, or the name it is attached
    // under), inside the write. current: the file is of the newest version; an older one is brought up to date by
    // steps that may make its triggers anew, so only foreign ones keep it from a write.
    bool check(const QString& schema, const QString& path, const QString& canonicalPath, const FileKind& kind,
               const std::shared_ptr<FileChanges>& file, bool current, QString* error);
    void committed();
    void undone() { m_mended.clear(); }

private:
    // Whether the file holds the tables the triggers to make are on, and the kind's table of counts, which its
    // counting triggers write.
    bool hasTablesNeeded(const QString& schema, const QString& path, const FileKind& kind,
                         const OwnObjectsFinding& finding, QString* error);
    bool makeAgain(const QString& schema, const FileKind& kind, const OwnObjectsFinding& finding, QString* error);

    Connection& m_connection;
    // The files whose triggers the write under way made again, and their schema versions then.
    std::vector<std::pair<std::shared_ptr<FileChanges>, qint64>> m_mended;
};

} // namespace db
