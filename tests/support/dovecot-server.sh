#!/bin/sh
# Starts or stops a throw-away Dovecot POP3 server for the tests: loopback
# only, free ports, everything inside DIR.
#   dovecot-server.sh start DIR [tls]   writes DIR/info
#   dovecot-server.sh stop DIR
# Any user name logs on with the password in DIR/info; each user's mailbox is
# the maildir DIR/mail/<user>/Maildir, which a test creates and fills itself.
# With "tls" the server offers STARTTLS on the plain port and implicit TLS on
# a second one, with a certificate of a CA of its own (DIR/ca.pem).
set -eu
action=$1
dir=$2
mode=${3:-plain}

here=$(cd "$(dirname "$0")" && pwd)
. "$here/peer-lib.sh"

stop_server() {
    stop_pid_file "$dir/run/master.pid"
}

make_certificates() {
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Quorvel test CA" \
        -keyout "$dir/ca.key" -out "$dir/ca.pem" >/dev/null 2>&1
    openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
        -keyout "$dir/server.key" -out "$dir/server.csr" >/dev/null 2>&1
    printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' >"$dir/san.ext"
    openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" \
        -CAcreateserial -days 2 -extfile "$dir/san.ext" -out "$dir/server.pem" >/dev/null 2>&1
    chmod 600 "$dir/server.key"
}

case "$action" in
start)
    stop_server
    rm -rf "$dir"
    mkdir -p "$dir/run" "$dir/state" "$dir/mail"
    if [ "$(id -u)" = 0 ]; then
        mail_user=nobody
        mail_group=nogroup
        chown "$mail_user:$mail_group" "$dir/mail"
    else
        mail_user=$(id -un)
        mail_group=$(id -gn)
    fi
    port=$(free_port)
    password=quorvel-pop-secret
    ssl_settings="ssl = no"
    tls_listener=""
    tls_port=0
    if [ "$mode" = tls ]; then
        make_certificates
        tls_port=$(free_port)
        ssl_settings="ssl = yes
ssl_cert = <$dir/server.pem
ssl_key = <$dir/server.key"
        tls_listener="inet_listener pop3s {
    address = 127.0.0.1
    port = $tls_port
    ssl = yes
  }"
    fi
    cat >"$dir/dovecot.conf" <<EOF
base_dir = $dir/run
state_dir = $dir/state
log_path = $dir/dovecot.log
info_log_path = $dir/dovecot.log
protocols = pop3
listen = 127.0.0.1
$ssl_settings
disable_plaintext_auth = no
auth_mechanisms = plain login
passdb {
  driver = static
  args = password=$password
}
userdb {
  driver = static
  args = uid=$mail_user gid=$mail_group home=$dir/mail/%u
}
mail_location = maildir:$dir/mail/%u/Maildir
default_login_user = $mail_user
default_internal_user = $mail_user
pop3_uidl_format = %08Xv%08Xu
service pop3-login {
  chroot =
  inet_listener pop3 {
    address = 127.0.0.1
    port = $port
  }
  $tls_listener
}
service anvil {
  chroot =
}
service stats {
  unix_listener stats-reader {
    user = $mail_user
  }
  unix_listener stats-writer {
    user = $mail_user
  }
}
EOF
    # Its own output goes to its log; the test runner waits on ours.
    /usr/sbin/dovecot -c "$dir/dovecot.conf" </dev/null >/dev/null 2>&1 || { cat "$dir/dovecot.log" 2>/dev/null; exit 1; }
    # Ready when the greeting comes.
    i=0
    until /usr/bin/python3 -c "import socket,sys; s=socket.create_connection(('127.0.0.1',$port),1); sys.exit(0 if s.recv(64).startswith(b'+OK') else 1)" 2>/dev/null; do
        i=$((i + 1))
        if [ $i -ge 100 ]; then
            cat "$dir/dovecot.log" 2>/dev/null
            exit 1
        fi
        sleep 0.1
    done
    {
        printf 'host=127.0.0.1\nport=%s\ntls_port=%s\npassword=%s\n' "$port" "$tls_port" "$password"
        printf 'mail=%s\nowner=%s\n' "$dir/mail" "$mail_user"
        [ "$mode" = tls ] && printf 'ca=%s\n' "$dir/ca.pem"
        true
    } >"$dir/info"
    echo "Dovecot POP3 test server on 127.0.0.1:$port ($mode)"
    ;;
stop)
    stop_server
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start|stop DIR [tls]" >&2
    exit 2
    ;;
esac
