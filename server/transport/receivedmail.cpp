#include "server/transport/receivedmail.h"

#include "server/transport/gmimesupport.h"
#include "server/transport/htmltext.h"

#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace transport {

namespace {

using gmime::Ref;

// Text of no known charset: UTF-8 when it is, else Latin-1, so no byte is dropped.
QString textOf(const char *data, gssize size)
{
    if (!data)
        return QString();
    if (g_utf8_validate(data, size, nullptr))
        return QString::fromUtf8(data, size < 0 ? -1 : qsizetype(size));
    return QString::fromLatin1(data, size < 0 ? -1 : qsizetype(size));
}

bool isUtf8Name(const QByteArray &charset)
{
    return charset == "utf-8" || charset == "utf8" || charset == "us-ascii" || charset == "ascii";
}

bool isKnownCharset(const QByteArray &charset)
{
    iconv_t cd = g_mime_iconv_open("UTF-8", charset.constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    g_mime_iconv_close(cd);
    return true;
}

bool isWideCharset(const QByteArray &charset)
{
    const QByteArray c = charset.toLower();
    return c.startsWith("utf-16") || c.startsWith("utf-32") || c.startsWith("ucs");
}

// An encoded word whose text holds a NUL: GMime turns it into "?" (base64)
// or ends the text there (quoted-printable). The word is written again
// without it, as a NUL of the raw header is dropped.
QByteArray withoutEncodedNuls(const QByteArray &line)
{
    static const QRegularExpression word(
        QStringLiteral("=\\?([^?\\s]+)\\?([BbQq])\\?([^?\\s]*)\\?="));
    const QString text = QString::fromLatin1(line);
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QByteArray charset = m.captured(1).toLatin1();
        const QByteArray payload = m.captured(3).toLatin1();
        QByteArray decoded;
        if (m.captured(2).compare(QLatin1String("B"), Qt::CaseInsensitive) == 0) {
            decoded = QByteArray::fromBase64(payload);
        } else {
            QByteArray underscored = payload;
            decoded = QByteArray::fromPercentEncoding(underscored.replace('_', ' '), '=');
        }
        if (!decoded.contains('\0') || isWideCharset(charset))
            continue;
        decoded.replace(QByteArrayView("\0", 1), QByteArrayView());
        out += text.mid(from, m.capturedStart() - from);
        if (!decoded.isEmpty())
            out += QStringLiteral("=?%1?B?%2?=")
                       .arg(QString::fromLatin1(charset), QString::fromLatin1(decoded.toBase64()));
        from = m.capturedEnd();
    }
    if (from == 0)
        return line;
    out += text.mid(from);
    return out.toLatin1();
}

// NUL bytes in header lines would end GMime's texts early: they are dropped
// there (in the mail's header and in every part's), never in content.
QByteArray withoutRawHeaderNuls(const QByteArray &raw)
{
    QByteArray out;
    out.reserve(raw.size());
    bool inHeader = true;
    qsizetype start = 0;
    while (start < raw.size()) {
        qsizetype end = raw.indexOf('\n', start);
        end = end < 0 ? raw.size() : end + 1;
        const QByteArrayView line(raw.constData() + start, end - start);
        if (inHeader) {
            for (char c : line) {
                if (c != '\0')
                    out.append(c);
            }
            if (line == "\r\n" || line == "\n")
                inHeader = false;
        } else {
            out.append(line);
            // A boundary line opens a part's header.
            if (line.startsWith("--"))
                inHeader = true;
        }
        start = end;
    }
    return out;
}

// The mail as GMime can read its header: no NUL in a header line, none in
// an encoded word of the mail's own header (where the subject and the
// senders' names are).
QByteArray withoutHeaderNuls(const QByteArray &raw)
{
    QByteArray out = raw.contains('\0') ? withoutRawHeaderNuls(raw) : raw;
    qsizetype headerEnd = out.indexOf("\n\r\n");
    const qsizetype bare = out.indexOf("\n\n");
    if (headerEnd < 0 || (bare >= 0 && bare < headerEnd))
        headerEnd = bare;
    if (headerEnd < 0)
        headerEnd = out.size();
    if (!QByteArrayView(out.constData(), headerEnd).contains("=?"))
        return out;
    QByteArray header;
    qsizetype start = 0;
    while (start < headerEnd) {
        qsizetype end = out.indexOf('\n', start);
        end = end < 0 || end >= headerEnd ? headerEnd : end + 1;
        const QByteArray line = out.mid(start, end - start);
        header += line.contains("=?") ? withoutEncodedNuls(line) : line;
        start = end;
    }
    if (header.size() == headerEnd && header == QByteArrayView(out.constData(), headerEnd))
        return out;
    return header + out.mid(headerEnd);
}

// Direction controls in a subject or a name can show "gnp.exe" as "exe.png".
QString withoutBidiControls(QString text)
{
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
    });
    return text;
}

