#include "aids/knowledgebase/ckb.h"

#include "aids/knowledgebase/frmarticlecaption.h"
#include "aids/knowledgebase/frmkbmain.h"
#include "aids/knowledgebase/kbarticles.h"
#include "aids/knowledgebase/kbmessage.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"

namespace lorekeep {

namespace {

const QString AddedText = QStringLiteral("Article Added To Knowledge Base");
const QString EmptyText = QStringLiteral("An Empty String Cannot Be Added To The Knowledge Base");

} // namespace

cKB::cKB(QObject *parent) : QObject(parent) {}

cKB::~cKB()
{
    // The windows outlive no knowledge base: they would call it.
    delete m_caption;
    delete m_window;
}

frmKBmain *cKB::window() const
{
    return m_window;
}

frmArticleCaption *cKB::captionDialog() const
{
    return m_caption;
}

void cKB::conKB(std::shared_ptr<platform::db::Database> db)
{
    m_db = std::move(db);
}

void cKB::LaunchKB(const QString &KeyWord, bool SearchText, QObject *requester)
{
    try {
        if (!m_db)
            throw platform::db::DbError(
                platform::db::ErrorKind::NotConnected,
                QStringLiteral("The knowledge base has no database connection"));
        m_requester = requester;
        if (!m_window)
            m_window = new frmKBmain(*this);
        m_window->setUserId(m_userId);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        if (!KeyWord.isEmpty())
            m_window->SearchKB(KeyWord, SearchText);
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Opening the knowledge base"), e);
        // As after any failure here, the library needs a new connection.
        if (m_window)
            m_window->deleteLater();
        m_window = nullptr;
        m_db.reset();
    }
}

bool cKB::AddKBArticle(const QString &KBTitle, const QString &KbCreatedBy, const QString &KbText)
{
    try {
        if (!m_db)
            throw platform::db::DbError(
                platform::db::ErrorKind::NotConnected,
                QStringLiteral("The knowledge base has no database connection"));
        const qint32 id = KBArticles(*m_db).add(KBTitle, KbCreatedBy, KbText);
        qCInfo(lcLorekeep) << "Article" << id << "added";
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Adding an article to the knowledge base"), e);
        return false;
    }
    ShowKBMessage(AddedText, QString(), pickwell::Pendrelinformation);
    if (m_window)
        m_window->clearAddPage();
    return true;
}

bool cKB::Disconnect()
{
    m_db.reset();
    m_window = nullptr;
    m_caption = nullptr;
    m_requester = nullptr;
    return true;
}

void cKB::AddToKB(const QString &KbCreatedBy, const QString &KbText)
{
    trapped(QStringLiteral("Offering a text to the knowledge base"), 0, [&] {
        if (KbText.trimmed().isEmpty()) {
            ShowKBMessage(EmptyText, SaysCaption, pickwell::Pendrelinformation3);
            return 0;
        }
        if (!m_caption)
            m_caption = new frmArticleCaption(*this);
        m_caption->offer(KbCreatedBy, KbText);
        return 0;
    });
}

void cKB::RaiseArticleFetched(const QString &article)
{
    bool closeKB = false;
    QPointer<cKB> self = this;
    emit ArticleFetched(m_requester.data(), article, &closeKB);
    if (!self || !closeKB || !m_window)
        return;
    m_window->close();
    m_window = nullptr;
}

} // namespace lorekeep
