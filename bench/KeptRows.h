#pragma once

#include "CheckRun.h"
#include "platform/db/Database.h"
#include "platform/db/WritePath.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

// The rows of a shared fixture that a benchmark writes, kept as they are stored when it starts and put back when it
// ends, so that each benchmark finds the fixture as it was made, whichever ran before it: a row it changed takes
// every kept value again, a row it added goes, a row it deleted comes back under its row id.
class KeptRows
{
public:
    // The rows of the table that the tail picks ("WHERE ..." with its bound values).
    KeptRows(db::Database keyDb, QString table, QString tail, QVariantList params)
        : m_keyDb(std::move(keyDb)), m_table(std::move(table)), m_tail(std::move(tail)), m_params(std::move(params))
    {
        m_keyDb.forEachRow(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {m_table},
                           [this](const QVariantList& row) {
                               m_columns.append(row.at(0).toString());
                               return true;
                           });
        m_kept = rows();
    }

    // How many rows the tail picks now; -1 when they cannot be read.
    qint64 count() const
    {
        const std::optional<Rows> now = rows();
        return now ? qint64(now->size()) : -1;
    }

    // Puts the rows back in one write; false, the benchmark failed with the reason, when they could not be read or
    // written.
    bool putBack(benchmark::State& state)
    {
        QString error;
        if (putBack(&error))
            return true;
        failBenchmark(state, error.toStdString());
        return false;
    }

private:
    using Rows = std::map<qint64, QVariantList>;

    // Whether the rows could be read when kept.
    bool isKept() const { return m_kept.has_value() && m_columns.contains(QStringLiteral("rowid")); }

    bool putBack(QString* error)
    {
        const std::optional<Rows> now = rows();
        if (!isKept() || !now)
            return db::refuse(error, QStringLiteral("The rows of %1 were not kept.").arg(m_table));
        return db::write(
            m_keyDb,
            [&](QString* reason) {
                for (const auto& [rowid, values] : *now) {
                    if (!m_kept->contains(rowid) &&
                        !m_keyDb.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(m_table), {rowid}, reason))
                        return false;
                }
                for (const auto& [rowid, values] : *m_kept) {
                    const auto found = now->find(rowid);
                    if (found != now->end() && found->second == values)
                        continue;
                    const QString sql =
                        found == now->end()
                            ? QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(m_table, m_columns.join(QStringLiteral(", ")), placeholders())
                            : QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                  .arg(m_table, m_columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?"));
                    QVariantList bound = values;
                    if (found != now->end())
                        bound.append(rowid);
                    if (!m_keyDb.exec(sql, bound, reason))
                        return false;
                }
                return true;
            },
            error);
    }

    std::optional<Rows> rows() const
    {
        Rows read;
        const int rowidColumn = int(m_columns.indexOf(QStringLiteral("rowid")));
        if (rowidColumn < 0)
            return std::nullopt;
        const bool isRead = m_keyDb.forEachRow(
            QStringLiteral("SELECT %1 FROM %2 %3").arg(m_columns.join(QStringLiteral(", ")), m_table, m_tail), m_params,
            [&](const QVariantList& row) {
                read.emplace(row.at(rowidColumn).toLongLong(), row);
                return true;
            });
        if (!isRead)
            return std::nullopt;
        return read;
    }

    QString placeholders() const
    {
        QStringList marks;
        for (qsizetype i = 0; i < m_columns.size(); ++i)
            marks.append(QStringLiteral("?"));
        return marks.join(QStringLiteral(", "));
    }

    db::Database m_keyDb;
    QString m_table;
    QString m_tail;
    QVariantList m_params;
    QStringList m_columns;
    std::optional<Rows> m_kept;
};
