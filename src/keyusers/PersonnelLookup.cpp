/*
 * Reads the personnel table into rows once, finds the employee a typed key-user ID names, and
 * turns what was found into KeyUsers column values. readEmployees feeds findEmployee, whose
 * EmployeeDetails feed keyUserFieldsOf, and splitEmployeeName splits the stored name on the way.
 * The LookupRun decides both how the ID is matched, as a number or as text, and whether the phones
 * are carried over. keyUserFieldsOf returns only the columns that were filled, so a first-name run
 * yields no phone columns.
 */
#include "keyusers/PersonnelLookup.h"

#include "platform/db/FieldTypes.h"
#include "platform/personnel/AccessTable.h"
#include "shell/KeyUserRow.h"

#include <cmath>

namespace {

// A text made of digits only, as a number; nothing for anything else.
std::optional<double> wholeNumberText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Only ASCII digits pass, so "12" is a number while "+12", "1.5" and " 12" are not.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// The employee number of a `TM` value: a stored number, or a text that is a whole number.
std::optional<double> employeeNumber(const QVariant& tm)
{
    if (!tm.isValid() || tm.isNull())
        return std::nullopt;
    switch (tm.typeId()) {
    // A text TM is trimmed first, so " 12 " counts as 12; the typed ID is not trimmed.
    case QMetaType::QString:
        return wholeNumberText(tm.toString().trimmed());
    // A Bool TM is refused here, whatever db::toNumber would make of it, so true never matches a
    // typed 1.
    case QMetaType::Bool:
        return std::nullopt;
    default: {
        double number = 0;
        // An infinite or NaN conversion is no employee number.
        if (db::toNumber(tm, &number) && std::isfinite(number))
            return number;
        return std::nullopt;
    }
    }
}

} // namespace

std::vector<EmployeeRow> readEmployees(personnel::AccessTable table)
{
    std::vector<EmployeeRow> rows;
    rows.reserve(size_t(table.recordCount()));
    for (table.moveFirst(); !table.eof(); table.moveNext()) {
        // TM is kept both as its raw value, for the first-name run's number comparison, and as
        // text, for the save run's exact comparison.
        rows.push_back({table.value(QStringLiteral("TM")), table.text(QStringLiteral("TM")),
                        table.text(QStringLiteral("Name")), table.text(QStringLiteral("Department")),
                        table.text(QStringLiteral("Title")), table.text(QStringLiteral("Status")),
                        table.text(QStringLiteral("WorkPhone")), table.text(QStringLiteral("Extention")),
                        table.text(QStringLiteral("HomePhone"))});
    }
    return rows;
}

std::pair<QString, QString> splitEmployeeName(const QString& name)
{
    // Only the first comma splits: "Lee,Ann,B" gives "Lee" and "Ann,B".
    const qsizetype comma = name.indexOf(u',');
    if (comma < 0)
        return {name, QString()};
    return {name.left(comma), name.mid(comma + 1)};
}

std::optional<EmployeeDetails> findEmployee(const std::vector<EmployeeRow>& employees, const QString& typedId,
                                            LookupRun run)
{
    const std::optional<double> typedNumber = wholeNumberText(typedId);
    // The first-name run gives up at once when the typed ID is not digits only.
    if (run == LookupRun::FirstName && !typedNumber)
        return std::nullopt;
    const EmployeeRow* found = nullptr;
    // Every row is visited and a later match replaces an earlier one, so the last duplicate in
    // table order wins.
    for (const EmployeeRow& row : employees) {
        bool matches = false;
        if (run == LookupRun::FirstName) {
            const std::optional<double> number = employeeNumber(row.tm);
            // Numbers compare as doubles, so a typed "007" matches a stored 7 and a text TM "7".
            matches = number && *number == *typedNumber;
        } else {
            // The save run compares text exactly: "007" matches only a TM that reads "007", and an
            // invalid TM never matches.
            matches = row.tm.isValid() && row.tmText == typedId;
        }
        if (matches)
            found = &row;
    }
    if (!found)
        return std::nullopt;
    EmployeeDetails details;
    std::tie(details.lastName, details.firstName) = splitEmployeeName(found->name);
    details.department = found->department;
    details.title = found->title;
    details.status = found->status;
    if (run == LookupRun::Save) {
        details.workPhone = found->workPhone;
        details.extension = found->extension;
        details.homePhone = found->homePhone;
    }
    return details;
}

QVariantMap keyUserFieldsOf(const EmployeeDetails& found)
{
    KeyUser user;
    user.lastName = found.lastName;
    user.firstName = found.firstName;
    user.department = found.department;
    user.title = found.title;
    user.status = found.status;
    user.employee = true;
    KeyUserFields filled{KeyUserField::LastName, KeyUserField::FirstName, KeyUserField::Department,
                         KeyUserField::Title,    KeyUserField::Status,    KeyUserField::Employee};
    // Sets a phone member through a pointer to member and records its column only when the run
    // supplied that phone.
    const auto phone = [&](const std::optional<QString>& number, QString KeyUser::*field, KeyUserField column) {
        if (number) {
            user.*field = *number;
            filled.push_back(column);
        }
    };
    phone(found.workPhone, &KeyUser::workPhone, KeyUserField::WorkPhone);
    phone(found.extension, &KeyUser::extension, KeyUserField::Extension);
    phone(found.homePhone, &KeyUser::homePhone, KeyUserField::HomePhone);
    // All columns are rendered from the KeyUser, then only the filled ones are copied, giving six
    // to nine entries.
    const QVariantMap all = keyUserFields(user);
    QVariantMap fields;
    for (const KeyUserField field : filled)
        fields.insert(keyUserColumn(field), all.value(keyUserColumn(field)));
    return fields;
}
