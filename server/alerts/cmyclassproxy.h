#pragma once

#include "server/alerts/alertserveraddress.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace common {
class ICallBack;
}
namespace platform::remoting {
class Channel;
}

namespace klaxo {

// The alert server's class as its clients hold it ("Klaxo.CMyClass"): each
// member is a call to the one alert-server process, over a connection of this
// object's own. The calls wait for their answer; callbacks on the callback
// objects registered through it arrive meanwhile and at any other time, on
// this object's thread. Failures are thrown as ComError with the alert
// server's numbers (5001 to 5004), or its refusal.
class CMyClassProxy : public QObject
{
    Q_OBJECT

public:
    explicit CMyClassProxy(QObject *parent = nullptr);
    ~CMyClassProxy() override;

    // `sessionId` is the caller's log-on session (`tuserlogcontrol.sSessionId`);
    // the alert server admits calls only for what that session may do. A
    // holder that only keeps the server running passes none.
    void connectToServer(const AlertServerAddress &address, const QString &sessionId);
    // Connects as the holder that keeps the alert server running, with the
    // credential that its starter gave the process: such a connection is
    // never closed for idleness. Throws as connectToServer, or the refusal.
    void hold(const AlertServerAddress &address, const QString &holderToken);
    bool isConnected() const;

    // The callback stays the caller's; once it is gone, calls to it fail.
    void RegisterCallBack(common::ICallBack *cb, qint32 nregUserId);
    void StartTask(qint32 nassignto);
    void StarClose(qint32 ncloseuserid);
    void ClientClose(qint32 ncloseuserid);

    qint32 Userid();
    void setUserid(qint32 vNewuserId);
    qint32 AssignId();
    void setAssignId(qint32 vNewAssignId);
    QString Username();
    void setUsername(const QString &sNewusername);
    QString MachineName();
    void setMachineName(const QString &sNewMachineName);

    // Makes "Klaxo.CMyClass" creatable through platform::Components.
    static void registerClass();

signals:
    // The connection ended, whichever side ended it.
    void disconnected();

private:
    QJsonValue invoke(const QString &member, const QJsonArray &args);

    std::unique_ptr<platform::remoting::Channel> m_channel;
    QString m_session;
    QHash<qint64, QPointer<common::ICallBack>> m_exported;
    qint64 m_nextRef = 1;
};

} // namespace klaxo
