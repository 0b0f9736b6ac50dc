// The message window: opening a reply window offscreen (the first opening also reads the
// system's font list, once per process) and a send to 20 To recipients with 5 MB of
// attachments, which queues 20 mails and copies the files once for each. Each figure is
// the median of 3 runs.
// BENCH_QUICK=1 sends to 3 recipients with 1 MB.
#include "bench/benchmedian.h"
#include "bench/support/benchfigures.h"
#include "client/core/attachments.h"
#include "client/core/message.h"
#include "client/core/tests/clientfixture.h"
#include "client/message/frmmessage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>
#include <memory>

namespace {

std::unique_ptr<pendrel::Message> mail52(clienttest::Fixture &f, int action)
{
    auto m = std::make_unique<pendrel::Message>();
    m->SetMessageID(52);
    m->SetThreadId(30);
    m->setDatabaseTable(pendrel::dtcInbox);
    m->setOwnerId(f.userId());
    m->setFrom(QStringLiteral("Customer <customer@example.com>"));
    m->setSubject(QStringLiteral("Order"));
    m->setBody(QStringLiteral("Where is my order?\n").repeated(200));
    m->SetUser(f.user());
    m->setAction(action);
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("BENCH_QUICK") == 1;
    const int recipients = quick ? 3 : 20;
    const int megabytes = quick ? 1 : 5;
    QTextStream out(stdout);
    pendrel::MessageWindow::setFactory([] { return new message::frmMessage; });

    std::vector<double> opens;
    double firstOpen = 0;
    std::vector<double> sends;
    qint64 copied = 0;
    for (int run = 0; run < 3; ++run) {
        clienttest::Fixture f;
        f.addThread(30, 1, f.userId());
        f.addMail(52, 30, 1, f.userId());
        f.setCounter(QStringLiteral("Messages"), 100);

        auto reply = mail52(f, pendrel::atcReply);
        QElapsedTimer t;
        t.start();
        reply->setShow(true);
        QApplication::processEvents();
        (run == 0 ? firstOpen : opens.emplace_back()) = bench::elapsedMs(t);
        if (run == 0) {
            // The first opening read the font list; time one more like the later ones.
            delete reply->window();
            reply = mail52(f, pendrel::atcReply);
            t.start();
            reply->setShow(true);
            QApplication::processEvents();
            opens.push_back(bench::elapsedMs(t));
        }

        auto m = mail52(f, pendrel::atcNew);
        m->setShow(true);
        auto *w = qobject_cast<message::frmMessage *>(m->window());
        QTemporaryDir files;
        for (int i = 0; i < megabytes; ++i) {
            const QString path = files.filePath(QStringLiteral("part%1.bin").arg(i));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray(1024 * 1024, char('a' + i)));
            file.close();
            m->Attachments()->Add(path);
        }
        QString to;
        for (int i = 0; i < recipients; ++i)
            to += QStringLiteral("customer%1@example.com;").arg(i);
        w->rtfToCcBcc(1)->setPlainText(to);
        f.boxes().setFallback(pickwell::AnswerOk);
        t.start();
        w->Send();
        sends.push_back(bench::elapsedMs(t));
        copied = bench::bytesUnder(f.root());
        if (f.count(QStringLiteral("SELECT count(*) FROM tTempOutbox")) != recipients) {
            out << "the send did not queue every mail\n";
            return 1;
        }
        delete reply->window();
    }
    out << "open a reply window, first in the process (font list read): "
        << QString::number(firstOpen, 'f', 1) << " ms\n";
    out << "open a reply window (median of 3): " << QString::number(bench::median(opens), 'f', 1)
        << " ms (target <= 300 ms)\n";
    out << "send to " << recipients << " To with " << megabytes
        << " MB attached (median of 3): " << QString::number(bench::median(sends), 'f', 1)
        << " ms, " << copied / (1024 * 1024) << " MB copied into the attachments tree\n";
    pendrel::MessageWindow::setFactory(nullptr);
    return 0;
}
