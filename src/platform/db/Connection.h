#pragma once

#include "platform/db/FieldTypes.h"
#include "platform/db/FileChanges.h"
#include "platform/db/ForeignWrites.h"
#include "platform/db/OwnTriggerCheck.h"
#include "platform/db/OwnTriggers.h"
#include "platform/db/OwnWrites.h"
#include "platform/db/RowLog.h"
#include "platform/db/SchemaVersion.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

class QSqlError;
class QSqlQuery;

namespace db {

// A file attached to a connection: where it is, what the program knows of its kind, and what this process knows of
// its writes.
struct AttachedFile
{
    QString path;
    QString canonicalPath;
    FileKind kind;
    std::shared_ptr<FileChanges> changes;
};

// The state shared by every handle on one open database file: the Qt connection, prepared statements,
// the field types of its tables and the transaction depth, with what keeps the recordset caches honest (the file's
// changes, kept up to date with its own writes and those found made elsewhere) and the look each write takes at the
// file's triggers. Used by the classes of platform/db only.
class Connection : public std::enable_shared_from_this<Connection>
{
public:
    // How long a statement waits for another installation's write to end before it gives up, unless set
    // otherwise (db::setBusyTimeoutMs).
    static constexpr int kBusyTimeoutMs = 1500;
    static int busyTimeoutMs();
    static void setBusyTimeoutMs(int milliseconds);

    // The look at a file of a known kind: a newer file than known is refused, and an older one is passed without
    // its fields looked at, for the steps to bring up to date; the tables read first are read page by page in a
    // file of the known version. It finds the file's version and, when it refuses the file, what kept it.
    struct Look
    {
        int known = 1;
        QStringList readFirst;
        int found = 1;
        OpenFailure failure = OpenFailure::Other;
    };

    static std::shared_ptr<Connection> open(const QString& path, const QList<RequiredTable>& required, QString* error,
                                            Look* look = nullptr);
    static bool check(const QString& path, const QList<RequiredTable>& required, QString* error, Look* look = nullptr);
    // A new, empty database file at path (where no file, or an empty one, is): for the program's own
    // files, which it fills before anyone else sees them.
    static std::shared_ptr<Connection> create(const QString& path, QString* error);
    static bool recover(const QString& path, QString* error);
    static void closeAll();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& path() const { return m_path; }
    const QString& canonicalPath() const { return m_canonicalPath; }
    bool isOpen() const { return m_open; }
    void close();

    // A prepared statement for sql, kept for its next use; null with the reason when it cannot be made or the
    // guard refuses it (see run).
    std::shared_ptr<QSqlQuery> statement(const QString& sql, QString* error);
    // Binds params in order to the '?' marks and runs the statement; the tables it reads are noted in the recordings of
    // reads under way (TablesRead.h). SQLite's authorizer sees each action of a
    // statement as SQLite parses it, and again when the statement is made afresh as it runs (after another
    // connection changed the schema, or for a statement that prepares others, as VACUUM attaches its copy). It
    // refuses, as WriteGuard.h says:
    // - outside the write path, a statement that writes (a DELETE handed to a read, a pragma that changes the file);
    // - anywhere but in attach() and detach(), one that attaches or detaches a file;
    // - anywhere but in begin(), one that begins a transaction, and anywhere one that sets the locking mode: either
    //   would hold a lock after the read that shuts the other installations out.
    bool run(QSqlQuery& query, const QVariantList& params, QString* error);
    // The same for statements written with placeholder(0), placeholder(1), ..., which Qt binds faster.
    bool runNamed(QSqlQuery& query, const QVariantList& params, QString* error);
    static const QString& placeholder(int index);
    // Whether the statement's first word is word (in any case).
    static bool startsWithWord(QStringView sql, QLatin1StringView word);
    // SQLite's outcome in the program's words; a damaged file is named (path) with what to do.
    static QString errorText(const QSqlError& error, const QString& path);
    // The same for a statement on this connection, naming the file of this connection's that is damaged.
    QString failureText(const QSqlError& error);
    // Prepares (or takes the kept) statement and runs it with no parameters.
    bool execute(const QString& sql, QString* error);

    // The fields of a table as its schema declares them; null with "a table missing" text when absent.
    std::shared_ptr<const TableInfo> tableInfo(const QString& table, QString* error);
    void forgetSchema();
    // The required tables' look at the file, through this connection (inside its transaction, when open).
    bool hasRequired(const QList<RequiredTable>& required, QString* error);
    // SQLite's schema_version of the file under schema, and the triggers and views it holds.
    std::optional<qint64> schemaVersionOf(const QString& schema, QString* error);
    std::optional<QList<SchemaObject>> objectsOf(const QString& schema, QString* error);

