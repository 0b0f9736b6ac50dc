#include "console/mainwindow/alertlink.h"

#include "console/records/showmessage.h"
#include "platform/components/components.h"
#include "platform/core/comerror.h"
#include "server/alerts/alertclass.h"
#include "server/alerts/alertserveraddress.h"
#include "server/alerts/cmyclassproxy.h"
#include "server/callbackobject/icallback.h"

namespace wardell {

AlertLink::AlertLink() = default;

AlertLink::~AlertLink() = default;

bool AlertLink::CreateAlert(platform::db::Database &db, qint32 userId, const QString &sessionId)
{
    release();
    try {
        const klaxo::AlertServerAddress address = klaxo::AlertServerAddress::read(db);
        if (address.host.trimmed().isEmpty())
            throw platform::ComError(5, QStringLiteral("Console"),
                                     QStringLiteral("tSettings row 2 names no alert server"));
        if (!platform::Components::isRegistered(klaxo::progId()))
            klaxo::CMyClassProxy::registerClass();
        auto server = platform::Components::createAs<klaxo::CMyClassProxy>(klaxo::progId());
        server->connectToServer(address, sessionId);
        auto callback = std::make_unique<common::ICallBack>();
        server->RegisterCallBack(callback.get(), userId);
        m_server = std::move(server);
        m_adminClient = std::move(callback);
        m_userId = userId;
        qCInfo(lcConsole).noquote() << "Registered with the alert server on" << address.host;
        return true;
    } catch (const std::exception &e) {
        qCWarning(lcConsole).noquote()
            << "The console works without alerts: the registration failed:" << e.what();
        return false;
    }
}

void AlertLink::release()
{
    if (m_server) {
        try {
            m_server->ClientClose(m_userId);
        } catch (const std::exception &e) {
            qCInfo(lcConsole).noquote() << "Leaving the alert server:" << e.what();
        }
    }
    m_server.reset();
    m_adminClient.reset();
    m_userId = 0;
}

void AlertLink::StarClose(qint32 userId)
{
    if (m_server)
        m_server->StarClose(userId);
}

} // namespace wardell
