#include "keyusers/KeyUserStore.h"

#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/Transaction.h"
#include "shell/Departments.h"

namespace {

const QString kByUserId = QStringLiteral("by User ID");
const QString kByLastName = QStringLiteral("by Last Name");
const QString kByFirstName = QStringLiteral("by First Name");

bool noKeyDb(QString* error)
{
    if (error)
        *error = QStringLiteral("The key-system database is not open.");
    return false;
}

qint64 numberOf(const QVariant& value)
{
    double number = 0;
    return db::toNumber(value, &number) ? qint64(number) : 0;
}

} // namespace

QString listModeCaption(KeyUserListMode mode)
{
    switch (mode) {
    case KeyUserListMode::ByUserId:
        return kByUserId;
    case KeyUserListMode::ByLastName:
        return kByLastName;
    case KeyUserListMode::ByFirstName:
        return kByFirstName;
    }
    return kByUserId;
}

std::optional<KeyUserListMode> listModeOfCaption(const QString& caption)
{
    if (caption == kByUserId)
        return KeyUserListMode::ByUserId;
    if (caption == kByLastName)
        return KeyUserListMode::ByLastName;
    if (caption == kByFirstName)
        return KeyUserListMode::ByFirstName;
    return std::nullopt;
}

KeyUserListMode nextListMode(KeyUserListMode mode)
{
    switch (mode) {
    case KeyUserListMode::ByUserId:
        return KeyUserListMode::ByLastName;
    case KeyUserListMode::ByLastName:
        return KeyUserListMode::ByFirstName;
    case KeyUserListMode::ByFirstName:
        return KeyUserListMode::ByUserId;
    }
    return KeyUserListMode::ByUserId;
}

const QString& comparedField(const KeyUser& user, KeyUserListMode mode)
{
    switch (mode) {
    case KeyUserListMode::ByLastName:
        return user.lastName;
    case KeyUserListMode::ByFirstName:
        return user.firstName;
    case KeyUserListMode::ByUserId:
        break;
    }
    return user.userIdNumber;
}

QString keyHolderLine(const KeyUser& user, KeyUserListMode mode)
{
    const QString tail = QStringLiteral(" - ") + user.department;
    switch (mode) {
    case KeyUserListMode::ByLastName:
        return user.userIdNumber + QStringLiteral("   (") + user.lastName + QStringLiteral(")   ") + user.firstName +
               tail;
    case KeyUserListMode::ByFirstName:
        return user.userIdNumber + u' ' + user.lastName + QStringLiteral("   (") + user.firstName +
               QStringLiteral(")   - ") + user.department;
    case KeyUserListMode::ByUserId:
        break;
    }
    return user.userIdNumber + u' ' + user.lastName + u' ' + user.firstName + tail;
}

QString userIdOfLine(const QString& line)
{
    const qsizetype blank = line.indexOf(u' ');
    return blank < 0 ? line : line.left(blank);
}