    ChangeStamp stampOf(const QString& tableKey) { return m_changes->stampOf(tableKey); }
    void noteAnyWrite() { m_changes->moveAll(); }
    // See OwnWrites.
    template <class Run> bool noteTablesWrittenBy(Run run) { return m_ownWrites->noteTablesWrittenBy(run); }
    // See Database::watchRows and rowsWrittenSince.
    RowMark watchRows(const QString& tableKey);
    std::optional<std::vector<qint64>> rowsWrittenSince(const QString& tableKey, const RowMark& mark) const;
    // Notices a change another connection made to the file since the last look (ForeignWrites): always, or at most
    // every few milliseconds for the steps of a walk.
    using ForeignCheck = ForeignWrites::When;
    void checkForeignChanges(ForeignCheck when = ForeignCheck::Always) { m_foreignWrites->check(when); }

    bool begin(QString* error);
    bool commit(QString* error);
    bool rollback(QString* error);
    int transactionDepth() const { return m_transactionDepth; }

    // db::write marks the connection while its work runs; every write first asks mayWrite, which meets
    // one outside it as WriteGuard.h says. what names the write in the reason.
    void enterWrite() { ++m_writeDepth; }
    void leaveWrite() { --m_writeDepth; }
    int writeDepth() const { return m_writeDepth; }
    bool mayWrite(const QString& what, QString* error) const;

    // What the program knows of the file's kind; none for a file opened as none of its kinds.
    void setKind(const FileKind& kind);
    const FileKind& kind() const { return m_kind; }
    // Whether this file and every file attached, of the kinds the program knows, are of versions it knows and hold
    // no trigger or view it did not make (OwnTriggerCheck.h), read at the start of each write: an installation already
    // running would otherwise write into a file that a newer one has brought up to a schema it does not know, or
    // let a trigger another program planted meanwhile act in its write. The program's own triggers that another
    // program dropped or changed are made again here, inside the write. The write holds the file's write lock, so
    // no other connection changes the schema until it ends.
    bool hasKnownFiles(QString* error);

    // kind as setKind, for the attached file.
    bool attach(const QString& path, const QString& schema, const FileKind& kind, QString* error);
    bool detach(const QString& schema, QString* error);

private:
    explicit Connection(const QString& path);
    static std::shared_ptr<Connection> connect(const QString& path, const QString& mode, QString* error);
    bool runBound(QSqlQuery& query, QString* error);
    QString damagedFile();

    // What the authorizer refused since the connection last prepared or ran a statement.
    enum class Refusal
    {
        None,
        Write,
        Attach,
        Lock,
    };
    static int authorize(void* self, int action, const char* first, const char* second, const char* schema,
                         const char* trigger);
    Refusal refusalOf(int action, const char* first, const char* second) const;
    // The file (its canonical path) of a schema of the connection: main, temp or one attached.
    QString canonicalPathOf(const char* schema) const;
    // The reason for sql's failure: the refusal met as WriteGuard.h says, or else failure.
    bool meetRefusal(const QString& sql, const QString& failure, QString* error);
    // Raises one of the connection's flags (attaching, beginning) for the life of the object.
    class Raised
    {
    public:
        explicit Raised(bool& flag) : m_flag(flag) { m_flag = true; }
        ~Raised() { m_flag = false; }
        Raised(const Raised&) = delete;
        Raised& operator=(const Raised&) = delete;

    private:
        bool& m_flag;
    };
    // Keeps a table a statement being prepared reads (SQLite names it to the authorizer), for the recordings of reads
    // each time the statement runs.
    void notePreparedRead(const char* table, const char* schema);
    void noteReadsOf(const QSqlQuery& query);
    void forgetStatements(QHash<QString, std::shared_ptr<QSqlQuery>>& kept);

    QString m_path;
    QString m_canonicalPath;
    QString m_name;
    QSqlDatabase m_database;
    bool m_open = false;
    // The statements prepared outside the write path, and those prepared inside it.
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_writeStatements;
    // The tables each kept statement reads, by schema: its own file's under "main".
    struct TableOfSchema
    {
        QString schema;
        QString key;
        friend bool operator==(const TableOfSchema&, const TableOfSchema&) = default;
    };
    QHash<const QSqlQuery*, QList<TableOfSchema>> m_readsOf;
    std::optional<QList<TableOfSchema>> m_preparedReads;
    QHash<QString, std::shared_ptr<const TableInfo>> m_tables;
    // Made once the file is open.
    std::shared_ptr<FileChanges> m_changes;
    std::optional<OwnWrites> m_ownWrites;
    std::optional<ForeignWrites> m_foreignWrites;
    OwnTriggerCheck m_ownTriggers{*this};
    int m_transactionDepth = 0;
    int m_writeDepth = 0;
    bool m_attaching = false;
    bool m_beginning = false;
    Refusal m_refusal = Refusal::None;
    FileKind m_kind;
    // The files attached, by schema name.
    QHash<QString, AttachedFile> m_attached;
};

} // namespace db
