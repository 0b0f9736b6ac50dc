#include "server/transport/mailtransport.h"

#include "server/transport/serveraddress.h"
#include "server/transport/transporterror.h"

#include <QDebug>
#include <QHash>
#include <QList>
#include <atomic>
#include <curl/curl.h>
#include <mutex>
#include <sys/socket.h>

namespace transport {

namespace {

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The listing lines of LIST and UIDL: "<number> <value>".
QHash<int, QByteArray> listing(const QByteArray &body)
{
    QHash<int, QByteArray> result;
    for (const QByteArray &raw : body.split('\n')) {
        const QByteArray line = raw.trimmed();
        const int space = line.indexOf(' ');
        if (space <= 0)
            continue;
        bool ok = false;
        const int number = line.left(space).toInt(&ok);
        if (ok && number > 0)
            result.insert(number, line.mid(space + 1).trimmed());
    }
    return result;
}

bool isTemporaryPop3Refusal(const QByteArray &line)
{
    return line.contains("[IN-USE]") || line.contains("[SYS/TEMP]");
}

} // namespace

// One libcurl handle: libcurl keeps the connection of the handle open between
// operations, which makes them one session on the server.
class MailTransport::Session
{
public:
    Session(MailTransport &owner, ServerAddress address)
        : m_owner(owner), m_address(std::move(address)), m_curl(curl_easy_init())
    {
        if (!m_curl)
            throw TransportError(errors::Internal, QStringLiteral("libcurl could not start."));
    }
    ~Session() { curl_easy_cleanup(m_curl); }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // What a perform() gives back.
    struct Reply
    {
        QByteArray body;
        long code = 0; // SMTP reply code of the last answer
    };

    // One operation. `path` is appended to the server URL (a message number),
    // `command` replaces libcurl's own (DELE, UIDL, NOOP).
    Reply perform(const char *what, const QByteArray &path = {}, const char *command = nullptr,
                  bool noBody = false, const ComposedMail *mail = nullptr)
    {
        if (m_aborted)
            throw TransportError(errors::Aborted, QStringLiteral("%1 was aborted.").arg(what));
        if (m_broken)
            throw lost(what);
        Reply reply;
        m_errorText[0] = '\0';
        m_lastLine.clear();
        m_refusal.clear();
        m_upload = mail ? &mail->data : nullptr;
        m_uploaded = 0;

        const QByteArray url = m_address.url().toUtf8() + path;
        curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
        configure();
        curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, command);
        curl_easy_setopt(m_curl, CURLOPT_NOBODY, noBody ? 1L : 0L);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &reply.body);

        curl_slist *recipients = nullptr;
        QByteArray from;
        QList<QByteArray> rcpt;
        if (mail) {
            from = QByteArray("<") + mail->envelopeFrom.toUtf8() + '>';
            for (const QString &r : mail->recipients) {
                rcpt.append(QByteArray("<") + r.toUtf8() + '>');
                recipients = curl_slist_append(recipients, rcpt.last().constData());
            }
            curl_easy_setopt(m_curl, CURLOPT_MAIL_FROM, from.constData());
            curl_easy_setopt(m_curl, CURLOPT_MAIL_RCPT, recipients);
            curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(mail->data.size()));
        } else {
            curl_easy_setopt(m_curl, CURLOPT_MAIL_FROM, nullptr);
            curl_easy_setopt(m_curl, CURLOPT_MAIL_RCPT, nullptr);
            curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 0L);
        }

        const CURLcode rc = curl_easy_perform(m_curl);
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &reply.code);
        long connects = 0;
        curl_easy_getinfo(m_curl, CURLINFO_NUM_CONNECTS, &connects);
        curl_slist_free_all(recipients);
        m_upload = nullptr;

        // A POP3 session's message numbers and deletions belong to its one
        // connection. libcurl would quietly open a new one after a failure,
        // where the numbers may name other mails: the session ends instead.
        const bool pop3 = m_owner.m_protocol == Protocol::Pop3;
        if (pop3 && rc != CURLE_OK)
            m_broken = true;
        if (pop3 && rc == CURLE_OK && m_started && connects > 0) {
            m_broken = true;
            dropWithoutQuit();
            throw lost(what);
        }
        m_started = true;
        if (rc != CURLE_OK)
            throw failure(rc, what, reply.code, !path.isEmpty());
        return reply;
    }

    void abort() { m_aborted = true; }
    bool aborted() const { return m_aborted; }

    const ServerAddress &address() const { return m_address; }

