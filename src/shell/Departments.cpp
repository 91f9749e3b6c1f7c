/*
 * Keeps the departments of a key system and the department texts on its patterns and key users.
 * Texts are compared through departmentKey, which upper-cases them and pads or cuts them to
 * DepartmentWidth, so stored spellings that differ only in case or padding count as one
 * department; a text that is empty or begins with a blank names none. Rename and delete run in one
 * guarded write: they check that the department is still listed, then rewrite each exact stored
 * variant found by SELECT DISTINCT. Only after that write succeeds do they change the cells on
 * screen and reopen the shared rsDepartment set.
 */
#include "shell/Departments.h"

#include "common/GuardedWrite.h"
#include "common/PatternRow.h"
#include "common/ProgramState.h"
#include "common/RowWrites.h"
#include "platform/db/Recordset.h"
#include "platform/db/WritePath.h"
#include "platform/vb/VbText.h"
#include "shell/KeyUserRow.h"

#include <algorithm>

namespace {

// Serves both as the table's name and as its field's name: storedDepartments is given it as the
// table to read the Department rows themselves.
const QString Department = QStringLiteral("Department");

// Whether the text stands for no department: empty, or beginning with a blank.
bool namesNoDepartment(const QString& text)
{
    // For example, "" and " SALES" name no department, while "SALES " names one.
    return text.isEmpty() || text.startsWith(QLatin1Char(' '));
}

// The different department texts that rows of the system hold in one table.
std::optional<QStringList> storedDepartments(const db::Database& keyDb, SystemNumber system, const QString& table,
                                             QString* error)
{
    // SELECT DISTINCT gives each exact stored text once. "Sales" and "SALES  " come back as two
    // entries, so callers match on departmentKey and then act on each exact text.
    db::Recordset rs;
    if (!rs.openSnapshot(keyDb, QStringLiteral("SELECT DISTINCT Department FROM %1 WHERE SystemNumber = ?").arg(table),
                         {system}, error))
        return std::nullopt;
    QStringList texts;
    for (; !rs.eof(); rs.moveNext()) {
        // Null departments are skipped, so a row with a null department is never matched or
        // rewritten.
        if (!rs.isNull(Department))
            texts.append(rs.text(Department));
    }
    return texts;
}

// Gives every row of the system whose department is one that `matches` picks a new department, by `write`: the
// table's row writer, handed the tail that picks the rows.
template <typename Matches, typename Write>
bool rewriteDepartments(const ActiveSystem& system, const QString& table, Matches matches, Write write, QString* error)
{
    // Every variant that matches is rewritten by its own statement on its exact text. The first
    // failure stops the loop and leaves its reason in error.
    const std::optional<QStringList> texts = storedDepartments(system.keyDb, system.number, table, error);
    if (!texts)
        return false;
    for (const QString& text : *texts) {
        if (matches(text) &&
            !write(QStringLiteral("WHERE SystemNumber = ? AND Department = ?"), {system.number, text}, error))
            return false;
    }
    return true;
}

// Patterns of the system whose department matches get the text `to`; named carries only that
// department, and the field list names only the Department field.
template <typename Matches>
bool rewritePatternDepartments(const ActiveSystem& system, Matches matches, const QString& to, QString* error)
{
    PatternRow named;
    named.department = to;
    return rewriteDepartments(
        system, QStringLiteral("Patterns"), matches,
        [&](const QString& tail, const QVariantList& params, QString* reason) {
            return updatePatternRows(system.keyDb, {PatternField::Department}, named, tail, params, reason);
        },
        error);
}

// The key-user counterpart: matching key users get `to` in their Department field alone.
template <typename Matches>
bool rewriteKeyUserDepartments(const ActiveSystem& system, Matches matches, const QString& to, QString* error)
{
    KeyUser named;
    named.department = to;
    return rewriteDepartments(
        system, QStringLiteral("KeyUsers"), matches,
        [&](const QString& tail, const QVariantList& params, QString* reason) {
            return updateKeyUserFields(system.keyDb, {KeyUserField::Department}, named, tail, params, reason);
        },
        error);
}

// Deletes every Department row of the system whose key equals the name's. For "sales", both
// "Sales" and "SALES  " are deleted, one DELETE for each.
bool removeDepartmentRows(const ActiveSystem& system, const QString& name, QString* error)
{
    const std::optional<QStringList> texts = storedDepartments(system.keyDb, system.number, Department, error);
    if (!texts)
        return false;
    const QString key = departmentKey(name);
    for (const QString& text : *texts) {
        if (departmentKey(text) == key &&
            !system.keyDb.exec(QStringLiteral("DELETE FROM Department WHERE SystemNumber = ? AND Department = ?"),
                               {system.number, text}, error))
            return false;
    }
    return true;
}

// The department the window acts on is still one of the system's: another installation may have deleted
// or renamed it since the window listed it.
bool departmentStillListed(const ActiveSystem& system, const QString& name, QString* error)
{
    const std::optional<QStringList> texts = storedDepartments(system.keyDb, system.number, Department, error);
    if (!texts)
        return false;
    const bool listed =
        std::any_of(texts->begin(), texts->end(), [&](const QString& text) { return isSameDepartment(text, name); });
    return listed || db::refuse(error, goneRowText(RowKind::Department), WriteRefusal::RowGone);
}

// The cell departments of the page on screen that name the department get the new text.
void rewriteCellDepartments(const QString& name, const QString& to)
{
    // With an empty `to`, the cell becomes DepartmentWidth blanks, which namesNoDepartment reads
    // as no department.
    for (QString& cell : ps().cellDepartment) {
        if (isSameDepartment(cell, name))
            cell = vb::padRight(to, DepartmentWidth);
    }
}

// The refusal of a department of one letter, and what the operator can do instead.
QString tooShortText(const QString& text, const QString& whatToDo)
{
    // rtrim keeps the field's padding out of the quotes: "A" padded to the width shows as "A".
    return QStringLiteral("The department \"%1\" is too short: a department has at least 2 characters. %2")
        .arg(vb::rtrim(text), whatToDo);
}

} // namespace

