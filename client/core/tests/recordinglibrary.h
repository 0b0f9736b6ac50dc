#pragma once

#include "client/core/addressbook.h"
#include "client/core/knowledgebase.h"
#include "client/core/replytemplates.h"
#include "platform/core/comerror.h"

#include <QStringList>

namespace clienttest {

// A library object of the session that records its log-off (and, when asked,
// its release), or fails the log-off with a numbered error. Its other members
// do nothing.
template <class Interface> class Recording : public Interface
{
public:
    Recording(QStringList &log, QString name, long failWith = 0, bool logRelease = false)
        : m_log(log), m_name(std::move(name)), m_failWith(failWith), m_logRelease(logRelease)
    {
    }
    ~Recording() override
    {
        if (m_logRelease)
            m_log << m_name + QStringLiteral(" released");
    }
    bool Disconnect() override
    {
        m_log << m_name;
        if (m_failWith)
            throw platform::ComError(m_failWith, m_name, m_name + QStringLiteral(" failed"));
        return true;
    }

private:
    QStringList &m_log;
    QString m_name;
    long m_failWith;
    bool m_logRelease;
};

struct RecordingTemplates : Recording<pendrel::ReplyTemplates>
{
    using Recording::Recording;
    bool Connect(std::shared_ptr<platform::db::Database>) override { return true; }
    bool Refresh() override { return true; }
    QVariantList TemplateIds() override { return {}; }
    QStringList TemplateNames() override { return {}; }
    void setId(qint32) override {}
    bool Fetch() override { return true; }
    QString Text() override { return {}; }
};

struct RecordingKnowledgeBase : Recording<pendrel::KnowledgeBase>
{
    using Recording::Recording;
    void conKB(std::shared_ptr<platform::db::Database>) override {}
    void LaunchKB(const QString &, bool &) override {}
    void AddToKB(const QString &, const QString &) override {}
};

struct RecordingAddressBook : Recording<pendrel::AddressBook>
{
    using Recording::Recording;
    bool Connect(std::shared_ptr<platform::db::Database>) override { return true; }
    void setcreatetype(const QString &) override {}
    void Entrytypeshow() override {}
    void Contavo() override {}
};

} // namespace clienttest
