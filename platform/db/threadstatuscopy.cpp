#include "platform/db/threadstatuscopy.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace platform::db {

// What the copy of a mail must hold: its thread's status, 0 without a thread.
QString threadStatusOf(const QString &threadId)
{
    return QStringLiteral("COALESCE((SELECT t.nStatus FROM tThread t WHERE t.nThreadId = %1), 0)")
        .arg(threadId);
}

namespace {

bool sqliteColumnExists(Database &db)
{
    return db
        .queryFirst(QStringLiteral("SELECT 1 FROM pragma_table_info('tMessages') WHERE "
                                   "lower(name) = 'nthreadstatus'"))
        .has_value();
}

bool triggerExists(Database &db, const QString &name)
{
    if (db.dialect() == Dialect::Sqlite)
        return db
            .queryFirst(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND "
                                       "lower(name) = lower(?)"),
                        {name})
            .has_value();
    return db.queryFirst(QStringLiteral("SELECT 1 FROM pg_trigger WHERE tgname = lower(?)"), {name})
        .has_value();
}

void applySqlite(Database &db)
{
    if (!sqliteColumnExists(db))
        db.execute(QStringLiteral("ALTER TABLE tMessages ADD COLUMN nThreadStatus SMALLINT "
                                  "DEFAULT 0"));
    const QString ofNewMail = threadStatusOf(QStringLiteral("new.nThreadId"));
    const QString setMail =
        QStringLiteral("WHEN new.nThreadStatus IS NOT %1 BEGIN UPDATE tMessages SET "
                       "nThreadStatus = %1 WHERE nMsgId = new.nMsgId; END")
            .arg(ofNewMail);
    db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS tMessages_threadstatus_insert AFTER "
                              "INSERT ON tMessages ") +
               setMail);
    db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS tMessages_threadstatus_update AFTER "
                              "UPDATE OF nThreadId, nThreadStatus ON tMessages ") +
               setMail);
    const QString toNewThread = QStringLiteral(
        "UPDATE tMessages SET nThreadStatus = COALESCE(new.nStatus, 0) WHERE nThreadId = "
        "new.nThreadId AND nThreadStatus IS NOT COALESCE(new.nStatus, 0);");
    const QString leftOld =
        QStringLiteral("UPDATE tMessages SET nThreadStatus = 0 WHERE nThreadId = old.nThreadId AND "
                       "nThreadStatus IS NOT 0;");
    db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS tThread_status_insert AFTER INSERT "
                              "ON tThread BEGIN %1 END")
                   .arg(toNewThread));
    // A renumbered thread leaves its old number's mail without a thread.
    db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS tThread_status_update AFTER UPDATE OF "
                              "nThreadId, nStatus ON tThread WHEN old.nThreadId IS NOT "
                              "new.nThreadId OR old.nStatus IS NOT new.nStatus BEGIN "
                              "UPDATE tMessages SET nThreadStatus = 0 WHERE nThreadId = "
                              "old.nThreadId AND old.nThreadId IS NOT new.nThreadId AND "
                              "nThreadStatus IS NOT 0; %1 END")
                   .arg(toNewThread));
    db.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS tThread_status_delete AFTER DELETE "
                              "ON tThread BEGIN %1 END")
                   .arg(leftOld));
}

void applyPostgres(Database &db)
{
    db.execute(QStringLiteral("ALTER TABLE tMessages ADD COLUMN IF NOT EXISTS nThreadStatus "
                              "SMALLINT DEFAULT 0"));
    // Before the row is written, so new mail costs no second write.
    db.execute(QStringLiteral("CREATE OR REPLACE FUNCTION qv_mail_thread_status() RETURNS "
                              "trigger LANGUAGE plpgsql AS $f$ BEGIN NEW.nThreadStatus := %1; "
                              "RETURN NEW; END $f$")
                   .arg(threadStatusOf(QStringLiteral("NEW.nThreadId"))));
    db.execute(QStringLiteral("CREATE OR REPLACE TRIGGER tMessages_threadstatus BEFORE INSERT OR "
                              "UPDATE OF nThreadId, nThreadStatus ON tMessages FOR EACH ROW "
                              "EXECUTE FUNCTION qv_mail_thread_status()"));
    db.execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION qv_thread_status_to_mail() RETURNS trigger LANGUAGE plpgsql "
        "AS $f$ BEGIN "
        "IF TG_OP = 'DELETE' THEN "
        "UPDATE tMessages SET nThreadStatus = 0 WHERE nThreadId = OLD.nThreadId AND "
        "nThreadStatus IS DISTINCT FROM 0; RETURN NULL; END IF; "
        "IF TG_OP = 'UPDATE' THEN "
        "IF OLD.nThreadId IS NOT DISTINCT FROM NEW.nThreadId AND OLD.nStatus IS NOT DISTINCT "
        "FROM NEW.nStatus THEN RETURN NULL; END IF; "
        "IF OLD.nThreadId IS DISTINCT FROM NEW.nThreadId THEN "
        "UPDATE tMessages SET nThreadStatus = 0 WHERE nThreadId = OLD.nThreadId AND "
        "nThreadStatus IS DISTINCT FROM 0; END IF; END IF; "
        "UPDATE tMessages SET nThreadStatus = COALESCE(NEW.nStatus, 0) WHERE nThreadId = "
        "NEW.nThreadId AND nThreadStatus IS DISTINCT FROM COALESCE(NEW.nStatus, 0); "
        "RETURN NULL; END $f$"));
    db.execute(QStringLiteral("CREATE OR REPLACE TRIGGER tThread_status AFTER INSERT OR DELETE OR "
                              "UPDATE OF nThreadId, nStatus ON tThread FOR EACH ROW EXECUTE "
                              "FUNCTION qv_thread_status_to_mail()"));
}

} // namespace

void applyThreadStatusCopy(Database &db)
{
    if (db.dialect() != Dialect::Sqlite && db.dialect() != Dialect::Postgres)
        return;
    Transaction tx(db);
    const bool kept =
        triggerExists(db, db.dialect() == Dialect::Sqlite ? QStringLiteral("tThread_status_update")
                                                          : QStringLiteral("tThread_status"));
    // Each start applies this again; where the triggers stand, the copies are kept and
    // PostgreSQL is spared DDL that would lock both tables against the running suite.
    if (!kept) {
        if (db.dialect() == Dialect::Sqlite)
            applySqlite(db);
        else
            applyPostgres(db);
        // Without the triggers nothing kept the copies: they are worked out once.
        db.execute(QStringLiteral("UPDATE tMessages SET nThreadStatus = %1 WHERE nThreadStatus "
                                  "IS DISTINCT FROM %1")
                       .arg(threadStatusOf(QStringLiteral("tMessages.nThreadId"))));
    }
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_tMessages_threadstatus ON tMessages "
                              "(nOwnerId, nDeleteFlag, nDirection, nThreadStatus, nThreadId)"));
    tx.commit();
}

} // namespace platform::db
