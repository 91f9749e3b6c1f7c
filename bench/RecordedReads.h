#pragma once

#include "BareRead.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <memory>
#include <vector>

// The bare baseline of what an operation of the program reads: the selects its connections to the file ran while it
// ran, recorded as SQLite ran them (the values bound written in), each read again through a plain query on a
// connection of its own. Recorded, not written out beside the benchmark, so that the baseline reads exactly the rows
// the operation reads, however the program comes to read more or less.
namespace bare {

class RecordedReads
{
public:
    // The selects the program's open connections to the file at path run while operation runs, as they ran.
    template <class Operation> static QStringList record(const QString& path, Operation operation)
    {
        QStringList selects;
        const std::vector<sqlite3*> traced = connectionsTo(path);
        for (sqlite3* handle : traced)
            sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &RecordedReads::onStatement, &selects);
        operation();
        for (sqlite3* handle : traced)
            sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        return selects;
    }

    // Prepares the selects recorded, each on a connection of its own to the file.
    RecordedReads(const QString& path, const QStringList& selects) : m_selects(selects)
    {
        static int recorded = 0;
        for (const QString& select : m_selects)
            m_reads.push_back(std::make_unique<Read>(path, select, QStringLiteral("bare-recorded-%1").arg(++recorded)));
    }

    // Reads the recorded selects again; the rows read, or -1 when one could not run.
    qint64 rows()
    {
        qint64 count = 0;
        for (const std::unique_ptr<Read>& read : m_reads) {
            int columns = -1;
            const qint64 rows = read->rows({}, [&columns](const QSqlQuery& row) {
                if (columns < 0)
                    columns = row.record().count();
                for (int i = 0; i < columns; ++i)
                    benchmark::DoNotOptimize(row.value(i));
            });
            if (rows < 0)
                return -1;
            count += rows;
        }
        return count;
    }

    const QStringList& selects() const { return m_selects; }

private:
    static std::vector<sqlite3*> connectionsTo(const QString& path)
    {
        const QString file = QFileInfo(path).fileName();
        std::vector<sqlite3*> handles;
        for (const QString& name : QSqlDatabase::connectionNames()) {
            const QSqlDatabase database = QSqlDatabase::database(name, false);
            const QVariant handle = database.isOpen() ? database.driver()->handle() : QVariant();
            if (database.databaseName().contains(file) && qstrcmp(handle.typeName(), "sqlite3*") == 0)
                handles.push_back(*static_cast<sqlite3* const*>(handle.constData()));
        }
        return handles;
    }

    static int onStatement(unsigned type, void* selects, void* statement, void* text)
    {
        // A trigger's statements come as comments; only the selects are reads of rows.
        const QString sql = QString::fromUtf8(static_cast<const char*>(text)).trimmed();
        if (type != SQLITE_TRACE_STMT || !(sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
                                           sql.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive)))
            return 0;
        if (char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement))) {
            static_cast<QStringList*>(selects)->append(QString::fromUtf8(expanded));
            sqlite3_free(expanded);
        }
        return 0;
    }

    QStringList m_selects;
    std::vector<std::unique_ptr<Read>> m_reads;
};

} // namespace bare
