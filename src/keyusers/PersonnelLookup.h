#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace personnel {
class AccessTable;
}

// Filling a key user's record from the customer's personnel table, by the employee number `TM` that the
// typed key-user ID names.

// The columns of one employee that the look-up reads; a column the table lacks reads as Null.
struct EmployeeRow
{
    QVariant tm;
    QString tmText; // TM as the table writes it as text
    QString name;   // last name, a comma, first name
    QString department;
    QString title;
    QString status;
    QString workPhone;
    QString extension;
    QString homePhone;
};

// The employees of the personnel table, in stored order.
std::vector<EmployeeRow> readEmployees(personnel::AccessTable table);

// When the look-up runs: as the focus enters the empty first-name box (the number is compared, the
// phones are not copied), or as Save User saves with an empty first name (the text is compared, the
// phones are copied).
enum class LookupRun
{
    FirstName,
    Save,
};

struct EmployeeDetails
{
    QString lastName;
    QString firstName;
    QString department;
    QString title;
    QString status;
    // Filled by the save run only.
    std::optional<QString> workPhone;
    std::optional<QString> extension;
    std::optional<QString> homePhone;
};

// The fields of a key user the employee fills, named by their KeyUsers columns: the names, department, title,
// status, the phones the run copied, and the Employee mark.
QVariantMap keyUserFieldsOf(const EmployeeDetails& found);

// Last name and first name of a `Name`: the text before the first comma and everything after it (a blank
// after the comma stays); without a comma the whole text is the last name.
std::pair<QString, QString> splitEmployeeName(const QString& name);

// The employee the typed ID names; when several share the number the last in table order wins.
// The first-name run matches only a typed ID that is a whole number against a `TM` that is a number
// (or a text that is a whole number); the save run matches `TM` written as text against the typed ID.
std::optional<EmployeeDetails> findEmployee(const std::vector<EmployeeRow>& employees, const QString& typedId,
                                            LookupRun run);
