#include "client/message/addressfields.h"

#include "client/core/clienterrors.h"
#include "client/core/clientstate.h"
#include "client/core/pendrelconstants.h"
#include "client/core/showerrortext.h"
#include "client/core/windowyield.h"
#include "client/message/addressnames.h"
#include "controls/flatbutton/flatbutton.h"
#include "platform/core/comerror.h"
#include "platform/core/letgo.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextEdit>

namespace message {

using Entries = contavos::Recipients;
using platform::ComError;

AddressFields::AddressFields(QWidget &form, QGridLayout &grid, const QColor &back) : m_form(&form)
{
    connect(&form, &QObject::destroyed, this, [this](QObject *gone) {
        // The fields go with the window, right after this.
        platform::letGoOfChildren(gone, this);
        m_form = nullptr;
        m_caretTimer.stop();
    });
    m_caretTimer.setSingleShot(true);
    m_caretTimer.setInterval(10);
    connect(&m_caretTimer, &QTimer::timeout, this, [this] { fieldCaret(m_caretField); });

    const QIcon book = form.style()->standardIcon(QStyle::SP_DirHomeIcon);
    static const char *const Captions[3] = {"&To", "&Cc", "&Bcc"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new pressel::FlatButton;
        button->setObjectName(QStringLiteral("fbToCcBcc%1").arg(i + 1));
        button->setAlign(1);
        button->setText(QString::fromLatin1(Captions[i]));
        button->setBackColor(back);
        button->SetPicture(book.pixmap(16, 16));
        button->setFixedSize(80, 22);
        button->setIndex(i + 1);
        connect(button, &pressel::FlatButton::Click, this, [this, i] { emit pickAsked(i + 1); });
        auto *field = new QTextEdit;
        field->setObjectName(QStringLiteral("rtfToCcBcc%1").arg(i + 1));
        field->setAcceptRichText(false);
        field->setTabChangesFocus(true);
        field->setLineWrapMode(QTextEdit::NoWrap);
        field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        field->setFixedHeight(22);
        field->document()->setDocumentMargin(2);
        field->setContextMenuPolicy(Qt::NoContextMenu);
        field->installEventFilter(this);
        field->viewport()->installEventFilter(this);
        connect(field, &QTextEdit::textChanged, this, [this] {
            if (!m_programmatic)
                emit edited();
        });
        connect(field, &QTextEdit::textChanged, this, [this, i] {
            // Typing goes on in normal weight once a name has been deleted whole.
            if (m_programmatic || m_lastKey[i] == 0 || !m_fields[i]->document()->isEmpty())
                return;
            QTextCharFormat normal;
            normal.setFontWeight(QFont::Normal);
            m_fields[i]->mergeCurrentCharFormat(normal);
        });
        connect(field, &QTextEdit::cursorPositionChanged, this, [this, i] {
            if (!m_programmatic && !m_caretTimer.isActive()) {
                m_caretField = i + 1;
                m_caretTimer.start();
            }
        });
        m_buttons[i] = button;
        m_fields[i] = field;
        // The button's access key opens the picker as its click does.
        static const Qt::Key Keys[3] = {Qt::Key_T, Qt::Key_C, Qt::Key_B};
        auto *key = new QShortcut(QKeySequence(Qt::ALT | Keys[i]), &form);
        connect(key, &QShortcut::activated, this, [this, i] {
            if (m_buttons[i]->isEnabled())
                emit pickAsked(i + 1);
        });
        grid.addWidget(button, i, 0);
        grid.addWidget(field, i, 1);
    }
}

AddressFields::~AddressFields()
{
    if (m_form)
        platform::letGoOfChildren(m_form, this);
}

Entries AddressFields::lookUp(const QString &name) const
{
    if (!pendrel::client().Contavo && !pendrel::AddressBook::hasFactory())
        return {};
    return pendrel::AddressBook::current().DispProperties(name);
}

void AddressFields::selectInField(int index, int start, int length)
{
    QTextEdit *field = m_fields[index - 1];
    QTextCursor c(field->document());
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    m_programmatic = true;
    field->setTextCursor(c);
    m_programmatic = false;
    field->setFocus();
}

Entries AddressFields::ToCcBcc(int Index)
{
    const ReadField read = readField(m_fields[Index - 1]->toPlainText(),
                                     [this](const QString &n) { return lookUp(n); });
    if (read.unknown) {
        selectInField(Index, read.unknown->start, read.unknown->length);
        throw pendrel::errors::make(UnknownRecipient, unknownRecipientText(read.unknown->name));
    }
    return read.entries;
}

Recipients AddressFields::forSend(const QString &replyTo)
{
    Recipients r;
    if (m_multiReply) {
        contavos::AddressCollection one;
        one.EMailId = replyTo;
        r.to.append(one);
    } else {
        r.to = ToCcBcc(1);
    }
    r.cc = ToCcBcc(2);
    r.bcc = ToCcBcc(3);
    return r;
}

void AddressFields::pickRecipients(int Index, int action)
{
    if (m_readOnly)
        return;
    try {
        const int first = m_multiReply ? 2 : 1;
        static const char *const Prefixes[3] = {"To", "Cc", "Bcc"};
        Entries list;
        for (int i = first; i <= 3; ++i) {
            Entries entries = ToCcBcc(i);
            for (auto &e : entries)
                e.Prefix = QString::fromLatin1(Prefixes[i - 1]);
            list += entries;
        }
        const qint32 etype =
            action == pendrel::atcForward || action == pendrel::atcEscalate ? 2 : 1;
        if (!pendrel::AddressBook::current().Recipients(list, etype))
            return;
        for (int i = first; i <= 3; ++i)
            setPlainField(i, QString());
        m_programmatic = true;
        for (const auto &e : list) {
            const QString prefix = e.Prefix.toUpper();
            const int field = prefix == QLatin1String("TO")    ? 1
                              : prefix == QLatin1String("CC")  ? 2
                              : prefix == QLatin1String("BCC") ? 3
                                                               : 0;
            if (field == 0 || field < first)
                continue;
            QTextCursor c(m_fields[field - 1]->document());
            c.movePosition(QTextCursor::End);
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            c.insertText(e.DisplayName, bold);
            c.insertText(QStringLiteral(";"), QTextCharFormat());
        }
        m_programmatic = false;
        emit edited();
        QTextEdit *target = m_fields[Index - 1];
        target->moveCursor(QTextCursor::Start);
        if (target->isVisible())
            target->setFocus();
    } catch (const ComError &e) {
        m_programmatic = false;
        pendrel::ShowErrorText(e.number() == UnknownRecipient
                                   ? QStringLiteral(" Not in the address book or proper mail id")
                                   : e.description());
    } catch (const std::exception &e) {
        m_programmatic = false;
        pendrel::ShowErrorText(QString::fromUtf8(e.what()));
    }
}

void AddressFields::setPlainField(int index, const QString &text)
{
    m_programmatic = true;
    m_fields[index - 1]->setPlainText(text);
    m_programmatic = false;
}

void AddressFields::captionForReading()
{
    static const char *const ReadCaptions[3] = {"From", "&To", "&Cc"};
    for (int i = 0; i < 3; ++i)
        m_buttons[i]->setText(QString::fromLatin1(ReadCaptions[i]));
}

void AddressFields::setReadOnly(const QString &firstButtonText)
{
    m_readOnly = true;
    m_buttons[0]->setText(firstButtonText);
    for (int i = 0; i < 3; ++i) {
        m_fields[i]->setReadOnly(true);
        m_buttons[i]->setEnabled(false);
    }
}

void AddressFields::setMultiReply(const QString &toText)
{
    m_multiReply = true;
    setPlainField(1, toText);
    m_fields[0]->setEnabled(false);
    m_buttons[0]->setEnabled(false);
}

// A caret that comes to a picked (bold) name selects the whole name.
void AddressFields::fieldCaret(int index)
{
    if (!m_form || index < 1 || index > 3)
        return;
    QTextEdit *field = m_fields[index - 1];
    QTextCursor c = field->textCursor();
    if (c.hasSelection())
        return;
    const QString text = field->toPlainText();
    const int at = c.position();
    const auto boldAt = [&](int pos) {
        if (pos < 0 || pos >= text.size())
            return false;
        QTextCursor probe(field->document());
        probe.setPosition(pos + 1);
        return probe.charFormat().fontWeight() >= QFont::Bold;
    };
    const auto separator = [&](int p) {
        return text[p] == QLatin1Char(';') || text[p] == QLatin1Char(':');
    };
    // The character after the caret: a separator or a picked name's; an arrow
    // key then steps one place in its direction.
    if (at >= text.size() || (!separator(at) && !boldAt(at)))
        return;
    int pos = at;
    if (m_lastKey[index - 1] == Qt::Key_Left)
        pos = at - 1;
    else if (m_lastKey[index - 1] == Qt::Key_Right)
        pos = at + 1;
    if (pos < 0 || pos >= text.size() || separator(pos))
        return;
    int start = pos;
    while (start > 0 && !separator(start - 1))
        --start;
    int end = pos;
    while (end < text.size() && !separator(end))
        ++end;
    QTextCursor whole(field->document());
    whole.setPosition(start);
    whole.setPosition(end, QTextCursor::KeepAnchor);
    m_programmatic = true;
    field->setTextCursor(whole);
    m_programmatic = false;
}

// The property sheet of the whole name between separators at the caret.
void AddressFields::showNameProperties(int index)
{
    if (!m_form)
        return;
    try {
        QTextEdit *field = m_fields[index - 1];
        const QString text = field->toPlainText();
        const auto separator = [&](qsizetype p) {
            return text[p] == QLatin1Char(';') || text[p] == QLatin1Char(':');
        };
        qsizetype start = field->textCursor().selectionStart();
        qsizetype end = start;
        while (start > 0 && !separator(start - 1))
            --start;
        while (end < text.size() && !separator(end))
            ++end;
        selectInField(index, int(start), int(end - start));
        pendrel::yieldToWindows();
        const QString name = text.mid(start, end - start).trimmed();
        if (!name.isEmpty() && !lookUp(name).isEmpty())
            pendrel::AddressBook::current().ShowProperties(name);
    } catch (const std::exception &e) {
        pendrel::ShowErrorText(QString::fromUtf8(e.what()));
    }
}

bool AddressFields::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 3; ++i) {
        if (!m_fields[i])
            continue;
        if (watched == m_fields[i] && event->type() == QEvent::KeyPress)
            m_lastKey[i] = static_cast<QKeyEvent *>(event)->key();
        if (watched == m_fields[i]->viewport() && event->type() == QEvent::MouseButtonPress)
            m_lastKey[i] = 0;
        if (watched == m_fields[i]->viewport() && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            emit menuAsked(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        if (watched == m_fields[i]->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            QTimer::singleShot(0, this, [this, i] { showNameProperties(i + 1); });
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace message
