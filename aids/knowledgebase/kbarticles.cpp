#include "aids/knowledgebase/kbarticles.h"

#include "aids/knowledgebase/parseengine.h"
#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"
#include "platform/db/textsearchindex.h"
#include "platform/db/transaction.h"

#include <QDateTime>

namespace lorekeep {

namespace db = platform::db;

qint32 KBArticles::add(const QString &title, const QString &createdBy, const QString &text)
{
    const QString searchText = title + ParseEngine::GetKeyString(text);
    db::Transaction transaction(m_db);
    const qint32 id = db::NextAutoNumber(QStringLiteral("KBArticle"), m_db);
    const QDateTime created = QDateTime::currentDateTime();
    const QDateTime updated = QDateTime::currentDateTime();
    m_db.execute(
        QStringLiteral("INSERT INTO KBArticles (KBID, KBTitle, KBText, KBSearchText, "
                       "CreatedBy, CreatedDate, LastUpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {id, title, text, searchText, createdBy, created, updated});
    transaction.commit();
    return id;
}

QList<ArticleTitle> KBArticles::titles()
{
    return titlesOf(QStringLiteral("SELECT KBTitle, KBID FROM KBArticles ORDER BY KBID"), {});
}

QList<ArticleTitle> KBArticles::search(const QString &text, bool inSearchText)
{
    const QString column =
        inSearchText ? QStringLiteral("KBSearchText") : QStringLiteral("KBTitle");
    const QString pattern = containsPattern(text);
    // The trigram index finds the candidates and the same LIKE decides, so
    // both forms give the same articles; a value too short for it reads the table.
    if (db::trigramSearchable(text)) {
        const QString indexed =
            db::indexedLikeSql(m_db, QStringLiteral("KBArticles.") + column, true);
        if (!indexed.isEmpty())
            return titlesOf(QStringLiteral("SELECT KBTitle, KBID FROM KBArticles WHERE %1 "
                                           "ORDER BY KBID")
                                .arg(indexed),
                            {text, pattern});
    }
    return titlesOf(QStringLiteral("SELECT KBTitle, KBID FROM KBArticles "
                                   "WHERE LOWER(%1) LIKE LOWER(?) ESCAPE '!' ORDER BY KBID")
                        .arg(column),
                    {pattern});
}

QString KBArticles::text(qint32 id)
{
    return m_db.scalar(QStringLiteral("SELECT KBText FROM KBArticles WHERE KBID = ?"), {id})
        .toString();
}

QString KBArticles::containsPattern(const QString &text)
{
    QString pattern = QStringLiteral("%");
    for (QChar c : text) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_') ||
            c == QLatin1Char('['))
            pattern += QLatin1Char('!');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return pattern;
}

QList<ArticleTitle> KBArticles::titlesOf(const QString &sql, const QVariantList &params)
{
    QList<ArticleTitle> rows;
    for (const db::Row &row : m_db.query(sql, params))
        rows.append({row.toInt(QStringLiteral("KBID")), row.text(QStringLiteral("KBTitle"))});
    return rows;
}

} // namespace lorekeep
