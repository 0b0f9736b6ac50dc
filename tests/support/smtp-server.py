# An SMTP server for the tests (Debian's python3-aiosmtpd; run it with
# /usr/bin/python3). It listens on a free loopback port and keeps what it
# receives as files, so tests read what was sent:
#   DIR/spool/<domain>/<n>.eml   the message as received, once for every
#                                recipient domain of its envelope
#   DIR/spool/<domain>/<n>.env   "MAIL FROM:<a>" and one "RCPT TO:<b>" per line
# Tests keep apart by giving their recipients a domain of their own.
# Switches, each an empty file a test creates (names in lower case):
#   DIR/refuse/<address>   that recipient is refused with 550 (permanent)
#   DIR/busy/<domain>      recipients of that domain get 451 (try again later),
#                          its words with the time in them
#   DIR/logon/<domain>     recipients of that domain need AUTH first (530)
# AUTH PLAIN and LOGIN are offered without TLS and accept the user and
# password of DIR/info; sending without AUTH is allowed otherwise. STARTTLS
# is never offered. Besides loopback the server listens on this machine's own
# non-loopback address when it has one (remote_host and remote_port in
# DIR/info), for tests of what a client does with a server off loopback.
import asyncio
import datetime
import os
import signal
import socket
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
            # A time in the words, as real servers put one, so no two refusals read alike.
            return "451 4.3.2 Service busy, try again later [quorvel-test-smtp:%s]" % (
                datetime.datetime.now().isoformat(timespec="microseconds"))
        if domain and self._switch("logon", domain) and not session.authenticated:
            return "530 5.7.0 Authentication required"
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
            # Readers list the .env files: the message must be there before its envelope.
            write_atomic(base + ".eml", envelope.original_content)
            write_atomic(base + ".env", env)
        return "250 2.0.0 Message accepted"


def authenticate(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword)
          and auth_data.login == USER.encode()
          and auth_data.password == PASSWORD.encode())
    # handled=False: aiosmtpd answers 535 itself when the check fails.
    return AuthResult(success=ok, handled=False, auth_data=auth_data)


def own_address():
    """This machine's address on its outgoing interface, or None (loopback only)."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        # A datagram socket's connect sends nothing; it only picks the interface.
        probe.connect(("198.51.100.1", 9))
        address = probe.getsockname()[0]
    except OSError:
        return None
    finally:
        probe.close()
    return None if address.startswith("127.") or address == "0.0.0.0" else address


def main():
    root = sys.argv[1]
    for sub in ("spool", "refuse", "busy", "logon"):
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
    servers = [server]
    own = own_address()
    if own:
        remote = loop.run_until_complete(loop.create_server(factory, own, 0))
        servers.append(remote)
        info += "remote_host=%s\nremote_port=%d\n" % (own, remote.sockets[0].getsockname()[1])
    write_atomic(os.path.join(root, "info"), info.encode())
    loop.add_signal_handler(signal.SIGTERM, loop.stop)
    loop.add_signal_handler(signal.SIGINT, loop.stop)
    loop.run_forever()
    for s in servers:
        s.close()


if __name__ == "__main__":
    main()