std::optional<std::vector<KeyUser>> loadKeyUsers(SystemNumber systemNumber, QString* error)
{
    if (!ps().keyDb) {
        noKeyDb(error);
        return std::nullopt;
    }
    std::vector<KeyUser> users;
    const bool read = ps().keyDb->forEachRow(
        QStringLiteral("SELECT UserID, UserIDNumber, Firstname, Lastname, Title, Status, Department, WorkPhone, "
                       "Extention, HomePhone, Employee, UserIDDouble FROM KeyUsers WHERE SystemNumber = ? "
                       "ORDER BY rowid"),
        {systemNumber},
        [&users](const QVariantList& v) {
            KeyUser user;
            user.userId = numberOf(v[0]);
            user.userIdNumber = v[1].toString();
            user.firstName = v[2].toString();
            user.lastName = v[3].toString();
            user.title = v[4].toString();
            user.status = v[5].toString();
            user.department = v[6].toString();
            user.workPhone = v[7].toString();
            user.extension = v[8].toString();
            user.homePhone = v[9].toString();
            db::toFlag(v[10], &user.employee);
            double idDouble = 0;
            db::toNumber(v[11], &idDouble);
            user.userIdDouble = idDouble;
            users.push_back(std::move(user));
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return users;
}

std::optional<std::vector<KeyIdLine>> keyIdsForKeyUsers(SystemNumber systemNumber, QString* error)
{
    if (!ps().keyDb) {
        noKeyDb(error);
        return std::nullopt;
    }
    std::vector<KeyIdLine> lines;
    // Unlabelled patterns (blanks) and the special rows are left out where they lie.
    const bool read = ps().keyDb->forEachRow(
        QStringLiteral("SELECT Label, Description FROM Patterns WHERE SystemNumber = ? AND "
                       "Position < 150 AND substr(Label, 1, 1) NOT IN ('', ' ') "
                       "ORDER BY PageNumber, Position, rowid"),
        {systemNumber},
        [&lines](const QVariantList& v) {
            const QString label = v[0].toString();
            if (!isNoKeyId(label))
                lines.push_back({label, v[1].toString()});
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return lines;
}

std::optional<KeyUserSaved> saveKeyUser(SystemNumber systemNumber, const KeyUser& user, QString* error)
{
    if (!ps().keyDb) {
        noKeyDb(error);
        return std::nullopt;
    }
    const db::Database& keyDb = *ps().keyDb;
    db::Transaction transaction(keyDb);
    if (!transaction.isActive()) {
        if (error)
            *error = transaction.error();
        return std::nullopt;
    }
    const QString department = NormalizeDepartment(user.department);
    const QVariantList fields{user.firstName,    user.lastName,  department,           user.userIdNumber,
                              user.userIdDouble, user.title,     user.status,          user.workPhone,
                              user.extension,    user.homePhone, user.employee ? 1 : 0};
    const std::optional<QVariant> existing = keyDb.scalar(
        QStringLiteral("SELECT rowid FROM KeyUsers WHERE SystemNumber = ? AND UserIDNumber = ? ORDER BY rowid LIMIT 1"),
        {systemNumber, user.userIdNumber}, error);
    if (!existing)
        return std::nullopt;
    KeyUserSaved saved = KeyUserSaved::Edited;
    if (existing->isValid()) {
        QVariantList params = fields;
        params << existing->toLongLong();
        if (!keyDb.exec(QStringLiteral("UPDATE KeyUsers SET Firstname = ?, Lastname = ?, Department = ?, "
                                       "UserIDNumber = ?, UserIDDouble = ?, Title = ?, Status = ?, WorkPhone = ?, "
                                       "Extention = ?, HomePhone = ?, Employee = ? WHERE rowid = ?"),
                        params, error))
            return std::nullopt;
    } else {
        const std::optional<QVariant> highest = keyDb.scalar(
            QStringLiteral("SELECT MAX(UserID) FROM KeyUsers WHERE SystemNumber = ?"), {systemNumber}, error);
        if (!highest)
            return std::nullopt;
        QVariantList params = fields;
        params << systemNumber << numberOf(*highest) + 1;
        if (!keyDb.exec(QStringLiteral("INSERT INTO KeyUsers (Firstname, Lastname, Department, UserIDNumber, "
                                       "UserIDDouble, Title, Status, WorkPhone, Extention, HomePhone, Employee, "
                                       "SystemNumber, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        params, error))
            return std::nullopt;
        saved = KeyUserSaved::Added;
    }
    if (!AddDepartmentIfNew(department, error) || !transaction.commit(error))
        return std::nullopt;
    return saved;
}

std::optional<KeyUserDeleted> deleteKeyUser(SystemNumber systemNumber, const QString& userIdNumber, QString* error)
{
    if (!ps().keyDb) {
        noKeyDb(error);
        return std::nullopt;
    }
    const db::Database& keyDb = *ps().keyDb;
    db::Transaction transaction(keyDb);
    if (!transaction.isActive()) {
        if (error)
            *error = transaction.error();
        return std::nullopt;
    }
    const std::optional<QVariant> units =
        keyDb.scalar(QStringLiteral("SELECT COUNT(*) FROM UsertoUnit WHERE SystemNumber = ? AND UserID = ?"),
                     {systemNumber, userIdNumber}, error);
    if (!units)
        return std::nullopt;
    if (units->toLongLong() > 0)
        return KeyUserDeleted::HoldsUnits;
    const std::optional<QVariant> row = keyDb.scalar(
        QStringLiteral("SELECT rowid FROM KeyUsers WHERE SystemNumber = ? AND UserIDNumber = ? ORDER BY rowid LIMIT 1"),
        {systemNumber, userIdNumber}, error);
    if (!row)
        return std::nullopt;
    if (!row->isValid())
        return KeyUserDeleted::NotFound;
    if (!keyDb.exec(QStringLiteral("DELETE FROM KeyUsers WHERE rowid = ?"), {row->toLongLong()}, error) ||
        !transaction.commit(error))
        return std::nullopt;
    return KeyUserDeleted::Deleted;
}
