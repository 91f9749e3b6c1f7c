#include "common/PatternRow.h"

#include "common/TextScrambler.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/WritePath.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

QString columnOf(PatternField field)
{
    using enum PatternField;
    switch (field) {
    case RowId:
        return QStringLiteral("rowid");
    case SystemNumber:
        return QStringLiteral("SystemNumber");
    case PageNumber:
        return QStringLiteral("PageNumber");
    case Position:
        return QStringLiteral("Position");
    case Master:
        return QStringLiteral("Master");
    case Cuts:
        return QStringLiteral("Cuts");
    case Serial:
        return QStringLiteral("Serial");
    case Label:
        return QStringLiteral("Label");
    case KeyWay:
        return QStringLiteral("KeyWay");
    case Department:
        return QStringLiteral("Department");
    case Description:
        return QStringLiteral("Description");
    case AlphaCode:
        return QStringLiteral("AlphaCode");
    }
    Q_UNREACHABLE();
}

// As the recordsets read a stored value: a number rounded, Null and text that is no number as nothing.
std::optional<qint64> wholeNumberOf(const QVariant& value)
{
    // The integers every row holds are taken as they are, without the general conversion.
    if (value.typeId() == QMetaType::LongLong)
        return *static_cast<const qlonglong*>(value.constData());
    double number = 0;
    return db::toNumber(value, &number) ? std::optional<qint64>(qint64(std::nearbyint(number))) : std::nullopt;
}

QString textOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(value.constData());
    return value.isValid() ? db::toText(value) : QString();
}

void setField(PatternRow& row, PatternField field, const QVariant& value)
{
    using enum PatternField;
    switch (field) {
    case RowId:
        row.rowid = wholeNumberOf(value).value_or(0);
        break;
    case SystemNumber:
        row.systemNumber = ::SystemNumber(wholeNumberOf(value).value_or(0));
        break;
    case PageNumber:
        row.pageNumber = int(wholeNumberOf(value).value_or(0));
        break;
    case Position:
        row.position = int(wholeNumberOf(value).value_or(0));
        break;
    case Master:
        row.master = db::toFlag(value, &row.master) && row.master;
        break;
    case Cuts:
        // An unreadable scramble stays as stored, so the key simply matches no other key's cuts.
        row.cuts = decodedText(textOf(value));
        break;
    case Serial:
        if (const std::optional<qint64> serial = wholeNumberOf(value))
            row.serial = int(*serial);
        else
            row.serial.reset();
        break;
    case Label:
        row.label = textOf(value);
        break;
    case KeyWay:
        row.keyWay = textOf(value);
        break;
    case Department:
        row.department = textOf(value);
        break;
    case Description:
        row.description = textOf(value);
        break;
    case AlphaCode:
        row.alphaCode = textOf(value);
        break;
    }
}

// The value a field is stored as; the cuts scrambled.
std::optional<QVariant> storedValue(const PatternRow& row, PatternField field, QString* error)
{
    using enum PatternField;
    switch (field) {
    case RowId:
        return row.rowid;
    case SystemNumber:
        return int(row.systemNumber);
    case PageNumber:
        return row.pageNumber;
    case Position:
        return row.position;
    case Master:
        return row.master ? 1 : 0;
    case Cuts: {
        QString cuts = row.cuts;
        if (!EncodeText(cuts)) {
            db::refuse(error,
                       QStringLiteral("The cuts %1 hold a character that cannot be stored.").arg(row.cuts.trimmed()));
            return std::nullopt;
        }
        return cuts;
    }
    case Serial:
        return row.serial ? QVariant(*row.serial) : QVariant();
    case Label:
        return row.label;
    case KeyWay:
        return row.keyWay;
    case Department:
        return row.department;
    case Description:
        return row.description;
    case AlphaCode:
        return row.alphaCode;
    }
    Q_UNREACHABLE();
}

std::optional<QVariantList> storedValues(const PatternRow& row, const PatternFields& fields, QString* error)
{
    QVariantList values;
    values.reserve(qsizetype(fields.size()));
    for (PatternField field : fields) {
        std::optional<QVariant> value = storedValue(row, field, error);
        if (!value)
            return std::nullopt;
        values.append(std::move(*value));
    }
    return values;
}

} // namespace

const PatternFields& allPatternFields()
{
    using enum PatternField;
    static const PatternFields fields{SystemNumber, PageNumber, Position,   Master,      Cuts,     Serial,
                                      Label,        KeyWay,     Department, Description, AlphaCode};
    return fields;
}

const PatternFields& patternPlaceFields()
{
    using enum PatternField;
    static const PatternFields fields{RowId, PageNumber, Position, Cuts, Serial};
    return fields;
}

const PatternFields& patternCellFields()
{
    using enum PatternField;
    static const PatternFields fields{RowId, Master, Serial, Label, KeyWay, Department, Description};
    return fields;
}

const PatternFields& patternAccessFields()
{
    using enum PatternField;
    static const PatternFields fields{Cuts, Master, Serial, Label, Description};
    return fields;
}

const PatternFields& keyDetailFields()
{
    using enum PatternField;
    static const PatternFields fields{Label, KeyWay, Department, Description, AlphaCode};
    return fields;
}

QString patternColumns(const PatternFields& fields)
{
    QStringList names;
    for (PatternField field : fields)
        names << columnOf(field);
    return names.join(QStringLiteral(", "));
}

PatternRow patternOf(const PatternFields& fields, const QVariantList& values)
{
    PatternRow row;
    for (std::size_t i = 0; i < fields.size(); ++i)
        setField(row, fields[i], values.at(qsizetype(i)));
    return row;
}

