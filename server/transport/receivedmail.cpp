#include "server/transport/receivedmail.h"

#include "server/transport/gmimesupport.h"

#include <QStringList>
#include <vector>

namespace transport {

namespace {

using gmime::Ref;

// Text that is not valid UTF-8 after GMime's conversion (a wrong or missing
// charset) is read as Latin-1, so no byte is dropped.
QString textOf(const char *data, gssize size)
{
    if (!data)
        return QString();
    if (g_utf8_validate(data, size, nullptr))
        return QString::fromUtf8(data, size < 0 ? -1 : qsizetype(size));
    return QString::fromLatin1(data, size < 0 ? -1 : qsizetype(size));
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

QString contentTypeOf(GMimeObject *object)
{
    GMimeContentType *type = g_mime_object_get_content_type(object);
    if (!type)
        return QStringLiteral("application/octet-stream");
    return QStringLiteral("%1/%2").arg(
        QString::fromUtf8(g_mime_content_type_get_media_type(type)).toLower(),
        QString::fromUtf8(g_mime_content_type_get_media_subtype(type)).toLower());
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

bool isBodyCandidate(GMimeObject *object, const char *subtype)
{
    if (!GMIME_IS_TEXT_PART(object) || g_mime_part_is_attachment(GMIME_PART(object)))
        return false;
    GMimeContentType *type = g_mime_object_get_content_type(object);
    return type && g_mime_content_type_is_type(type, "text", subtype);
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
        QByteArray(g_mime_object_get_content_type_parameter(object, "charset")).toLower();
    if (charset.isEmpty() || charset == "utf-8" || charset == "utf8" || charset == "us-ascii") {
        // Said to be (or taken for) UTF-8: GMime would drop what is not, so
        // the bytes are read here and fall back to Latin-1 as a whole.
        const QByteArray bytes = decodedContent(GMIME_PART(object));
        return textOf(bytes.constData(), gssize(bytes.size()));
    }
    char *text = g_mime_text_part_get_text(GMIME_TEXT_PART(object));
    const QString result = textOf(text, -1);
    g_free(text);
    return result;
}

MailPart partOf(GMimeObject *object)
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
            g_mime_object_write_to_stream(GMIME_OBJECT(inner), nullptr, out.get());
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

ReceivedMail ReceivedMail::parse(const QByteArray &raw)
{
    gmime::ensureStarted();
    ReceivedMail mail;
    mail.raw = raw;

    Ref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(raw.constData(), size_t(raw.size())));
    Ref<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    GMimeParserOptions *options = g_mime_parser_options_new();
    g_mime_parser_options_set_warning_callback(options, &onParserWarning, &mail.malformed);
    Ref<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), options));
    g_mime_parser_options_free(options);
    if (!message) {
        mail.malformed = true;
        mail.body = textOf(raw.constData(), gssize(raw.size()));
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
    mail.from = addressText(g_mime_message_get_from(message.get()), top, "From");
    mail.to = addressText(g_mime_message_get_to(message.get()), top, "To");
    mail.cc = addressText(g_mime_message_get_cc(message.get()), top, "Cc");
    mail.bcc = addressText(g_mime_message_get_bcc(message.get()), top, "Bcc");
    mail.replyTo = addressText(g_mime_message_get_reply_to(message.get()), top, "Reply-To");
    mail.subject = textOf(g_mime_message_get_subject(message.get()), -1);

    GMimeObject *root = g_mime_message_get_mime_part(message.get());
    if (!root)
        return mail;
    std::vector<GMimeObject *> ancestors;
    std::vector<Leaf> leaves;
    collectLeaves(root, ancestors, leaves);

    const Leaf *body = nullptr;
    for (const char *subtype : {"plain", "html"}) {
        for (const Leaf &leaf : leaves) {
            if (isBodyCandidate(leaf.object, subtype)) {
                body = &leaf;
                break;
            }
        }
        if (body)
            break;
    }
    // The other forms of the text (multipart/alternative) are the same mail, not attachments.
    GMimeObject *alternatives = nullptr;
    if (body && !body->ancestors.empty()) {
        GMimeContentType *type = g_mime_object_get_content_type(body->ancestors.back());
        if (type && g_mime_content_type_is_type(type, "multipart", "alternative"))
            alternatives = body->ancestors.back();
    }
    if (body)
        mail.body = bodyOf(body->object);
    for (const Leaf &leaf : leaves) {
        if (body && leaf.object == body->object)
            continue;
        if (alternatives && std::find(leaf.ancestors.begin(), leaf.ancestors.end(), alternatives) !=
                                leaf.ancestors.end())
            continue;
        mail.attachments.append(partOf(leaf.object));
    }
    mail.hasParts = GMIME_IS_MULTIPART(root) || !body;
    return mail;
}

} // namespace transport
