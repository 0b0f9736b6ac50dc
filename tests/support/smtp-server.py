# An SMTP server for the tests (Debian's python3-aiosmtpd; run it with
# /usr/bin/python3). It listens on a free loopback port and keeps what it
# receives as files, so tests read what was sent:
#   DIR/spool/<domain>/<n>.eml   the message as received, once for every
#                                recipient domain of its envelope
#   DIR/spool/<domain>/<n>.env   "MAIL FROM:<a>" and one "RCPT TO:<b>" per line
# Tests keep apart by giving their recipients a domain of their own.
# Switches, each an empty file a test creates (names in lower case):
#   DIR/refuse/<address>   that recipient is refused with 550 (permanent)
#   DIR/busy/<domain>      recipients of that domain get 451 (try again later)
# AUTH PLAIN and LOGIN are offered without TLS and accept the user and
# password of DIR/info; sending without AUTH is allowed.
import asyncio
import os
import signal
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

USER = "quorvel"
PASSWORD = "quorvel-smtp-secret"


def write_atomic(path, data):
    tmp = path + ".part"
    with open(tmp, "wb") as f:
        f.write(data)
        f.flush()
        os.fsync(f.fileno())
    os.rename(tmp, path)


class Recorder:
    def __init__(self, root):
        self.root = root
        self.count = 0

    def _switch(self, kind, name):
        return os.path.exists(os.path.join(self.root, kind, name.lower()))

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        domain = address.rpartition("@")[2]
        if self._switch("refuse", address):
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        if domain and self._switch("busy", domain):
            return "451 4.3.2 Service busy, try again later"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        lines = ["MAIL FROM:<%s>" % envelope.mail_from]
        lines += ["RCPT TO:<%s>" % r for r in envelope.rcpt_tos]
        env = ("\n".join(lines) + "\n").encode()
        domains = sorted({r.rpartition("@")[2].lower() for r in envelope.rcpt_tos})
        for domain in domains:
            folder = os.path.join(self.root, "spool", domain or "_")
            os.makedirs(folder, exist_ok=True)
            base = os.path.join(folder, "%06d" % self.count)
            write_atomic(base + ".env", env)
            write_atomic(base + ".eml", envelope.original_content)
        return "250 2.0.0 Message accepted"


def authenticate(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword)
          and auth_data.login == USER.encode()
          and auth_data.password == PASSWORD.encode())
    # handled=False: aiosmtpd answers 535 itself when the check fails.
    return AuthResult(success=ok, handled=False, auth_data=auth_data)


def main():
    root = sys.argv[1]
    for sub in ("spool", "refuse", "busy"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    handler = Recorder(root)

    def factory():
        return SMTP(handler, hostname="quorvel-test-smtp", authenticator=authenticate,
                    auth_require_tls=False, decode_data=False, loop=loop)

    server = loop.run_until_complete(loop.create_server(factory, "127.0.0.1", 0))
    port = server.sockets[0].getsockname()[1]
    info = "host=127.0.0.1\nport=%d\nuser=%s\npassword=%s\nspool=%s\n" % (
        port, USER, PASSWORD, os.path.join(root, "spool"))
    write_atomic(os.path.join(root, "info"), info.encode())
    loop.add_signal_handler(signal.SIGTERM, loop.stop)
    loop.add_signal_handler(signal.SIGINT, loop.stop)
    loop.run_forever()
    server.close()


if __name__ == "__main__":
    main()
