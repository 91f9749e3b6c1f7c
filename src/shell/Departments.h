#pragma once

#include "common/ActiveSystem.h"
#include "common/SystemNumber.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace db {
class Database;
}

// Department names of a key system: the stored form, the comparison key, adding a typed name
// to the system's list, and renaming or deleting one name everywhere the system keeps it (the
// `Department` rows, the patterns, the key users and the main window's cell departments).

// Departments are kept in this many characters.
inline constexpr int DepartmentWidth = 34;

// One `Department` row: a department of a key system, every field of it. The add rule, the rename and the readers
// of the table go through this type and its one column list, so a field added to the table is added here once.
struct DepartmentRow
{
    QString name;
    SystemNumber systemNumber = 0;

    friend bool operator==(const DepartmentRow&, const DepartmentRow&) = default;
};

// The fields of `Department` in the order departmentOf reads them, for SELECT and INSERT.
const QString& departmentColumns();
DepartmentRow departmentOf(const QVariantList& values);
// Adds the department as a new row with every field it holds.
bool insertDepartmentRow(const db::Database& keyDb, const DepartmentRow& row, QString* error = nullptr);
// Gives every row the tail picks ("WHERE ..." with its bound values) every field of the department.
bool updateDepartmentRows(const db::Database& keyDb, const DepartmentRow& row, const QString& tail,
                          const QVariantList& params, QString* error = nullptr);

// The form a department is stored in: upper case, at most 34 characters.
QString NormalizeDepartment(const QString& text);

// The form departments are compared in: upper case, blank-padded or cut to 34 characters, so
// "Sales", "SALES" and "SALES" followed by blanks are one department.
QString departmentKey(const QString& text);

// Whether a stored department (of a pattern, a key user or a cell) names the department `name`. A
// stored text that is empty or begins with a blank stands for no department and names none.
bool isSameDepartment(const QString& stored, const QString& name);

// Adds the text, in its stored form, to the system's departments unless a department with its key is there already;
// a text that is empty or begins with a blank names no department and adds nothing. A text of one character (trailing
// blanks not counted) is no department either, yet it would be kept where it was typed and could never be renamed
// or deleted, so it is refused (tooShortDepartmentText) and the save that handed it stores nothing. rsDepartment,
// when it is open on the table, is read again, so lists refilled from it show the new name. False with the reason
// when the row could not be read or stored.
bool AddDepartmentIfNew(const db::Database& keyDb, SystemNumber system, const QString& text, QString* error = nullptr);
QString tooShortDepartmentText(const QString& text);

// The system's department names as stored, in stored order; nothing when they cannot be read.
std::optional<QStringList> readDepartments(const db::Database& keyDb, SystemNumber systemNumber,
                                           QString* error = nullptr);

// The stored texts that name a department, in their order: those that are not empty and do not begin with a blank.
QStringList namedDepartments(const QStringList& stored);

// Opens rsDepartment on the system's `Department` rows in stored order, as the main window keeps it, so
// every list refilled from it shows the rows as they are now.
bool reopenDepartments(const ActiveSystem& system, QString* error = nullptr);

// What a rename knows of the department it renames.
enum class RenamedFrom
{
    // Listed when the rename began: gone since (renamed or deleted elsewhere), it is refused.
    Listed,
    // Said to be gone, and the new name saved all the same: it is added, and given to whatever still names the old.
    GoneAsTold,
};

// Gives the department `oldName` of the system the name `newName` (upper case in the database,
// as typed in the cell departments): its `Department` row is replaced by the new name (joined to an
// existing row of that name), and the patterns, key users and cell departments naming `oldName`
// receive the new name. One guarded write: on failure nothing is changed and error says why; a department
// another installation renamed or deleted meanwhile is refused unless the operator was told, a system gone always.
// An empty new name, one that begins with a blank, or one of a single character (as the add rule refuses it) is
// refused (refusedNewName).
bool renameDepartment(const ActiveSystem& system, const QString& oldName, const QString& newName,
                      QString* error = nullptr, RenamedFrom from = RenamedFrom::Listed);

// What the departments window says when a rename is refused for that department renamed or deleted elsewhere, and
// the new name typed is kept for a Save that stores it as a rename told so (RenamedFrom::GoneAsTold).
QString goneDepartmentKeepingTypingText(const QString& name);

// Removes the department `name` of the system: its `Department` row goes, the patterns naming
// it receive 34 blanks, the key users the empty text and the cell departments 34 blanks. One guarded
// write: on failure nothing is changed and error says why; a department or system another installation
// deleted meanwhile is refused.
bool deleteDepartment(const ActiveSystem& system, const QString& name, QString* error = nullptr);

// Why no department can be renamed to the text, in the operator's words; empty when one can.
QString refusedNewName(const QString& newName);
