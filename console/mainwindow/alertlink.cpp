#include "console/mainwindow/alertlink.h"

#include "console/records/showmessage.h"
#include "platform/components/components.h"
#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "server/alerts/alertclass.h"
#include "server/alerts/alertregistration.h"
#include "server/alerts/alertserveraddress.h"
#include "server/alerts/cmyclassproxy.h"
#include "server/callbackobject/icallback.h"

namespace wardell {

AlertLink::AlertLink()
    : m_registration(std::make_unique<klaxo::AlertRegistration>()),
      m_adminClient(std::make_unique<common::ICallBack>())
{
}

AlertLink::~AlertLink() = default;

bool AlertLink::CreateAlert(std::shared_ptr<platform::db::Database> db, qint32 userId,
                            const QString &sessionId)
{
    release();
    m_userId = userId;
    common::ICallBack *callback = m_adminClient.get();
    const std::weak_ptr<platform::db::Database> weakDb = db;
    const bool now = m_registration->start([weakDb, userId, sessionId, callback] {
        const auto db = weakDb.lock();
        if (!db || !db->isOpen())
            throw platform::ComError(5, QStringLiteral("Console"),
                                     QStringLiteral("The console has no database connection"));
        const klaxo::AlertServerAddress address = klaxo::AlertServerAddress::read(*db);
        if (address.host.trimmed().isEmpty())
            throw platform::ComError(5, QStringLiteral("Console"),
                                     QStringLiteral("tSettings row 2 names no alert server"));
        if (!platform::Components::isRegistered(klaxo::progId()))
            klaxo::CMyClassProxy::registerClass();
        auto server = platform::Components::createAs<klaxo::CMyClassProxy>(klaxo::progId());
        server->connectToServer(address, sessionId);
        server->RegisterCallBack(callback, userId);
        qCInfo(lcConsole).noquote() << "Registered with the alert server on" << address.host;
        return server;
    });
    if (!now)
        qCWarning(lcConsole) << "The console works without alerts until the registration succeeds";
    return now;
}

void AlertLink::release()
{
    const qint32 userId = m_userId;
    m_registration->stop([userId](klaxo::CMyClassProxy &server) { server.ClientClose(userId); });
    m_userId = 0;
}

bool AlertLink::registered() const
{
    return m_registration->registered();
}

void AlertLink::StarClose(qint32 userId)
{
    if (klaxo::CMyClassProxy *server = m_registration->server())
        server->StarClose(userId);
}

} // namespace wardell