const QString& departmentColumns()
{
    // The order of these columns fixes the indices departmentOf reads and the order of the values
    // in insertDepartmentRow and updateDepartmentRows.
    static const QString columns = QStringLiteral("Department, SystemNumber");
    return columns;
}

DepartmentRow departmentOf(const QVariantList& v)
{
    // Index 0 is the name and index 1 the system number, as in departmentColumns.
    return {v.at(0).toString(), SystemNumber(v.at(1).toInt())};
}

bool insertDepartmentRow(const db::Database& keyDb, const DepartmentRow& row, QString* error)
{
    return insertRow(keyDb, Department, departmentColumns(), {row.name, row.systemNumber}, error);
}

bool updateDepartmentRows(const db::Database& keyDb, const DepartmentRow& row, const QString& tail,
                          const QVariantList& params, QString* error)
{
    // All columns are written, SystemNumber included, on every row the tail picks.
    return updateRows(keyDb, Department, departmentColumns(), {row.name, row.systemNumber}, tail, params, error);
}

QString NormalizeDepartment(const QString& text)
{
    // Upper-cases the text and cuts it, without padding: "sales dept" is stored as "SALES DEPT",
    // and a text longer than DepartmentWidth loses its end.
    return text.toUpper().left(DepartmentWidth);
}

QString departmentKey(const QString& text)
{
    // Unlike NormalizeDepartment, pads to the exact width, so "Sales" and "SALES   " give one key;
    // texts that agree in their first DepartmentWidth characters also share a key.
    return vb::padRight(text.toUpper(), DepartmentWidth);
}

bool isSameDepartment(const QString& stored, const QString& name)
{
    // A stored text that names no department never matches, not even a name that is blank too:
    // stored "" with name "" gives false although their keys are equal.
    return !namesNoDepartment(stored) && departmentKey(stored) == departmentKey(name);
}

bool AddDepartmentIfNew(const db::Database& keyDb, SystemNumber system, const QString& text, QString* error)
{
    // A text that begins with a blank names no department (a key's box holds 34 blanks for none).
    if (namesNoDepartment(text))
        return true;
    // Measured without trailing blanks, so "A   " is refused. A text beginning with a blank never
    // gets here.
    if (vb::rtrim(text).size() < 2)
        return db::refuse(error, tooShortDepartmentText(text));
    const std::optional<QStringList> texts = storedDepartments(keyDb, system, Department, error);
    if (!texts)
        return false;
    const QString key = departmentKey(text);
    // A department already stored under another case or padding counts as present, and no row is
    // added.
    for (const QString& stored : *texts) {
        if (departmentKey(stored) == key)
            return true;
    }
    if (!insertDepartmentRow(keyDb, {NormalizeDepartment(text), system}, error))
        return false;
    // The department boxes are refilled from the shared set: it is read again with the new row.
    db::Recordset& shared = ps().rsDepartment;
    // The shared set is reopened only when it is open, not a snapshot and on the Department table;
    // in every other case the result is true and the set is left as it is.
    return !shared.isOpen() || shared.isSnapshot() || shared.tableName() != Department ||
           shared.open(keyDb, Department, QStringLiteral("WHERE SystemNumber = ?"), {system}, error);
}

QString tooShortDepartmentText(const QString& text)
{
    return tooShortText(text, QStringLiteral("Type its whole name, or leave the department empty."));
}

