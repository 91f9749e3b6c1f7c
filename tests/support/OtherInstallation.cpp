#include "support/OtherInstallation.h"

#include "support/KeySystemFixture.h"

#include <gtest/gtest.h>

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

void OtherInstallation::holdExclusiveLock()
{
    // Only a lock, begun as the read lock is: it writes nothing.
    EXPECT_TRUE(m_database.scalar(QStringLiteral("BEGIN EXCLUSIVE")).has_value());
    m_holding = true;
}

void OtherInstallation::holdReadLock()
{
    // A deferred transaction that has read holds the shared lock until it ends. It writes nothing, so it
    // is begun as a read.
    EXPECT_TRUE(m_database.scalar(QStringLiteral("BEGIN")).has_value());
    const std::optional<QVariant> read = m_database.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    EXPECT_TRUE(read.has_value());
    m_holding = true;
}

void OtherInstallation::release()
{
    if (!m_holding)
        return;
    m_holding = false;
    if (m_database.inTransaction())
        m_database.rollback();
    else
        m_database.scalar(QStringLiteral("ROLLBACK"));
}

void waitBrieflyForLocks(const db::Database& program)
{
    QString error;
    EXPECT_TRUE(program.scalar(QStringLiteral("PRAGMA busy_timeout = 50"), {}, &error).has_value())
        << error.toStdString();
}
