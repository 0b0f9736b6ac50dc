#include "client/message/recipientsend.h"

#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "client/core/progresspercent.h"
#include "client/core/showerrortext.h"
#include "client/core/windowyield.h"
#include "client/mainwindow/frmprogress.h"
#include "dialogs/cdlg.h"
#include "platform/core/comerror.h"
#include "platform/core/trapped.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>

namespace message {

using Entries = contavos::Recipients;
using pendrel::ClientTexts;
using platform::ComError;

namespace {

QString copyList(const Entries &entries)
{
    QString list;
    for (const auto &e : entries)
        list += e.EMailId + QLatin1Char(';');
    return list;
}

// The names of the entries from `from` up to, not including, `end`.
QString recipientNames(const Entries &entries, qsizetype from, qsizetype end)
{
    QStringList names;
    for (qsizetype i = from; i < end; ++i)
        names << (entries[i].DisplayName.isEmpty() ? entries[i].EMailId : entries[i].DisplayName);
    return names.join(QStringLiteral(", "));
}

} // namespace

RecipientSend::RecipientSend(SendingWindow &window) : m_window(window) {}

void RecipientSend::stopAfterMail()
{
    if (m_stop == StopNone)
        m_stop = StopAsked;
}

void RecipientSend::run()
{
    if (m_sending || !m_window.sentMessage())
        return;
    QPointer<RecipientSend> self = this;
    m_sending = true;
    m_stop = StopNone;
    m_takenOver = false;
    m_window.setSendToolsOn(false);
    const auto done = qScopeGuard([self] {
        if (!self)
            return;
        self->m_sending = false;
        self->m_window.setSendToolsOn(true);
    });
    Entries to, cc, bcc;
    try {
        Recipients read = m_window.recipients();
        to = read.to;
        cc = read.cc;
        bcc = read.bcc;
    } catch (const ComError &e) {
        pendrel::yieldToWindows();
        pendrel::ShowErrorText(e.description());
        return;
    }
    if (to.isEmpty()) {
        pendrel::ShowErrorText(ClientTexts::TooAddressEmpty);
        return;
    }
    if (to.size() > 1 &&
        pickwell::dialogs().showdialog(QStringLiteral("Do you want to Mutiple messages"), QString(),
                                       pickwell::PendrelOkCancel, 0) == pickwell::AnswerCancel)
        return;
    // The question let events run: the window may have been told to close meanwhile.
    if (!self)
        return;
    if (m_stop != StopNone || !m_window.sentMessage()) {
        finishStopped(to, 0);
        return;
    }
    QPointer<mainwindow::frmProgress> progress = &mainwindow::frmProgress::instance();
    progress->setWindowTitle(QStringLiteral("Multi Reply"));
    if (to.size() > 1)
        progress->show();
    progress->ProgressBar1()->setRange(1, int(to.size()) + 1);
    progress->ProgressBar1()->setValue(1);
    const bool shown = progress->isVisible();
    qsizetype queued = 0;
    bool failed = false;
    for (qsizetype i = 0; i < to.size(); ++i) {
        // The writer closed the progress window, or the window is to close:
        // no further mails.
        pendrel::Message *message = m_window.sentMessage();
        if ((shown && (!progress || !progress->isVisible())) || m_stop != StopNone || !message)
            break;
        message->setToo(to[i].EMailId);
        message->setCc(copyList(cc));
        message->setBcc(copyList(bcc));
        message->setSubject(m_window.subjectText());
        message->setBody(m_window.mailText());
        bool sent = false;
        QString failure;
        // The queue lets events run: the window and its message are watched.
        QPointer<pendrel::Message> sending = message;
        try {
            sent = sending->Send();
        } catch (const std::exception &e) {
            failure = platform::describeFailure(e);
        }
        if (!self)
            return;
        if (!failure.isEmpty())
            pendrel::ShowErrorText(failure);
        if (!sent && !m_takenOver) {
            // A refusal or a failure: the queue has said why.
            failed = true;
            break;
        }
        queued = i + 1;
        if (m_takenOver)
            break;
        if (progress) {
            progress->ProgressBar1()->setValue(int(i + 1));
            progress->lblPercent()->setText(
                pendrel::progressPercent(double(i + 1), progress->ProgressBar1()->maximum()));
        }
        pendrel::yieldToWindows();
        if (!self)
            return;
    }
    if (progress)
        progress->close();
    if (failed && m_stop != StopSession) {
        // The window stays with what was not queued; a close asked for meanwhile is dropped.
        m_stop = StopNone;
        if (queued > 0) {
            QString rest;
            for (qsizetype i = queued; i < to.size(); ++i)
                rest += to[i].DisplayName + QLatin1Char(';');
            m_window.keepInTo(rest);
            pendrel::ShowErrorText(
                QStringLiteral("The message was queued for %1 only; the other recipients stay "
                               "in the To field.")
                    .arg(recipientNames(to, 0, queued)));
        }
        return;
    }
    finishStopped(to, queued);
}

// The end of a send that did not fail, or one whose session has ended:
// the recipients that got nothing are named, then the window goes.
void RecipientSend::finishStopped(const Entries &to, qsizetype queued)
{
    if (queued < to.size() && !m_takenOver)
        pendrel::ShowErrorText(
            QStringLiteral("The send was stopped; the message was not queued for %1.")
                .arg(recipientNames(to, queued, to.size())));
    if (pendrel::Message *message = m_window.sentMessage())
        message->ReleaseWindow();
    m_sending = false;
    m_window.closeSent();
    // Once for the whole send, however many mails it queued.
    if (queued > 0)
        m_window.refreshOutbox();
}

} // namespace message
