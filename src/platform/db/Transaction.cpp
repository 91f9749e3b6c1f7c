/*
 * Begins a transaction when made, keeps the reason if it could not begin, and rolls back when
 * destroyed unless commit succeeded.
 */
#include "platform/db/Transaction.h"

namespace db {

Transaction::Transaction(const Database& database) : m_database(database)
{
    m_active = m_database.transaction(&m_error);
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit(QString* error)
{
    if (!m_active) {
        if (error)
            *error = m_error.isEmpty() ? QStringLiteral("The transaction is no longer open.") : m_error;
        return false;
    }
    if (!m_database.commit(error))
        return false;
    // Cleared only after a successful commit: a failed commit leaves it set, so the destructor
    // still rolls back.
    m_active = false;
    return true;
}

void Transaction::rollback()
{
    if (m_active)
        m_database.rollback(nullptr);
    m_active = false;
}

} // namespace db
