/*
 * Keeps a list widget's key-user lines in step with a KeyUserList. show does nothing when the same
 * version is listed the same way, patches lines where they stand when exactly one refresh since
 * the last listing changed key users only in place, and otherwise builds every line again, sorted
 * without regard to case. Each line carries its key user's ID in Qt::UserRole, which rowOfId uses
 * to find the line to patch.
 */
#include "keyusers/KeyUserLines.h"

#include "platform/forms/ListLines.h"

#include <QListWidget>

#include <algorithm>

namespace {

int compareLines(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// The one line keeping the ID; none when no line or several keep it.
std::optional<int> rowOfId(const QListWidget* list, const QString& userIdNumber)
{
    std::optional<int> found;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toString() != userIdNumber)
            continue;
        // A second line with the same ID makes the row ambiguous, so the search gives up rather
        // than patch the wrong line.
        if (found)
            return std::nullopt;
        found = row;
    }
    return found;
}

} // namespace

void KeyUserLines::show(QListWidget* list, const KeyUserList& users, const QString& listedBy, const LineOf& lineOf)
{
    if (m_listed && m_listed->listedBy == listedBy) {
        if (m_listed->version == users.version())
            return;
        // changedInPlace describes only the latest refresh, so patching is tried only when exactly
        // one refresh came in between: listed version 4 and users at 5 may patch, but at 6 the
        // lines are built again.
        if (m_listed->version + 1 == users.version() && changeInPlace(list, users, lineOf)) {
            m_listed->version = users.version();
            return;
        }
    }
    std::vector<forms::ListLine> lines;
    for (const KeyUser& user : users.users()) {
        if (std::optional<QString> line = lineOf(user))
            lines.push_back({std::move(*line), {user.userIdNumber}});
    }
    // A stable sort keeps key users whose lines compare equal without regard to case in stored
    // order, which changeInPlace relies on when it checks neighbours.
    std::stable_sort(lines.begin(), lines.end(), [](const forms::ListLine& a, const forms::ListLine& b) {
        return compareLines(a.text, b.text) < 0;
    });
    forms::showLines(list, std::move(lines));
    // Recorded only after the lines are shown, so the next call compares against what the widget
    // really holds.
    m_listed = Listed{users.version(), listedBy};
}

bool KeyUserLines::changeInPlace(QListWidget* list, const KeyUserList& users, const LineOf& lineOf)
{
    const std::optional<std::vector<std::size_t>>& changed = users.changedInPlace();
    if (!changed)
        return false;
    for (const std::size_t index : *changed) {
        const KeyUser& user = users.users()[index];
        // A repeated ID does not tell which key user a line is.
        if (users.withId(user.userIdNumber) != &user)
            return false;
        const std::optional<QString> line = lineOf(user);
        const std::optional<int> row = rowOfId(list, user.userIdNumber);
        // A key user with no line that still has none needs nothing; one that now has a line would
        // enter the list, which needs a rebuild.
        if (!row) {
            if (line)
                return false;
            continue;
        }
        // A listed key user whose line is now left out would leave the list, so the lines are
        // built again.
        if (!line)
            return false;
        // Lines of the same order keep the stored order of their key users, which the lines do not show.
        const bool isInOrder = (*row == 0 || compareLines(list->item(*row - 1)->text(), *line) < 0) &&
                               (*row + 1 == list->count() || compareLines(*line, list->item(*row + 1)->text()) < 0);
        if (!isInOrder)
            return false;
        // Only a changed text is set, so an unchanged key user leaves its item untouched.
        if (list->item(*row)->text() != *line)
            list->item(*row)->setText(*line);
    }
    return true;
}
