#pragma once

#include "platform/db/database.h"

namespace platform::db {

// Rolls back unless committed: a multi-row change either lands whole or not at all.
class Transaction
{
public:
    explicit Transaction(Database &db) : m_db(db)
    {
        m_db.begin();
        m_open = true;
    }
    ~Transaction()
    {
        if (m_open)
            m_db.rollbackAfterFailure();
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit()
    {
        m_open = false;
        m_db.commit();
    }
    void rollback()
    {
        m_open = false;
        m_db.rollback();
    }

private:
    Database &m_db;
    bool m_open = false;
};

} // namespace platform::db