QString addressText(InternetAddressList *list, GMimeObject *object, const char *header)
{
    QStringList items;
    const int n = list ? internet_address_list_length(list) : 0;
    for (int i = 0; i < n; ++i) {
        char *one =
            internet_address_to_string(internet_address_list_get_address(list, i), nullptr, FALSE);
        items.append(gmime::takeString(one));
    }
    if (!items.isEmpty())
        return items.join(QStringLiteral("; "));
    // Not an address list GMime can read: keep the header's text as it is.
    return textOf(g_mime_object_get_header(object, header), -1).trimmed();
}

QByteArray bytesOf(GMimeStream *stream)
{
    GByteArray *bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
    return QByteArray(reinterpret_cast<const char *>(bytes->data), qsizetype(bytes->len));
}

bool isBareText(GMimeObject *object);

QString contentTypeOf(GMimeObject *object)
{
    if (isBareText(object))
        return QStringLiteral("text/plain");
    GMimeContentType *type = g_mime_object_get_content_type(object);
    if (!type)
        return QStringLiteral("application/octet-stream");
    const QString media = QString::fromUtf8(g_mime_content_type_get_media_type(type)).toLower();
    QString sub = QString::fromUtf8(g_mime_content_type_get_media_subtype(type)).toLower();
    if (sub.isEmpty())
        sub = media == QLatin1String("text") ? QStringLiteral("plain")
                                             : QStringLiteral("octet-stream");
    return media + QLatin1Char('/') + sub;
}

struct Leaf
{
    GMimeObject *object;
    std::vector<GMimeObject *> ancestors; // multiparts, outermost first
};

void collectLeaves(GMimeObject *object, std::vector<GMimeObject *> &ancestors,
                   std::vector<Leaf> &leaves)
{
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart *multipart = GMIME_MULTIPART(object);
        ancestors.push_back(object);
        const int n = g_mime_multipart_get_count(multipart);
        for (int i = 0; i < n; ++i)
            collectLeaves(g_mime_multipart_get_part(multipart, i), ancestors, leaves);
        ancestors.pop_back();
        return;
    }
    leaves.push_back(Leaf{object, ancestors});
}

bool isNamed(GMimeObject *object)
{
    if (GMIME_IS_PART(object)) {
        const char *name = g_mime_part_get_filename(GMIME_PART(object));
        return name && *name;
    }
    return false;
}

bool isAttachment(GMimeObject *object)
{
    return isNamed(object) ||
           (GMIME_IS_PART(object) && g_mime_part_is_attachment(GMIME_PART(object)));
}

// "Content-Type: text" without a subtype, which GMime takes for an unknown
// type, is text/plain.
bool isBareText(GMimeObject *object)
{
    const char *declared = g_mime_object_get_header(object, "Content-Type");
    return declared && QByteArray(declared).split(';').first().trimmed().toLower() == "text";
}

bool isText(GMimeObject *object, const char *subtype)
{
    if (isBareText(object))
        return !subtype || qstrcmp(subtype, "plain") == 0;
    GMimeContentType *type = g_mime_object_get_content_type(object);
    if (!type || !g_mime_content_type_is_type(type, "text", "*"))
        return false;
    if (!subtype)
        return true;
    const char *sub = g_mime_content_type_get_media_subtype(type);
    if (!sub || !*sub)
        return qstrcmp(subtype, "plain") == 0;
    return g_ascii_strcasecmp(sub, subtype) == 0;
}

bool isBodyCandidate(GMimeObject *object, const char *subtype)
{
    return GMIME_IS_PART(object) && !isAttachment(object) && isText(object, subtype);
}

QByteArray decodedContent(GMimePart *part)
{
    Ref<GMimeStream> out(g_mime_stream_mem_new());
    if (GMimeDataWrapper *content = g_mime_part_get_content(part))
        g_mime_data_wrapper_write_to_stream(content, out.get());
    return bytesOf(out.get());
}

