#include "client/mainwindow/aidlibraries.h"

#include "client/core/application.h"
#include "client/core/clientstate.h"
#include "user/users.h"

namespace mainwindow {

LibraryKnowledgeBase::LibraryKnowledgeBase()
{
    m_kb.conKB(pendrel::client().ClientConnection);
}

LibraryKnowledgeBase::~LibraryKnowledgeBase() = default;

void LibraryKnowledgeBase::LaunchKB(const QString &KeyWord, bool &SearchText)
{
    // The user is known only once the log-on that made this object is through.
    const pendrel::Application *app = pendrel::client().CurrentApplication;
    if (app && app->User && app->User->userid != 0)
        m_kb.setUserId(QString::number(app->User->userid));
    m_kb.LaunchKB(KeyWord, SearchText);
}

bool LibraryKnowledgeBase::Disconnect()
{
    return m_kb.Disconnect();
}

LibraryReplyTemplates::LibraryReplyTemplates()
{
    m_templates.Connect(pendrel::client().ClientConnection);
    m_templates.Refresh();
}

LibraryReplyTemplates::~LibraryReplyTemplates() = default;

QVariantList LibraryReplyTemplates::TemplateIds()
{
    QVariantList ids;
    for (const templatelib::TemplateCollection &entry : m_templates.templates())
        ids << entry.Id;
    return ids;
}

QStringList LibraryReplyTemplates::TemplateNames()
{
    QStringList names;
    for (const templatelib::TemplateCollection &entry : m_templates.templates())
        names << entry.Name;
    return names;
}

} // namespace mainwindow