QString patternCutsOf(const db::Recordset& patterns)
{
    PatternRow row;
    setField(row, PatternField::Cuts, patterns.value(columnOf(PatternField::Cuts)));
    return row.cuts;
}

PatternTail rowsOfKey(SystemNumber system, const QString& cuts, int pinCount)
{
    // The scramble keeps every character in its place, so the stored cuts of each row of the key begin with
    // the key's cuts scrambled.
    QString leading = cuts.left(pinCount);
    EncodeText(leading);
    return {QStringLiteral("WHERE SystemNumber = ? AND substr(Cuts, 1, ?) = ?"), {system, pinCount, leading}};
}

bool readPatternRows(const db::Database& keyDb, const PatternFields& fields, const QString& tail,
                     const QVariantList& params, const std::function<bool(const PatternRow&)>& take, QString* error)
{
    // One row is filled again for each read: the fields named are all set each time, the others never.
    PatternRow row;
    return keyDb.forEachRecord(
        QStringLiteral("SELECT %1 FROM Patterns %2").arg(patternColumns(fields), tail), params,
        [&](const db::Record& record) {
            for (std::size_t i = 0; i < fields.size(); ++i)
                setField(row, fields[i], record.value(int(i)));
            return take(row);
        },
        error);
}

namespace {

// The system's rows that the condition picks ("AND ..." or nothing), every field, in serial order.
std::optional<std::vector<PatternRow>> readSystemRows(const ActiveSystem& system, const QString& condition,
                                                      QString* error)
{
    // Every row of the system (27,000 in the largest) comes in table order, as the system's index holds them, and
    // is put in serial order here: sorting the rows with all their fields in the query costs more than reading them.
    const PatternFields& fields = allPatternFields();
    std::vector<PatternRow> patterns;
    const bool read = system.keyDb.forEachRecord(
        QStringLiteral("SELECT %1 FROM Patterns WHERE SystemNumber = ? %2 ORDER BY rowid")
            .arg(patternColumns(fields), condition),
        {system.number},
        [&patterns, &fields](const db::Record& record) {
            PatternRow& row = patterns.emplace_back();
            for (std::size_t i = 0; i < fields.size(); ++i)
                setField(row, fields[i], record.value(int(i)));
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    // As ORDER BY Serial, rowid: Null first, table order among equal numbers.
    std::stable_sort(patterns.begin(), patterns.end(),
                     [](const PatternRow& a, const PatternRow& b) { return a.serial < b.serial; });
    return patterns;
}

} // namespace

std::optional<std::vector<PatternRow>> readSystemPatterns(const ActiveSystem& system, QString* error)
{
    return readSystemRows(system, QString(), error);
}

std::optional<std::vector<PatternRow>> readKeyIdPatterns(const ActiveSystem& system, QString* error)
{
    // As isNoKeyId: a Null or empty label, or one that begins with a blank, names no key.
    return readSystemRows(system, QStringLiteral("AND Label <> '' AND substr(Label, 1, 1) <> ' '"), error);
}

bool insertPatternRow(const db::Database& keyDb, const PatternRow& row, QString* error)
{
    // A new system writes up to 27,000 rows through this one statement text, which the database keeps prepared.
    static const QString sql = [] {
        QStringList marks;
        for (std::size_t i = 0; i < allPatternFields().size(); ++i)
            marks << QStringLiteral("?");
        return QStringLiteral("INSERT INTO Patterns (%1) VALUES (%2)")
            .arg(patternColumns(), marks.join(QStringLiteral(", ")));
    }();
    const std::optional<QVariantList> values = storedValues(row, allPatternFields(), error);
    return values && keyDb.exec(sql, *values, error);
}

namespace {

// A value as SQL text: program values only, a text quoted with its quotes doubled.
QString literalOf(const QVariant& value)
{
    if (!value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isNull()))
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
    return QString::number(value.toLongLong());
}

} // namespace

PatternInserter::PatternInserter(const db::Database& keyDb, const PatternRow& shared, const PatternFields& varying)
    : m_keyDb(keyDb)
{
    // The marks stand in table order, so the varying values are bound in that order too.
    QStringList values;
    for (PatternField field : allPatternFields()) {
        if (std::find(varying.begin(), varying.end(), field) != varying.end()) {
            m_varying.push_back(field);
            values << QStringLiteral("?");
            continue;
        }
        const std::optional<QVariant> value = storedValue(shared, field, &m_sharedError);
        if (!value)
            return;
        values << literalOf(*value);
    }
    m_sql = QStringLiteral("INSERT INTO Patterns (%1) VALUES (%2)")
                .arg(patternColumns(), values.join(QStringLiteral(", ")));
}

bool PatternInserter::insert(const PatternRow& row, QString* error) const
{
    if (!m_sharedError.isEmpty())
        return db::refuse(error, m_sharedError);
    const std::optional<QVariantList> values = storedValues(row, m_varying, error);
    return values && m_keyDb.exec(m_sql, *values, error);
}

bool updatePatternRows(const db::Database& keyDb, const PatternFields& fields, const PatternRow& row,
                       const QString& tail, const QVariantList& params, QString* error)
{
    QStringList assignments;
    for (PatternField field : fields)
        assignments << columnOf(field) + QStringLiteral(" = ?");
    const std::optional<QVariantList> values = storedValues(row, fields, error);
    return values &&
           keyDb.exec(QStringLiteral("UPDATE Patterns SET %1 %2").arg(assignments.join(QStringLiteral(", ")), tail),
                      *values + params, error);
}
