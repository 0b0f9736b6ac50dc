// The browser window's multi-reply: one composed message, and when it is sent
// one reply per selected conversation instead.
#include "client/browser/browsershared.h"
#include "client/browser/decisions/multireply.h"
#include "client/browser/frmbody.h"
#include "client/browser/walkguard.h"
#include "client/core/application.h"
#include "client/core/clientfailure.h"
#include "client/core/clientstate.h"
#include "client/core/message.h"
#include "client/core/windowyield.h"
#include "mailedit/uctlmailedit.h"

#include <QPointer>
#include <QTimer>

namespace browser {

// The composition keeps the conversations it was opened for: a later opening
// or a new message never changes what its send goes to, and a message that
// is not such a composition is sent as it is.
void frmBody::startMultiReply(qint32 Action, const QString &Text)
{
    std::shared_ptr<pendrel::Message> composition = NewMessage();
    if (!composition)
        return;
    composition->setAction(Action);
    pendrel::client().MultiReplyMode = true;
    composition->setBody(Text);

    MultiReplyBatch batch{composition, {}};
    for (const browserdecisions::CollapsedRow &row : m_selectedMessageCol)
        batch.targets.append(MultiReplyTarget{qint32(browserdecisions::leadingNumber(row.row.key)),
                                              row.row.tag, AppObj->Messages(row.row.tag)});
    // Compositions whose window was closed unsent are let go of.
    m_compositions.removeIf([](const MultiReplyBatch &b) {
        return !b.composition->window() && !b.composition->Show();
    });
    m_compositions.append(batch);
    pendrel::Message *raw = composition.get();
    connect(raw, &pendrel::Message::BeforeSend, this,
            [this, raw](bool &Cancel) { MessageObj_BeforeSend(*raw, Cancel); });

    if (PreviewPane() && m_preview->isVisible())
        m_preview->setFocus();
    pendrel::yieldToWindows();
    composition->setShow(true);
}

void frmBody::MessageObj_BeforeSend(pendrel::Message &sender, bool &Cancel)
{
    for (qsizetype i = 0; i < m_compositions.size(); ++i) {
        if (m_compositions.at(i).composition.get() != &sender)
            continue;
        MultiReplyBatch batch = m_compositions.takeAt(i);
        if (batch.targets.size() < 2)
            return;
        Cancel = true;
        m_multiReplyArmed = true;
        if (sender.window())
            sender.window()->sendTakenOver();
        // The message window's send returns and the window closes first.
        QTimer::singleShot(100, this, [this, batch] { tmrMultiReply_Timer(batch); });
        return;
    }
}

void frmBody::tmrMultiReply_Timer(MultiReplyBatch batch)
{
    // One batch at a time: this one waits for the walk under way.
    if (m_walking) {
        QTimer::singleShot(100, this, [this, batch] { tmrMultiReply_Timer(batch); });
        return;
    }
    m_multiReplyArmed = false;
    pendrel::client().MultiReplyMode = false;
    QPointer<frmBody> self = this;
    {
        WalkGuard guard(m_walking);
        const std::shared_ptr<user::Users> startedBy = AppObj ? AppObj->User : nullptr;
        pendrel::trapped(QStringLiteral("Sending the replies"), 0, [&] {
            const int n = int(batch.targets.size());
            WalkProgress progress(text(213), 1, n);
            for (int i = 1; i <= n; ++i) {
                if (!self || progress.cancelled() || !walkGoesOn(startedBy))
                    break;
                const MultiReplyTarget &target = batch.targets.at(i - 1);
                // Read afresh unless the list has been fetched anew since.
                std::shared_ptr<pendrel::Message> temp = AppObj->Messages(target.tag);
                if (!temp || temp->MessageID() != target.messageId)
                    temp = target.loaded;
                if (!temp)
                    continue;
                pendrel::Message *raw = temp.get();
                connect(raw, &pendrel::Message::Assigned, this,
                        [this, raw](qint32 OldUserID, qint32 NewUserId) {
                            MessageTemp_Assigned(*raw, OldUserID, NewUserId);
                        });
                temp->setAction(batch.composition->Action());
                browserdecisions::fillConversationReply(*temp, *batch.composition);
                // A refused send has told the user why; the rest get no reply.
                if (!temp->Send())
                    break;
                progress.set(i, browserdecisions::multiReplyPercent(i, n));
                takeOutWalkRows();
                pendrel::yieldToWindows();
                if (!self)
                    return 0;
                // The reply shares the composition's attachments: they stay the composition's.
                disconnect(raw, nullptr, this, nullptr);
                temp.reset();
            }
            return 0;
        });
    }
    pendrel::client().MultiReplyMode = false;
    if (!self)
        return;
    m_selectedMessageCol.clear();
    if (m_messageObj == batch.composition)
        letGo(m_messageObj);
    letGo(batch.composition);
    afterWalk();
}

void frmBody::MessageTemp_Assigned(pendrel::Message &temp, qint32, qint32 NewUserId)
{
    Assgined(NewUserId, temp);
}

} // namespace browser