QString bodyOf(GMimeObject *object)
{
    const QByteArray charset =
        QByteArray(g_mime_object_get_content_type_parameter(object, "charset")).trimmed().toLower();
    const QByteArray bytes = decodedContent(GMIME_PART(object));
    // Said to be UTF-8: a bad byte becomes a replacement character, the rest stays UTF-8.
    if (isUtf8Name(charset))
        return QString::fromUtf8(bytes);
    if (charset.isEmpty() || !isKnownCharset(charset))
        return textOf(bytes.constData(), gssize(bytes.size()));
    gsize written = 0;
    char *converted = g_convert_with_fallback(bytes.constData(), gssize(bytes.size()), "UTF-8",
                                              charset.constData(), "?", nullptr, &written, nullptr);
    if (!converted)
        return textOf(bytes.constData(), gssize(bytes.size()));
    const QString result = QString::fromUtf8(converted, qsizetype(written));
    g_free(converted);
    return result;
}

MailPart partOf(GMimeObject *object, GMimeFormatOptions *format)
{
    MailPart part;
    part.contentType = contentTypeOf(object);
    if (GMIME_IS_PART(object)) {
        part.fileName = textOf(g_mime_part_get_filename(GMIME_PART(object)), -1);
        part.content = decodedContent(GMIME_PART(object));
    } else if (GMIME_IS_MESSAGE_PART(object)) {
        const char *name = g_mime_object_get_content_disposition_parameter(object, "filename");
        if (!name)
            name = g_mime_object_get_content_type_parameter(object, "name");
        part.fileName = textOf(name, -1);
        Ref<GMimeStream> out(g_mime_stream_mem_new());
        if (GMimeMessage *inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object)))
            g_mime_object_write_to_stream(GMIME_OBJECT(inner), format, out.get());
        part.content = bytesOf(out.get());
    }
    return part;
}

void onParserWarning(gint64, GMimeParserWarning code, const gchar *, gpointer malformed)
{
    switch (code) {
    case GMIME_WARN_MALFORMED_MULTIPART:
    case GMIME_WARN_TRUNCATED_MESSAGE:
    case GMIME_WARN_MALFORMED_MESSAGE:
    case GMIME_CRIT_INVALID_HEADER_NAME:
    case GMIME_CRIT_MULTIPART_WITHOUT_BOUNDARY:
    case GMIME_CRIT_NESTING_OVERFLOW:
    case GMIME_CRIT_PART_WITHOUT_HEADERS_OR_CONTENT:
        *static_cast<bool *>(malformed) = true;
        break;
    default:
        // Duplicated headers, raw 8-bit text and the like are common and harmless.
        break;
    }
}

} // namespace

QString ReceivedMail::header(const QString &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QString();
}

namespace {

// The text of a mail's tree and the leaves that are not that text.
struct Reading
{
    QString body;
    std::vector<GMimeObject *> others;
    bool hasBody = false;
};

bool isDigest(GMimeObject *root, const std::vector<Leaf> &leaves)
{
    GMimeContentType *type = g_mime_object_get_content_type(root);
    if (type && g_mime_content_type_is_type(type, "multipart", "digest"))
        return true;
    return !leaves.empty() && std::all_of(leaves.begin(), leaves.end(), [](const Leaf &leaf) {
        return GMIME_IS_MESSAGE_PART(leaf.object);
    });
}

Reading readTree(GMimeObject *root)
{
    Reading r;
    if (!root)
        return r;
    // A forwarded mail alone: its text is the body, and it is kept whole as a file.
    if (GMIME_IS_MESSAGE_PART(root)) {
        if (GMimeMessage *inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(root))) {
            const Reading innerReading = readTree(g_mime_message_get_mime_part(inner));
            r.body = innerReading.body;
            r.hasBody = innerReading.hasBody;
        }
        r.others.push_back(root);
        return r;
    }
    // A mail of one text of another kind (text/enriched, text/calendar) keeps it as its text.
    if (!GMIME_IS_MULTIPART(root) && isBodyCandidate(root, nullptr) && !isText(root, "html")) {
        r.body = bodyOf(root);
        r.hasBody = true;
        return r;
    }

