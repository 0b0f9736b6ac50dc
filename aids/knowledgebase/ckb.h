#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace lorekeep {

class frmArticleCaption;
class frmKBmain;

// The knowledge base of articles that the client holds: its window, its
// caption dialog and the storing of articles. It works only on the
// connection handed to it.
//
// An article chosen with Insert Article goes to the one that opened the
// window (the `requester` of the latest LaunchKB), so that of several open
// message windows only the asking one takes it.
class cKB : public QObject
{
    Q_OBJECT
public:
    explicit cKB(QObject *parent = nullptr);
    ~cKB() override;

    void conKB(std::shared_ptr<platform::db::Database> db);
    std::shared_ptr<platform::db::Database> connection() const { return m_db; }

    // Opens the window modeless; a non-empty `KeyWord` searches at once, in
    // titles and key words when `SearchText` is true.
    void LaunchKB(const QString &KeyWord = QString(), bool SearchText = false,
                  QObject *requester = nullptr);
    // Stores one article; says "Article Added To Knowledge Base" only when it
    // is stored, and shows why when it is not.
    bool AddKBArticle(const QString &KBTitle, const QString &KbCreatedBy, const QString &KbText);
    QString UserId() const { return m_userId; }
    void setUserId(const QString &userId) { m_userId = userId; }
    // Lets go of the connection, the window and the caption dialog (an open
    // window stays open).
    bool Disconnect();
    // Asks the title of `KbText` in the caption dialog, then stores it.
    void AddToKB(const QString &KbCreatedBy, const QString &KbText);

    // The window's Insert Article: raises ArticleFetched for the requester
    // and closes the window when the handler asks for it.
    void RaiseArticleFetched(const QString &article);

    frmKBmain *window() const;
    frmArticleCaption *captionDialog() const;

signals:
    // `requester` is the object that launched the window, null when none
    // did; a handler takes the article only when it is the requester.
    void ArticleFetched(QObject *requester, const QString &Article, bool *CloseKB);

private:
    std::shared_ptr<platform::db::Database> m_db;
    QString m_userId;
    QPointer<frmKBmain> m_window;
    QPointer<frmArticleCaption> m_caption;
    QPointer<QObject> m_requester;
};

} // namespace lorekeep
