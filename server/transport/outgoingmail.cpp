#include "server/transport/outgoingmail.h"

#include "server/transport/addresslist.h"
#include "server/transport/gmimesupport.h"
#include "server/transport/transporterror.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>

namespace transport {

namespace {

using gmime::Ref;

[[noreturn]] void refuse(const QString &why)
{
    throw TransportError(errors::BadMail, why, true);
}

void requireOneLine(const QString &field, const QString &value)
{
    if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')))
        refuse(QStringLiteral("The %1 holds a line break, which a mail header cannot carry.")
                   .arg(field));
}

QList<MailAddress> addresses(const QString &field, const QString &text)
{
    const QList<MailAddress> list = parseAddressList(text);
    for (const MailAddress &a : list) {
        if (a.address.isEmpty())
            refuse(QStringLiteral("\"%1\" in %2 is not a mail address.").arg(a.name, field));
    }
    return list;
}

void addTo(GMimeMessage *message, GMimeAddressType type, const QList<MailAddress> &list)
{
    for (const MailAddress &a : list)
        g_mime_message_add_mailbox(message, type, a.name.toUtf8().constData(),
                                   a.address.toUtf8().constData());
}

// Text is sent in its canonical form, every line ended by CR LF, whatever
// its transfer encoding: a base64 text keeps its line ends inside.
QByteArray canonicalText(const QString &body)
{
    QByteArray text = body.toUtf8();
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    text.replace("\n", "\r\n");
    return text;
}

GMimeObject *textPart(const QString &body)
{
    GMimeTextPart *text = g_mime_text_part_new_with_subtype("plain");
    g_mime_text_part_set_charset(text, "utf-8");
    g_mime_text_part_set_text(text, canonicalText(body).constData());
    GMimePart *part = GMIME_PART(text);
    g_mime_part_set_content_encoding(
        part, g_mime_part_get_best_content_encoding(part, GMIME_ENCODING_CONSTRAINT_7BIT));
    return GMIME_OBJECT(text);
}

GMimeObject *filePart(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TransportError(errors::Internal,
                             QStringLiteral("The attachment \"%1\" cannot be read: %2")
                                 .arg(path, file.errorString()),
                             true);
    const QByteArray bytes = file.readAll();
    static const QMimeDatabase types;
    const QStringList type =
        types.mimeTypeForFileNameAndData(path, bytes).name().split(QLatin1Char('/'));
    const bool known = type.size() == 2;
    GMimePart *part =
        g_mime_part_new_with_type(known ? type[0].toUtf8().constData() : "application",
                                  known ? type[1].toUtf8().constData() : "octet-stream");
    g_mime_object_set_disposition(GMIME_OBJECT(part), "attachment");
    g_mime_part_set_filename(part, QFileInfo(path).fileName().toUtf8().constData());
    Ref<GMimeStream> stream(
        g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size())));
    Ref<GMimeDataWrapper> content(
        g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(part, content.get());
    g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
    return GMIME_OBJECT(part);
}

QByteArray domainOf(const QString &address)
{
    const int at = address.lastIndexOf(QLatin1Char('@'));
    const QString domain = at >= 0 ? address.mid(at + 1) : QString();
    return domain.isEmpty() ? QByteArray("localhost") : domain.toUtf8();
}

} // namespace

ComposedMail OutgoingMail::compose() const
{
    requireOneLine(QStringLiteral("sender"), from);
    requireOneLine(QStringLiteral("reply address"), replyTo);
    requireOneLine(QStringLiteral("Message-ID"), messageId);
    requireOneLine(QStringLiteral("To field"), to);
    requireOneLine(QStringLiteral("Cc field"), cc);
    requireOneLine(QStringLiteral("Bcc field"), bcc);
    requireOneLine(QStringLiteral("subject"), subject);
    for (const auto &h : extraHeaders)
        requireOneLine(QString::fromLatin1(h.first) + QStringLiteral(" header"), h.second);

    const QList<MailAddress> sender = addresses(QStringLiteral("the sender"), from);
    if (sender.isEmpty())
        refuse(QStringLiteral("The mail has no sender."));
    const QList<MailAddress> reply = addresses(QStringLiteral("the reply address"), replyTo);
    const QList<MailAddress> toList = addresses(QStringLiteral("To"), to);
    const QList<MailAddress> ccList = addresses(QStringLiteral("Cc"), cc);
    const QList<MailAddress> bccList = addresses(QStringLiteral("Bcc"), bcc);

    ComposedMail out;
    out.envelopeFrom = sender.first().address;
    QSet<QString> seen;
    for (const QList<MailAddress> *list : {&toList, &ccList, &bccList}) {
        for (const MailAddress &a : *list) {
            if (!seen.contains(a.address.toLower())) {
                seen.insert(a.address.toLower());
                out.recipients.append(a.address);
            }
        }
    }
    if (out.recipients.isEmpty())
        refuse(QStringLiteral("The mail has no recipient."));

    gmime::ensureStarted();
    Ref<GMimeMessage> message(g_mime_message_new(TRUE));
    addTo(message.get(), GMIME_ADDRESS_TYPE_FROM, {sender.first()});
    addTo(message.get(), GMIME_ADDRESS_TYPE_REPLY_TO, reply);
    addTo(message.get(), GMIME_ADDRESS_TYPE_TO, toList);
    addTo(message.get(), GMIME_ADDRESS_TYPE_CC, ccList);
    g_mime_message_set_subject(message.get(), subject.toUtf8().constData(), "utf-8");

    const QDateTime when = date.isValid() ? date : QDateTime::currentDateTime();
    GDateTime *stamp = g_date_time_new_from_unix_local(when.toSecsSinceEpoch());
    g_mime_message_set_date(message.get(), stamp);
    g_date_time_unref(stamp);
    if (messageId.isEmpty()) {
        char *id = g_mime_utils_generate_message_id(domainOf(out.envelopeFrom).constData());
        out.messageId = QString::fromUtf8(id);
        g_free(id);
    } else {
        out.messageId = messageId;
    }
    g_mime_message_set_message_id(message.get(), out.messageId.toUtf8().constData());
    for (const auto &h : extraHeaders)
        g_mime_object_set_header(GMIME_OBJECT(message.get()), h.first.constData(),
                                 h.second.toUtf8().constData(), "utf-8");

    if (multipart || !attachmentFiles.isEmpty()) {
        Ref<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
        Ref<GMimeObject> text(textPart(body));
        g_mime_multipart_add(mixed.get(), text.get());
        for (const QString &path : attachmentFiles) {
            Ref<GMimeObject> file(filePart(path));
            g_mime_multipart_add(mixed.get(), file.get());
        }
        g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(mixed.get()));
    } else {
        Ref<GMimeObject> text(textPart(body));
        g_mime_message_set_mime_part(message.get(), text.get());
    }

    GMimeFormatOptions *format = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(format, GMIME_NEWLINE_FORMAT_DOS);
    Ref<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(message.get()), format, stream.get());
    g_mime_format_options_free(format);
    GByteArray *bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    out.data = QByteArray(reinterpret_cast<const char *>(bytes->data), qsizetype(bytes->len));
    return out;
}

} // namespace transport
