#pragma once

#include "platform/components/pluggable.h"

#include <QList>
#include <QObject>
#include <QString>

namespace pendrel {

class Message;

// The message window as a Message drives it: Message.Show makes a new one for
// each opening, hands it the message (whose ToCcBcc the window fills) and
// sets its fields. The window keeps itself alive while it is open; the
// message only watches it, so a window that closes leaves no dangling
// reference behind.
class MessageWindow : public QObject, public platform::Pluggable<MessageWindow, MessageWindow *()>
{
    Q_OBJECT

public:
    // The address fields and their buttons.
    enum Field : int
    {
        ToField = 1,
        CcField = 2,
        BccField = 3,
    };
    // The body editor's views.
    enum EditorView : int
    {
        cNormalTextView = 0,
        cRichTextView = 2,
    };

    explicit MessageWindow(QObject *parent = nullptr);
    ~MessageWindow() override;

    // True while the window holds text the user has neither sent nor saved.
    virtual bool holdsUnsavedText() const { return false; }
    // The message windows that are open, oldest first.
    static QList<MessageWindow *> openWindows();

    // Takes the message and shows itself without being modal.
    virtual void open(Message &message) = 0;
    virtual void hideWindow() = 0;
    // Closes the window for good without asking; a send under way ends after
    // the mail in hand.
    virtual void closeWindow() = 0;
    // The queue could not take the mail in hand and has told the user why.
    virtual void sendFailed() { closeWindow(); }
    // A handler of the message's BeforeSend has taken the mail over: the
    // window's send ends as if it had queued it.
    virtual void sendTakenOver() {}

    virtual QString bodyText() const = 0;
    virtual void setBodyText(const QString &text) = 0;
    virtual void setEditorView(EditorView view) = 0;
    virtual void setEditorFont(const QString &fontName) = 0;

    virtual void setAddress(Field field, const QString &text) = 0;
    virtual void setSubject(const QString &text) = 0;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString &text) = 0;

    // Reading only: address and subject fields locked, address buttons off,
    // the first one captioned `firstButtonText`, the send tools off.
    virtual void setReadOnly(const QString &firstButtonText) = 0;
    // One reply to several mails: the To field shows `toText` and is off, the
    // first address button and the subject field are off.
    virtual void setMultiReply(const QString &toText) = 0;

    virtual void setAttachmentListVisible(bool visible) = 0;
    // Lists the file; for a blank name the user picks one first. Returns the
    // full path listed, or empty when nothing was chosen.
    virtual QString AddFile(const QString &FileName) = 0;
    virtual void DeleteFile(const QString &FileName) = 0;

    // A new window from the installed factory; throws when the process has none.
    static MessageWindow *create();
};

} // namespace pendrel
