#include "support/OtherInstallation.h"

#include "support/KeySystemFixture.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

OtherInstallation::OtherInstallation(const QString& path)
{
    QString error;
    auto opened = db::Database::open(path, &error);
    EXPECT_TRUE(opened.has_value()) << error.toStdString();
    if (opened)
        m_database = *opened;
}

OtherInstallation::~OtherInstallation()
{
    release();
    m_database.close();
}

void OtherInstallation::exec(const QString& sql, const QVariantList& params) const
{
    QString error;
    EXPECT_TRUE(fixture::write(m_database, sql, params, &error)) << sql.toStdString() << ": " << error.toStdString();
}

void OtherInstallation::deleteSystem(SystemNumber systemNumber) const
{
    exec(QStringLiteral("DELETE FROM KeySystem WHERE SystemID = ?"), {systemNumber});
    for (const QString& table : fixture::perSystemTables())
        exec(QStringLiteral("DELETE FROM %1 WHERE SystemNumber = ?").arg(table), {systemNumber});
}

QString OtherInstallation::contents(const QStringList& tables) const
{
    QString text;
    for (const QString& table : tables) {
        text += table + QLatin1Char(':');
        QString error;
        EXPECT_TRUE(m_database.forEachRow(
            QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table), {},
            [&text](const QVariantList& values) {
                for (const QVariant& value : values)
                    text += QLatin1Char('|') + value.toString();
                text += QLatin1Char('\n');
                return true;
            },
            &error))
            << error.toStdString();
    }
    return text;
}

void OtherInstallation::holdWriteLock()
{
    QString error;
    m_holding = m_database.transaction(&error);
    EXPECT_TRUE(m_holding) << error.toStdString();
}

bool OtherInstallation::holdOnOwnConnection(const char* sql)
{
    const QByteArray path = QFile::encodeName(m_database.path());
    const bool held = sqlite3_open_v2(path.constData(), &m_locking, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                      sqlite3_exec(m_locking, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    EXPECT_TRUE(held) << sql << ": " << sqlite3_errmsg(m_locking);
    m_holding = true;
    return held;
}

void OtherInstallation::holdExclusiveLock()
{
    // Only a lock: it writes nothing.
    holdOnOwnConnection("BEGIN EXCLUSIVE");
}

void OtherInstallation::holdReadLock()
{
    // A deferred transaction that has read holds the shared lock until it ends.
    holdOnOwnConnection("BEGIN; SELECT COUNT(*) FROM sqlite_master");
}

void OtherInstallation::release()
{
    if (!m_holding)
        return;
    m_holding = false;
    if (m_locking) {
        sqlite3_exec(m_locking, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_locking);
        m_locking = nullptr;
    } else if (m_database.inTransaction()) {
        m_database.rollback();
    }
}

void waitBrieflyForLocks(const db::Database& program)
{
    QString error;
    EXPECT_TRUE(program.scalar(QStringLiteral("PRAGMA busy_timeout = 50"), {}, &error).has_value())
        << error.toStdString();
}
