#pragma once

#include "client/core/addressbook.h"

#include <QObject>
#include <QTimer>

class QColor;
class QGridLayout;
class QPoint;
class QTextEdit;
class QWidget;

namespace pressel {
class FlatButton;
}

namespace message {

// The recipients of one send, field by field.
struct Recipients
{
    contavos::Recipients to, cc, bcc;
};

// The message window's three address fields and their buttons, To, Cc and Bcc
// (indexes 1 to 3): the reading of a field into recipients, the picker that
// rewrites them, the caret that takes a picked name whole and a name's
// property sheet.
class AddressFields : public QObject
{
    Q_OBJECT

public:
    // Makes the buttons and fields in the first three rows of `grid`, their
    // access keys on `form`.
    AddressFields(QWidget &form, QGridLayout &grid, const QColor &back);
    ~AddressFields() override;

    QTextEdit *field(int index) const { return m_fields[index - 1]; }
    pressel::FlatButton *button(int index) const { return m_buttons[index - 1]; }

    // The field read into recipient entries; throws ComError 10022 for a name
    // that is neither in the book nor an address, and selects it in the field.
    contavos::Recipients ToCcBcc(int Index);
    // The three fields read for a send. In multi-reply the To list is the
    // message's own To text, `replyTo`, as it stands.
    Recipients forSend(const QString &replyTo);
    // The picker over the fields for a message of that action; the field of
    // `Index` has the caret afterwards.
    void pickRecipients(int Index, int action);

    // The window's own writing, which is no change of the user's.
    void setPlainField(int index, const QString &text);
    // The buttons' captions for reading a mail.
    void captionForReading();
    void setReadOnly(const QString &firstButtonText);
    void setMultiReply(const QString &toText);
    bool multiReply() const { return m_multiReply; }

signals:
    // A button or its access key asks for the picker over the field of `index`.
    void pickAsked(int index);
    // The user changed a field's text, by typing or through the picker.
    void edited();
    // A right click in a field, at that place on the screen.
    void menuAsked(const QPoint &globalPos);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    contavos::Recipients lookUp(const QString &name) const;
    void selectInField(int index, int start, int length);
    void fieldCaret(int index);
    void showNameProperties(int index);

    QWidget *m_form; // null once the window is on its way out
    QTextEdit *m_fields[3] = {};
    pressel::FlatButton *m_buttons[3] = {};
    QTimer m_caretTimer;
    int m_caretField = 0;
    int m_lastKey[3] = {};
    bool m_programmatic = false;
    bool m_readOnly = false;
    bool m_multiReply = false;
};

} // namespace message
