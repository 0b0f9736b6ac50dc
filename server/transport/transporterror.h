#pragma once

#include "platform/core/comerror.h"

namespace transport {

// The numbers the mail server tells apart (its reactions depend on them) and
// the ones we add for failures that deserve a clear message of their own.
namespace errors {
constexpr long NoSuchMessage = 5002;      // the message number is not in the mailbox
constexpr long Aborted = 10053;           // stopped by abort()
constexpr long NotConnected = 10057;      // an operation without a connection
constexpr long TimedOut = 10060;          // no answer within the time-out
constexpr long ConnectionRefused = 10061; // nothing listens at the address
constexpr long HostNotFound = 11001;      // the name does not resolve, or is no mail address
constexpr long Internal = 20001;          // our side failed (memory, a file to attach)
constexpr long UnexpectedResponse = 20002;
constexpr long LogonRefused = 20003; // wrong user name or password
constexpr long TlsFailed = 20004;    // TLS could not be set up or the peer is not trusted
constexpr long ConnectionLost = 20005;
constexpr long ServerBusy = 20006;  // a temporary refusal: worth another try later
constexpr long BadMail = 20007;     // a mail that cannot go out as it stands
constexpr long TlsRequired = 20008; // no TLS offered off this machine: the password stays home
} // namespace errors

// A failure of the mail transport. `permanent()` is true when the server
// refused this one mail for good (an SMTP 5xx answer, or a mail we cannot
// send as it stands): sending it again would fail the same way.
class TransportError : public platform::ComError
{
public:
    TransportError(long number, QString description, bool permanent = false, int serverCode = 0);

    bool permanent() const noexcept { return m_permanent; }
    // The server's reply code (SMTP), 0 when there was none.
    int serverCode() const noexcept { return m_serverCode; }

    static const QString Source; // "MailTransport"

private:
    bool m_permanent;
    int m_serverCode;
};

} // namespace transport
