#pragma once

#include "keyusers/KeyUserList.h"

#include <QString>

#include <functional>
#include <optional>

class QListWidget;

// A list of key users, a line each, in the order of the lines without regard to case, each line keeping its key
// user's ID (Qt::UserRole). Listed again only when the key users or how they are listed changed; after a key user
// saved, its line alone changes, where it stands: the line chosen and the scroll stay, and a list of thousands is not
// built again for one key user.
class KeyUserLines
{
public:
    // A key user's line; none for a key user the list leaves out.
    using LineOf = std::function<std::optional<QString>(const KeyUser&)>;

    // Shows the key users in the list (always the same) as listed by listedBy (what the lines depend on besides the
    // key users: the way of listing and the search).
    void show(QListWidget* list, const KeyUserList& users, const QString& listedBy, const LineOf& lineOf);

private:
    // The key users changed in place on their lines; false when one of them cannot change alone (it comes into the
    // list or leaves it, or moves in the order).
    static bool changeInPlace(QListWidget* list, const KeyUserList& users, const LineOf& lineOf);

    // What the lines shown were listed from.
    struct Listed
    {
        quint64 version;
        QString listedBy;
    };
    std::optional<Listed> m_listed;
};