private:
    TransportError lost(const char *what) const
    {
        return TransportError(errors::ConnectionLost,
                              QStringLiteral("%1: the session with %2:%3 was lost.")
                                  .arg(QString::fromUtf8(what), m_address.host())
                                  .arg(m_address.port()));
    }

    // Closes the connection so that libcurl's QUIT cannot reach the server,
    // which would make this session's deletions final.
    void dropWithoutQuit()
    {
        curl_socket_t socket = CURL_SOCKET_BAD;
        if (curl_easy_getinfo(m_curl, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK &&
            socket != CURL_SOCKET_BAD)
            ::shutdown(socket, SHUT_RDWR);
    }

    void configure()
    {
        const MailTransport &o = m_owner;
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorText);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &Session::onWrite);
        curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &Session::onRead);
        curl_easy_setopt(m_curl, CURLOPT_READDATA, this);
        curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &Session::onProgress);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
        // The server's answers, kept for the error texts. Only what comes in:
        // our own lines carry the password.
        curl_easy_setopt(m_curl, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(m_curl, CURLOPT_DEBUGFUNCTION, &Session::onDebug);
        curl_easy_setopt(m_curl, CURLOPT_DEBUGDATA, this);

        const long timeout = o.m_timeout > 0 ? o.m_timeout : 120;
        curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, timeout);
        curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, timeout);

        if (!m_address.implicitTls())
            curl_easy_setopt(m_curl, CURLOPT_USE_SSL,
                             long(plainAllowed() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
        m_ca = o.m_caFile.toLocal8Bit();
        if (!m_ca.isEmpty())
            curl_easy_setopt(m_curl, CURLOPT_CAINFO, m_ca.constData());

        const bool logOn = o.m_protocol == Protocol::Pop3 || o.m_authenticate;
        m_user = o.m_user.toUtf8();
        m_password = o.m_password.toUtf8();
        curl_easy_setopt(m_curl, CURLOPT_USERNAME, logOn ? m_user.constData() : nullptr);
        curl_easy_setopt(m_curl, CURLOPT_PASSWORD, logOn ? m_password.constData() : nullptr);
    }

    // Plain log-on stays on this machine, or was allowed for the host by name.
    bool plainAllowed() const
    {
        if (m_address.isLoopback())
            return true;
        for (const QString &host : m_owner.m_plainLogonHosts) {
            if (host.trimmed().compare(m_address.host(), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    TransportError failure(CURLcode rc, const char *what, long smtpCode, bool onMessage) const
    {
        const QString where = QStringLiteral("%1:%2").arg(m_address.host()).arg(m_address.port());
        QString detail = QString::fromUtf8(m_errorText).trimmed();
        if (detail.isEmpty())
            detail = QString::fromUtf8(curl_easy_strerror(rc));
        QString text =
            QStringLiteral("%1 at %2 failed: %3").arg(QString::fromUtf8(what), where, detail);
        const QByteArray &said = m_refusal.isEmpty() ? m_lastLine : m_refusal;
        if (!said.isEmpty())
            text += QStringLiteral(" (the server said: %1)").arg(QString::fromUtf8(said));

        switch (rc) {
        case CURLE_ABORTED_BY_CALLBACK:
            return TransportError(errors::Aborted, QStringLiteral("%1 was aborted.").arg(what));
        case CURLE_OPERATION_TIMEDOUT:
            return TransportError(errors::TimedOut, text);
        case CURLE_COULDNT_RESOLVE_HOST:
            return TransportError(errors::HostNotFound, text);
        case CURLE_COULDNT_CONNECT:
            return TransportError(errors::ConnectionRefused, text);
        case CURLE_LOGIN_DENIED:
            return TransportError(errors::LogonRefused, text);
        case CURLE_USE_SSL_FAILED:
            if (!m_address.implicitTls() && !plainAllowed())
                return TransportError(
                    errors::TlsRequired,
                    QStringLiteral("%1 at %2: the server offers no TLS, so the password is not "
                                   "sent to it in clear. To allow plain log-on to %3, name it "
                                   "in the mail server setting \"%4\".")
                        .arg(QString::fromUtf8(what), where, m_address.host(),
                             PlainLogonSettingName));
            return TransportError(errors::TlsFailed, text);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            return TransportError(errors::TlsFailed, text);
        case CURLE_OUT_OF_MEMORY:
        case CURLE_FAILED_INIT:
        case CURLE_READ_ERROR:
        case CURLE_WRITE_ERROR:
            return TransportError(errors::Internal, text);
        default:
            break;
        }
        // The server answered with a refusal: the reply code says whether it is final.
        if (m_owner.m_protocol == Protocol::Smtp && smtpCode >= 400) {
            if (smtpCode >= 500)
                return TransportError(errors::UnexpectedResponse, text, true, int(smtpCode));
            return TransportError(errors::ServerBusy, text, false, int(smtpCode));
        }
        if (m_owner.m_protocol == Protocol::Pop3 && !m_refusal.isEmpty()) {
            if (isTemporaryPop3Refusal(m_refusal))
                return TransportError(errors::ServerBusy, text);
            if (onMessage)
                return TransportError(errors::NoSuchMessage, text);
            return TransportError(errors::UnexpectedResponse, text);
        }
        switch (rc) {
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return TransportError(errors::ConnectionLost, text);
        default:
            return TransportError(errors::UnexpectedResponse, text);
        }
    }

    static size_t onWrite(char *data, size_t size, size_t count, void *target)
    {
        static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
        return size * count;
    }

    static size_t onRead(char *buffer, size_t size, size_t count, void *self)
    {
        auto *s = static_cast<Session *>(self);
        if (!s->m_upload)
            return 0;
        const qsizetype left = s->m_upload->size() - s->m_uploaded;
        const qsizetype n = std::min<qsizetype>(left, qsizetype(size * count));
        memcpy(buffer, s->m_upload->constData() + s->m_uploaded, size_t(n));
        s->m_uploaded += n;
        return size_t(n);
    }

    static int onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto *s = static_cast<Session *>(self);
        if (s->m_owner.m_waitHandler && !s->m_aborted) {
            try {
                s->m_owner.m_waitHandler();
            } catch (const std::exception &e) {
                // Nothing may unwind through libcurl; a failing handler stops the operation.
                qWarning("The mail transfer with %s stops: its wait handler failed: %s",
                         qPrintable(s->m_address.host()), e.what());
                s->m_aborted = true;
            } catch (...) {
                qWarning("The mail transfer with %s stops: its wait handler failed.",
                         qPrintable(s->m_address.host()));
                s->m_aborted = true;
            }
        }
        return s->m_aborted ? 1 : 0;
    }

    static int onDebug(CURL *, curl_infotype type, char *data, size_t size, void *self)
    {
        if (type == CURLINFO_HEADER_IN) {
            auto *s = static_cast<Session *>(self);
            const QByteArray line = QByteArray(data, qsizetype(size)).trimmed().left(300);
            if (line.isEmpty())
                return 0;
            s->m_lastLine = line;
            // The first refusal is the one that counts: libcurl may still
            // close the session (QUIT) after it.
            const bool refusal =
                line.startsWith("-ERR") || line.startsWith('4') || line.startsWith('5');
            if (refusal && s->m_refusal.isEmpty())
                s->m_refusal = line;
        }
        return 0;
    }

    MailTransport &m_owner;
    ServerAddress m_address;
    CURL *m_curl;
    char m_errorText[CURL_ERROR_SIZE] = {};
    QByteArray m_lastLine;
    QByteArray m_refusal;
    QByteArray m_ca;
    QByteArray m_user;
    QByteArray m_password;
    const QByteArray *m_upload = nullptr;
    qsizetype m_uploaded = 0;
    std::atomic<bool> m_aborted{false}; // set from the owner's thread by abort()
    bool m_started = false;             // the session's first operation has run
    bool m_broken = false;

public:
    // The POP3 listing of this session.
    QHash<int, QByteArray> sizes;
    QHash<int, QByteArray> uids;
};

MailTransport::MailTransport()
{
    initCurlOnce();
}

MailTransport::~MailTransport() = default;

void MailTransport::connect()
{
    disconnect();
    // Held from the start, so abort() reaches a connect that hangs.
    {
        auto session = std::make_unique<Session>(*this, ServerAddress::parse(m_host, m_protocol));
        const std::lock_guard<std::mutex> hold(m_sessionLock);
        m_session = std::move(session);
    }
    try {
        Session &s = *m_session;
        if (m_protocol == Protocol::Pop3) {
            s.sizes = listing(s.perform("Logging on to the POP3 server").body);
            try {
                s.uids = listing(s.perform("Reading the unique ids", {}, "UIDL").body);
            } catch (const TransportError &e) {
                // A server without UIDL still serves the mail; only the ids are missing.
                if (e.number() != errors::UnexpectedResponse)
                    throw;
                qWarning().noquote() << "No unique ids from the POP3 server:" << e.description();
            }
        } else {
            s.perform("Logging on to the SMTP server", {}, "NOOP");
        }
    } catch (...) {
        endSession();
        throw;
    }
}

void MailTransport::disconnect()
{
    endSession();
}

void MailTransport::endSession()
{
    std::unique_ptr<Session> ended;
    const std::lock_guard<std::mutex> hold(m_sessionLock);
    ended = std::move(m_session);
}

bool MailTransport::isConnected() const
{
    return m_session != nullptr;
}

void MailTransport::requireSession(Protocol protocol, const char *operation) const
{
    if (!m_session)
        throw TransportError(errors::NotConnected,
                             QStringLiteral("%1: not connected to a mail server.").arg(operation));
    if (m_protocol != protocol)
        throw TransportError(
            errors::NotConnected,
            QStringLiteral("%1: the session speaks the other protocol.").arg(operation));
}

int MailTransport::messageCount() const
{
    requireSession(Protocol::Pop3, "Reading the message count");
    return int(m_session->sizes.size());
}

QString MailTransport::uniqueId(int number) const
{
    requireSession(Protocol::Pop3, "Reading a unique id");
    return QString::fromUtf8(m_session->uids.value(number));
}

QByteArray MailTransport::retrieve(int number)
{
    requireSession(Protocol::Pop3, "Retrieving a message");
    const QByteArray what = "Retrieving message " + QByteArray::number(number);
    try {
        return m_session->perform(what.constData(), QByteArray::number(number)).body;
    } catch (const TransportError &) {
        if (m_session->aborted())
            endSession();
        throw;
    }
}

void MailTransport::deleteMessage(int number)
{
    requireSession(Protocol::Pop3, "Deleting a message");
    const QByteArray what = "Deleting message " + QByteArray::number(number);
    try {
        m_session->perform(what.constData(), QByteArray::number(number), "DELE", true);
    } catch (const TransportError &) {
        if (m_session->aborted())
            endSession();
        throw;
    }
}

void MailTransport::send(const ComposedMail &mail)
{
    requireSession(Protocol::Smtp, "Sending a mail");
    if (mail.recipients.isEmpty())
        throw TransportError(errors::BadMail, QStringLiteral("The mail has no recipient."), true);
    try {
        m_session->perform("Sending a mail", {}, nullptr, false, &mail);
    } catch (const TransportError &) {
        if (m_session->aborted())
            endSession();
        throw;
    }
}

void MailTransport::callWaitHandler() const
{
    if (m_waitHandler)
        m_waitHandler();
}

void MailTransport::abort()
{
    const std::lock_guard<std::mutex> hold(m_sessionLock);
    if (!m_session)
        throw TransportError(errors::NotConnected,
                             QStringLiteral("There is no mail server connection to abort."));
    m_session->abort();
}

} // namespace transport