QString refusedNewName(const QString& newName)
{
    // An empty result means the name is accepted; renameDepartment reads it that way.
    if (namesNoDepartment(newName))
        return QStringLiteral("Type the new name of the department; it cannot be empty or begin with a blank.");
    // The add rule's refusal: a name of one letter would be kept on the patterns and key users, never listed. A
    // rename cannot leave the department empty, so the way out the add rule offers is not offered.
    if (vb::rtrim(newName).size() < 2)
        return tooShortText(newName, QStringLiteral("Type the whole new name of the department."));
    return QString();
}

std::optional<QStringList> readDepartments(const db::Database& keyDb, SystemNumber systemNumber, QString* error)
{
    QStringList names;
    // Rows come in rowid order and include texts that name no department; namedDepartments drops
    // those.
    const bool read = keyDb.forEachRow(
        QStringLiteral("SELECT %1 FROM Department WHERE SystemNumber = ? ORDER BY rowid").arg(departmentColumns()),
        {systemNumber},
        [&names](const QVariantList& v) {
            names.append(departmentOf(v).name);
            return true;
        },
        error);
    return read ? std::optional<QStringList>(names) : std::nullopt;
}

QStringList namedDepartments(const QStringList& stored)
{
    QStringList names;
    for (const QString& text : stored) {
        if (!namesNoDepartment(text))
            names << text;
    }
    return names;
}

bool reopenDepartments(const ActiveSystem& system, QString* error)
{
    // Filters the shared set to this system's rows; rename and delete call this after their write
    // has succeeded.
    return ps().rsDepartment.open(system.keyDb, Department, QStringLiteral("WHERE SystemNumber = ?"), {system.number},
                                  error);
}

bool renameDepartment(const ActiveSystem& system, const QString& oldName, const QString& newName, QString* error)
{
    // Refused before the write starts, so a bad name never takes the write lock.
    if (const QString refusal = refusedNewName(newName); !refusal.isEmpty())
        return db::refuse(error, refusal);
    const QString stored = NormalizeDepartment(newName);
    const auto namesOld = [&](const QString& text) { return isSameDepartment(text, oldName); };
    const bool renamed = GuardedWrite::into(system).run(
        [&](QString* reason) {
            // The old rows are removed before the new key is looked up. Renaming "Sales" to
            // "SALES" therefore finds no remaining match and inserts one "SALES" row.
            if (!departmentStillListed(system, oldName, reason) || !removeDepartmentRows(system, oldName, reason))
                return false;
            const std::optional<QStringList> remaining =
                storedDepartments(system.keyDb, system.number, Department, reason);
            if (!remaining)
                return false;
            const QString newKey = departmentKey(newName);
            const DepartmentRow renamed{stored, system.number};
            // Renaming onto a department that is listed already joins the two: no second row.
            bool joined = false;
            for (const QString& text : *remaining) {
                if (departmentKey(text) != newKey)
                    continue;
                joined = true;
                // Each stored variant of the new key is rewritten to the stored spelling, so the
                // joined department ends up in one form.
                if (!updateDepartmentRows(system.keyDb, renamed,
                                          QStringLiteral("WHERE SystemNumber = ? AND Department = ?"),
                                          {system.number, text}, reason))
                    return false;
            }
            // Patterns and key users are rewritten only after the Department table holds the new
            // name.
            const bool written = joined || insertDepartmentRow(system.keyDb, renamed, reason);
            return written && rewritePatternDepartments(system, namesOld, stored, reason) &&
                   rewriteKeyUserDepartments(system, namesOld, stored, reason);
        },
        error);
    if (!renamed)
        return false;
    // The cells get newName padded to the width, while the rows get its upper-cased form. The
    // result is the reopen's, even though the write has already succeeded.
    rewriteCellDepartments(oldName, newName);
    return reopenDepartments(system, error);
}

bool deleteDepartment(const ActiveSystem& system, const QString& name, QString* error)
{
    const auto namesIt = [&](const QString& text) { return isSameDepartment(text, name); };
    const bool deleted = GuardedWrite::into(system).run(
        [&](QString* reason) {
            // Patterns get DepartmentWidth blanks and key users the empty text; both name no
            // department. The steps stop at the first that fails, and the guarded write reports
            // it.
            return departmentStillListed(system, name, reason) &&
                   rewritePatternDepartments(system, namesIt, QString(DepartmentWidth, QLatin1Char(' ')), reason) &&
                   removeDepartmentRows(system, name, reason) &&
                   rewriteKeyUserDepartments(system, namesIt, QString(), reason);
        },
        error);
    if (!deleted)
        return false;
    // padRight of the empty text fills each matching cell with DepartmentWidth blanks.
    rewriteCellDepartments(name, QString());
    return reopenDepartments(system, error);
}