    std::vector<GMimeObject *> ancestors;
    std::vector<Leaf> leaves;
    collectLeaves(root, ancestors, leaves);
    const Leaf *body = nullptr;
    bool html = false;
    for (const char *subtype : {"plain", "html"}) {
        for (const Leaf &leaf : leaves) {
            if (isBodyCandidate(leaf.object, subtype)) {
                body = &leaf;
                html = qstrcmp(subtype, "html") == 0;
                break;
            }
        }
        if (body)
            break;
    }
    // A digest, or a mail made only of forwarded mails: the first one's text is
    // the body, as a lone forwarded mail's is; each stays a file.
    if (!body && isDigest(root, leaves)) {
        for (const Leaf &leaf : leaves) {
            if (!GMIME_IS_MESSAGE_PART(leaf.object))
                continue;
            if (GMimeMessage *inner =
                    g_mime_message_part_get_message(GMIME_MESSAGE_PART(leaf.object))) {
                const Reading innerReading = readTree(g_mime_message_get_mime_part(inner));
                r.body = innerReading.body;
                r.hasBody = innerReading.hasBody;
            }
            break;
        }
    }
    // The other forms of the text (multipart/alternative) are the same mail, not
    // attachments; pictures of an HTML form are kept.
    GMimeObject *alternatives = nullptr;
    if (body) {
        for (auto it = body->ancestors.rbegin(); it != body->ancestors.rend(); ++it) {
            GMimeContentType *type = g_mime_object_get_content_type(*it);
            if (type && g_mime_content_type_is_type(type, "multipart", "alternative")) {
                alternatives = *it;
                break;
            }
        }
        r.body = html ? plainTextOfHtml(bodyOf(body->object)) : bodyOf(body->object);
        r.hasBody = true;
    }
    for (const Leaf &leaf : leaves) {
        if (body && leaf.object == body->object)
            continue;
        const bool inAlternatives =
            alternatives && std::find(leaf.ancestors.begin(), leaf.ancestors.end(), alternatives) !=
                                leaf.ancestors.end();
        if (inAlternatives && isBodyCandidate(leaf.object, nullptr))
            continue;
        r.others.push_back(leaf.object);
    }
    return r;
}

} // namespace

QString MailPart::nameOnDisk(int position) const
{
    if (!fileName.trimmed().isEmpty())
        return fileName;
    static const QMimeDatabase types;
    QString suffix = types.mimeTypeForName(contentType).preferredSuffix();
    if (suffix.isEmpty()) {
        suffix = contentType.startsWith(QLatin1String("text/")) ||
                         contentType.startsWith(QLatin1String("message/"))
                     ? QStringLiteral("txt")
                     : QStringLiteral("bin");
    }
    return QStringLiteral("part%1.%2").arg(position).arg(suffix);
}

ReceivedMail ReceivedMail::parse(const QByteArray &raw)
{
    gmime::ensureStarted();
    ReceivedMail mail;
    mail.raw = raw;
    const QByteArray readable = withoutHeaderNuls(raw);

    Ref<GMimeStream> stream(
        g_mime_stream_mem_new_with_buffer(readable.constData(), size_t(readable.size())));
    Ref<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    GMimeParserOptions *options = g_mime_parser_options_new();
    g_mime_parser_options_set_warning_callback(options, &onParserWarning, &mail.malformed);
    Ref<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), options));
    g_mime_parser_options_free(options);
    if (!message) {
        mail.malformed = true;
        mail.body = textOf(readable.constData(), gssize(readable.size()));
        return mail;
    }

    GMimeObject *top = GMIME_OBJECT(message.get());
    GMimeHeaderList *list = g_mime_object_get_header_list(top);
    const int headerCount = g_mime_header_list_get_count(list);
    for (int i = 0; i < headerCount; ++i) {
        GMimeHeader *h = g_mime_header_list_get_header_at(list, i);
        mail.headers.append({textOf(g_mime_header_get_name(h), -1),
                             textOf(g_mime_header_get_value(h), -1).trimmed()});
    }
    mail.from =
        withoutBidiControls(addressText(g_mime_message_get_from(message.get()), top, "From"));
    mail.to = withoutBidiControls(addressText(g_mime_message_get_to(message.get()), top, "To"));
    mail.cc = withoutBidiControls(addressText(g_mime_message_get_cc(message.get()), top, "Cc"));
    mail.bcc = withoutBidiControls(addressText(g_mime_message_get_bcc(message.get()), top, "Bcc"));
    mail.replyTo = withoutBidiControls(
        addressText(g_mime_message_get_reply_to(message.get()), top, "Reply-To"));
    mail.subject = withoutBidiControls(textOf(g_mime_message_get_subject(message.get()), -1));

    GMimeObject *root = g_mime_message_get_mime_part(message.get());
    if (!root)
        return mail;
    const Reading reading = readTree(root);
    mail.body = reading.body;
    // A kept mail has the line ends it came with.
    GMimeFormatOptions *format = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(
        format, raw.contains("\r\n") ? GMIME_NEWLINE_FORMAT_DOS : GMIME_NEWLINE_FORMAT_UNIX);
    for (GMimeObject *object : reading.others)
        mail.attachments.append(partOf(object, format));
    g_mime_format_options_free(format);
    mail.hasParts = GMIME_IS_MULTIPART(root) || !reading.hasBody || !reading.others.empty();
    return mail;
}

} // namespace transport
