#pragma once

#include "platform/remoting/channel.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace klaxo {

class CMyClass;
class CallBackTable;
class SessionCheck;
struct Caller;

// One client's connection to the alert server and the `CMyClass` object it
// holds: checks each call's session, then hands it to the object by its
// member name. A connection whose first call has no valid session is closed;
// so is one that makes no such call within `firstCallMs` of its hello, and
// one left idle without a callback registered (the holder's excepted). Only a
// call with a valid session counts as use: stray frames keep nothing open.
class AlertConnection : public QObject
{
    Q_OBJECT

public:
    AlertConnection(platform::remoting::Channel *channel, CallBackTable &table,
                    SessionCheck &sessions, int idleMs, int firstCallMs);
    ~AlertConnection() override;

private:
    using Call = platform::remoting::Channel::Call;
    struct Command
    {
        const char *member;
        void (AlertConnection::*run)(const Call &, const Caller &);
        bool holderMay; // the holder has no user: it may only read and set properties
    };
    static const Command kCommands[];

    void dispatch(const Call &call);
    void onIdle();
    void onNoFirstCall();
    void registerCallBack(const Call &call, const Caller &caller);
    void startTask(const Call &call, const Caller &caller);
    void starClose(const Call &call, const Caller &caller);
    void clientClose(const Call &call, const Caller &caller);
    void userid(const Call &call, const Caller &caller);
    void assignId(const Call &call, const Caller &caller);
    void username(const Call &call, const Caller &caller);
    void machineName(const Call &call, const Caller &caller);
    // The answer of a call that ends later; the connection may be gone by then.
    std::function<void(const platform::ComError *)> answerLater(qint64 id);

    QPointer<platform::remoting::Channel> m_channel;
    CallBackTable &m_table;
    SessionCheck &m_sessions;
    std::shared_ptr<CMyClass> m_object;
    QTimer m_firstCall;
    QTimer m_idle;
    bool m_verified = false;
    bool m_holder = false;
};

} // namespace klaxo
