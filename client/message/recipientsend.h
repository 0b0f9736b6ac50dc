#pragma once

#include "client/message/addressfields.h"

#include <QObject>
#include <QString>

namespace pendrel {
class Message;
}

namespace message {

// What a send needs of the window it runs in.
class SendingWindow
{
public:
    virtual ~SendingWindow() = default;
    // The message the window sends; null once it is gone.
    virtual pendrel::Message *sentMessage() const = 0;
    // The recipients as the fields stand; throws ComError 10022 for a name
    // that is neither in the book nor an address.
    virtual Recipients recipients() = 0;
    virtual QString subjectText() const = 0;
    virtual QString mailText() const = 0;
    // The send tools are off while a send runs.
    virtual void setSendToolsOn(bool on) = 0;
    // After a failure the To field keeps the recipients that got nothing.
    virtual void keepInTo(const QString &names) = 0;
    // The send is over: the window closes without asking.
    virtual void closeSent() = 0;
    // Mails were queued: the browser's Outbox list shows them.
    virtual void refreshOutbox() = 0;
};

// The send of a message window: one mail per To recipient, each with the same
// copy lists, subject and body, the progress window for several. It stops at
// the first recipient the queue refuses, with the window kept; and after the
// mail in hand when the writer closes the progress window or the window is to
// close.
class RecipientSend : public QObject
{
    Q_OBJECT

public:
    explicit RecipientSend(SendingWindow &window);

    void run();
    bool isSending() const { return m_sending; }
    // The window's own close: the send ends after the mail in hand and the
    // window closes then.
    void stopAfterMail();
    // The end of the session: the same, with no question and no way back.
    void endSession() { m_stop = StopSession; }
    // A handler of the message's BeforeSend has taken the mail over.
    void takenOver() { m_takenOver = true; }

private:
    void finishStopped(const contavos::Recipients &to, qsizetype queued);

    SendingWindow &m_window;
    bool m_sending = false;
    // Why a send under way is to end after the mail in hand.
    enum SendStop
    {
        StopNone,
        StopAsked,
        StopSession,
    };
    SendStop m_stop = StopNone;
    bool m_takenOver = false;
};

} // namespace message
