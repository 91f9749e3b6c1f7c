#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace db {

// Work on one database that must be whole: begun when made, rolled back when it goes out of scope
// without a successful commit().
class Transaction
{
public:
    explicit Transaction(const Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // True while begun and neither committed nor rolled back.
    bool isActive() const { return m_active; }
    // Why the transaction could not begin.
    const QString& error() const { return m_error; }

    bool commit(QString* error = nullptr);
    void rollback();

private:
    Database m_database;
    bool m_active = false;
    QString m_error;
};

} // namespace db
