#pragma once

#include <QString>

namespace platform::db {

class Database;

// The indexes that serve "contains" and "begins with" (LIKE '%x%', 'x%') on the
// searched texts of tMessages (subject, body, sender, To and Cc) and of
// KBArticles (title and search text). The portable schema script cannot hold
// them, so they are the dialect steps applied after it.
//
// SQLite: for each column an FTS5 table with the trigram tokenizer
// (tMessagesSearch_sSubject, KBArticlesSearch_KBTitle, ...), kept in step by
// triggers on every insert, delete and update of the column. PostgreSQL:
// pg_trgm GIN indexes on lower() of each column; when the extension cannot be
// created, the reason is logged and the plain match goes on reading the table.
// A table the database does not hold yet is passed over.
//
// Idempotent: applied to a database that has rows already, it indexes them once.
void applyTextSearchIndexes(Database &db);

// Where the indexes need SQL of their own (SQLite), the condition
// "LOWER(expression) LIKE ? ESCAPE '!'" that the index prefilters: the first '?'
// takes the value as typed, the second the LIKE pattern (lowered, or lowered by
// the engine with `lowerPattern`). The value must hold three characters in a
// row that are neither '%' nor '_', which is what a trigram index can look up. Empty where the plain condition is served as it
// stands (PostgreSQL) or no index covers `expression` ("tMessages.sSubject").
QString indexedLikeSql(Database &db, const QString &expression, bool lowerPattern = false);

// Removes them again, as in a database made before them: for loading rows in
// bulk, after which applyTextSearchIndexes indexes them in one pass.
void dropTextSearchIndexes(Database &db);

// Whether a value gives the trigram index something to look up (see above).
bool trigramSearchable(const QString &value);

} // namespace platform::db
