#pragma once

#include "aids/knowledgebase/ckb.h"
#include "aids/knowledgebase/kbarticles.h"
#include "platform/db/database.h"
#include "tests/support/testdatabase.h"

#include <QTest>

namespace kbtest {

// Makes every insert into KBArticles fail, as a full disk or a lost server
// would, after the id has been drawn.
inline void failInserts(testsupport::TestDatabase &t)
{
    if (testsupport::TestDatabase::onPostgres()) {
        t.db().execute(
            QStringLiteral("CREATE FUNCTION kb_refuse() RETURNS trigger AS $$ BEGIN "
                           "RAISE EXCEPTION 'injected failure'; END $$ LANGUAGE plpgsql"));
        t.db().execute(QStringLiteral("CREATE TRIGGER kb_refuse BEFORE INSERT ON KBArticles "
                                      "FOR EACH ROW EXECUTE FUNCTION kb_refuse()"));
    } else {
        t.db().execute(QStringLiteral("CREATE TRIGGER kb_refuse BEFORE INSERT ON KBArticles "
                                      "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
    }
}

inline int articleCount(testsupport::TestDatabase &t)
{
    return t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM KBArticles")).toInt();
}

} // namespace kbtest
