#pragma once

#include "common/KeyFileStamp.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// What a window shows of the key-system file, read in parts, each read again only when its own tables moved: a key
// user saved does not read a large system's patterns again. The window's stamp is that of every part's tables
// together, so the form base asks for a read at all only when one of them moved.
class StoredParts
{
public:
    struct Part
    {
        QStringList tables;
        // Reads the part and shows it; false when it could not be read, which it has said.
        std::function<bool()> show;
    };

    explicit StoredParts(std::vector<Part> parts);

    // The stamp of every part's tables as they stand now.
    std::optional<forms::StoredStamp> stamp() const;
    // Reads, in their order, the parts whose tables moved since each was read last, and every part never read; false
    // when one could not be read (the others are read all the same).
    bool showChanged();
    // A read of every part at once, the window's own way (a refresh, a load): each part's stamp is taken before it
    // runs and kept when it succeeded, so that showChanged reads nothing again that it read; failed, every part is
    // read at the next showChanged.
    bool showAll(const std::function<bool()>& read);

private:
    std::vector<Part> m_parts;
    // Each part's stamp as it stood when the part was last read, in the order of the parts.
    std::vector<std::optional<forms::StoredStamp>> m_read;
};
