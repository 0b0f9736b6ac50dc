#pragma once

#include <QList>
#include <QString>

namespace platform::db {
class Database;
}

namespace lorekeep {

struct ArticleTitle
{
    qint32 id = 0;
    QString title;
};

// The SQL of the table KBArticles, every value bound. Failures throw DbError.
class KBArticles
{
public:
    explicit KBArticles(platform::db::Database &db) : m_db(db) {}

    // Draws the id and writes the whole row in one transaction: either the
    // article is stored or nothing is. Returns the new id.
    qint32 add(const QString &title, const QString &createdBy, const QString &text);
    // Every article by id, for the Content list.
    QList<ArticleTitle> titles();
    // The articles whose title (or, with `inSearchText`, whose title and key
    // words) contain `text` literally, in any letter case.
    QList<ArticleTitle> search(const QString &text, bool inSearchText);
    // Empty when there is no such article.
    QString text(qint32 id);

    // `text` between '%' signs with '%', '_', '[' and the escape '!' escaped,
    // for "LIKE ? ESCAPE '!'".
    static QString containsPattern(const QString &text);

private:
    QList<ArticleTitle> titlesOf(const QString &sql, const QVariantList &params);

    platform::db::Database &m_db;
};

} // namespace lorekeep
