#pragma once

#include "aids/knowledgebase/ckb.h"
#include "aids/templates/templateobject.h"
#include "client/core/knowledgebase.h"
#include "client/core/replytemplates.h"

namespace mainwindow {

// The client's knowledge base: the library's cKB on the client's connection,
// with the logged-on user as the author of new articles. The message window
// reaches the cKB itself (ArticleFetched, AddToKB) through `kb()`.
class LibraryKnowledgeBase : public pendrel::KnowledgeBase
{
public:
    LibraryKnowledgeBase();
    ~LibraryKnowledgeBase() override;

    void conKB(std::shared_ptr<platform::db::Database> db) override { m_kb.conKB(std::move(db)); }
    void LaunchKB(const QString &KeyWord, bool &SearchText) override;
    void AddToKB(const QString &KbCreatedBy, const QString &KbText) override
    {
        m_kb.AddToKB(KbCreatedBy, KbText);
    }
    bool Disconnect() override;

    lorekeep::cKB &kb() { return m_kb; }

private:
    lorekeep::cKB m_kb;
};

// The client's reply templates: the library's TemplateObject on the
// client's connection, its list loaded when it is made.
class LibraryReplyTemplates : public pendrel::ReplyTemplates
{
public:
    LibraryReplyTemplates();
    ~LibraryReplyTemplates() override;

    bool Connect(std::shared_ptr<platform::db::Database> cnnDb) override
    {
        return m_templates.Connect(std::move(cnnDb));
    }
    bool Refresh() override { return m_templates.Refresh(); }
    QVariantList TemplateIds() override;
    QStringList TemplateNames() override;
    void setId(qint32 id) override { m_templates.setId(id); }
    bool Fetch() override { return m_templates.Fetch(); }
    QString Text() override { return m_templates.Text(); }
    bool Disconnect() override { return m_templates.Disconnect(); }

    templatelib::TemplateObject &templates() { return m_templates; }

private:
    templatelib::TemplateObject m_templates;
};

} // namespace mainwindow
