#include "server/alerts/cmyclass.h"

#include "dialogs/cdlg.h"
#include "platform/remoting/protocol.h"
#include "server/alerts/alerterrors.h"
#include "server/alerts/callbacktable.h"
#include "server/alerts/remotecallback.h"

#include <optional>

namespace klaxo {

namespace {

using platform::ComError;

// The platform's remote-call failures, as the alert server raises them.
std::optional<ComError> networkError(const ComError &e)
{
    switch (e.number()) {
    case platform::remoting::ServerUnavailable:
        return errors::remoteFileNotFound();
    case platform::remoting::CallFailed:
        return errors::networkDropped();
    case platform::remoting::EndpointNotRegistered:
        return errors::managerNotRunning();
    default:
        return std::nullopt;
    }
}

void showHere(const QString &text)
{
    pickwell::dialogs().showdialog(text, QStringLiteral("Pendrel:Message"), pickwell::PendrelOkOnly,
                                   pickwell::Pendrelinformation3);
}

} // namespace

CMyClass::CMyClass(CallBackTable &table) : m_table(table) {}

void CMyClass::RegisterCallBack(std::shared_ptr<RemoteCallBack> cb, qint32 nregUserId)
{
    m_userid = nregUserId;
    m_table.add(nregUserId, std::move(cb));
}

void CMyClass::StartTask(qint32 nassignto, Done done)
{
    m_assignId = nassignto;
    const std::shared_ptr<RemoteCallBack> cb = m_table.find(nassignto);
    if (!cb) {
        const ComError e = errors::clientNotAvailable(errors::RemoteFileNotFound);
        done(&e);
        return;
    }
    m_last = cb;
    cb->OnComplete(true, [self = shared_from_this(), nassignto, cb, done](const ComError *e) {
        self->finish(nassignto, cb, e, done, false);
    });
}

void CMyClass::StarClose(qint32 ncloseuserid, Done done)
{
    m_userid = ncloseuserid;
    const std::shared_ptr<RemoteCallBack> cb = m_table.find(ncloseuserid);
    if (!cb) {
        const ComError e = errors::clientNotAvailable(errors::ClientNotAvailable);
        done(&e);
        return;
    }
    m_last = cb;
    cb->CloseMe([self = shared_from_this(), ncloseuserid, cb, done](const ComError *e) {
        self->finish(ncloseuserid, cb, e, done, true);
    });
}

void CMyClass::ClientClose(qint32 ncloseuserid, const platform::remoting::Channel *caller)
{
    m_userid = ncloseuserid;
    const std::shared_ptr<RemoteCallBack> cb = m_table.find(ncloseuserid);
    if (!cb)
        throw errors::clientNotAvailable(errors::ClientNotAvailable);
    m_last = cb;
    // One user may run a client and the console: the program going takes only
    // its own entry, never the one a later registration of the other put there.
    if (cb->channel() == caller)
        m_table.remove(ncloseuserid);
}

void CMyClass::finish(qint32 userId, const std::shared_ptr<RemoteCallBack> &cb,
                      const ComError *error, const Done &done, bool removeOnSuccess)
{
    if (!error) {
        if (removeOnSuccess)
            m_table.removeIfStill(userId, cb);
        done(nullptr);
        return;
    }
    if (const std::optional<ComError> raised = networkError(*error)) {
        // The client is gone or not answering: its entry would only fail again.
        m_table.removeIfStill(userId, cb);
        done(&*raised);
        return;
    }
    showHere(error->description());
    done(nullptr);
}

} // namespace klaxo
