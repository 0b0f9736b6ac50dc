// A client of the alert server in a process of its own, driven line by line
// on standard input: "register N", "start N", "starclose N", "clientclose N",
// "ping". It answers each with "ok" or "error NUMBER DESCRIPTION" and prints
// "AfterAssign" / "AfterClose" when its callback is called.
// Arguments: host port session [exits-when-closed]. With the fourth, it ends
// after a forced close, as the mail client does.
#include "platform/core/comerror.h"
#include "server/alerts/cmyclassproxy.h"
#include "server/callbackobject/icallback.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    auto say = [&out](const QString &line) {
        out << line << "\n";
        out.flush();
    };
    if (args.size() != 4 && !(args.size() == 5 && args[4] == QLatin1String("exits-when-closed"))) {
        say(QStringLiteral("error 5 usage: klaxo_peer host port session [exits-when-closed]"));
        return 2;
    }
    const bool exitsWhenClosed = args.size() == 5;
    klaxo::CMyClassProxy proxy;
    common::ICallBack cb;
    QObject::connect(&cb, &common::ICallBack::AfterAssign, [&] { say("AfterAssign"); });
    QObject::connect(&cb, &common::ICallBack::AfterClose, [&] {
        say("AfterClose");
        // Once the answer to the close has gone out.
        if (exitsWhenClosed)
            QTimer::singleShot(300, &app, &QCoreApplication::quit);
    });
    try {
        proxy.connectToServer({args[1], quint16(args[2].toUInt())}, args[3]);
    } catch (const platform::ComError &e) {
        say(QStringLiteral("error %1 %2").arg(e.number()).arg(e.description()));
        return 1;
    }
    say(QStringLiteral("ready"));

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    auto run = [&](const QString &line) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString verb = words.value(0);
        const qint32 id = words.value(1).toInt();
        try {
            if (verb == QLatin1String("register"))
                proxy.RegisterCallBack(&cb, id);
            else if (verb == QLatin1String("start"))
                proxy.StartTask(id);
            else if (verb == QLatin1String("starclose"))
                proxy.StarClose(id);
            else if (verb == QLatin1String("clientclose"))
                proxy.ClientClose(id);
            else if (verb != QLatin1String("ping"))
                throw platform::ComError(5, "klaxo_peer", "unknown command " + verb);
            say(QStringLiteral("ok"));
        } catch (const platform::ComError &e) {
            say(QStringLiteral("error %1 %2").arg(e.number()).arg(e.description()));
        }
    };
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[512];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            app.quit();
            return;
        }
        pending.append(buffer, n);
        qsizetype eol;
        while ((eol = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(eol)).trimmed();
            pending.remove(0, eol + 1);
            // One command at a time, also while a call waits for its answer.
            input.setEnabled(false);
            run(line);
            input.setEnabled(true);
        }
    });
    return app.exec();
}
