#include "dialogs/cdlg.h"
#include "dialogs/messageboxwindow.h"
#include "server/unattended/logsink.h"
#include "server/unattended/terminationwatcher.h"
#include "server/unattended/unattendedpresenter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using unattended::LogSink;

class TestUnattended : public QObject
{
    Q_OBJECT

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void logFolder_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("without a trailing slash") << "";
        QTest::newRow("with a trailing slash") << "/";
        QTest::newRow("with outer blanks") << "  ";
    }
    void logFolder()
    {
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        LogSink sink;
        sink.setFolder(dir.path() + suffix);
        sink.write(QStringLiteral(" Polling  couldn't poll again 03/03/2026 14:30:00"));
        sink.write(QStringLiteral("a \"quoted\" word"));
        QCOMPARE(readAll(dir.filePath("Pendrel.log")),
                 QByteArray("\" Polling  couldn't poll again 03/03/2026 14:30:00\"\r\n"
                            "\"a \"\"quoted\"\" word\"\r\n"));
    }

    void noFolderMeansTheWorkingFolder()
    {
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());
        LogSink().write(QStringLiteral(" No record "));
        QDir::setCurrent(before);
        QCOMPARE(readAll(dir.filePath("Pendrel.log")), QByteArray("\" No record \"\r\n"));
    }

    void missingFolderLosesTheLine()
    {
        QTemporaryDir dir;
        LogSink sink;
        sink.setFolder(dir.filePath("not-there"));
        sink.write(QStringLiteral("lost"));
        QVERIFY(!QFile::exists(dir.filePath("not-there/Pendrel.log")));
    }

    // The box is logged and answered at once; no one has to close it.
    void boxesAreLoggedAndNeverWait()
    {
        QStringList logged;
        unattended::UnattendedPresenter presenter(
            [&](const QString &line) { logged.append(line); });
        QCOMPARE(pickwell::dialogs().showdialog(" No account"), long(pickwell::AnswerOk));
        QCOMPARE(logged, QStringList{" No account"});
    }

    // A failure met at every poll is boxed once until a poll goes without it;
    // the log has every occurrence, and no box takes the focus.
    void repeatedFailureIsBoxedOnce()
    {
        QStringList logged;
        unattended::UnattendedPresenter presenter([&](const QString &line) { logged.append(line); },
                                                  true);
        const auto say = [](const char *text) { pickwell::dialogs().showdialog(text); };
        say("POP3 log-on refused");
        QCOMPARE(presenter.boxesShown(), 1);
        QVERIFY(presenter.box()->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(!presenter.box()->isModal());
        presenter.endRound();
        say("POP3 log-on refused"); // the same failure at the next poll
        QCOMPARE(presenter.boxesShown(), 1);
        say("the disk is full"); // another one
        QCOMPARE(presenter.boxesShown(), 2);
        presenter.endRound();
        presenter.endRound(); // a poll without either: both cleared
        say("POP3 log-on refused");
        QCOMPARE(presenter.boxesShown(), 3);
        QCOMPARE(logged.count("POP3 log-on refused"), 3);
        QCOMPARE(logged.size(), 4);
    }

    // A peer's refusal carries a time: the failure is told by what the mail
    // flow says it is, and its open box shows the latest words.
    void repeatedFailureIsToldBySameAs()
    {
        QStringList logged;
        unattended::UnattendedPresenter presenter([&](const QString &line) { logged.append(line); },
                                                  true);
        const auto say = [](const QString &text, const QString &sameAs) {
            pickwell::MessageBoxRequest box;
            box.text = text;
            box.sameAs = sameAs;
            pickwell::dialogs().showdialog(box);
        };
        const QString refusal = QStringLiteral("-ERR [SYS/TEMP] Temporary failure. [host:%1]");
        for (const char *time : {"16:50:40", "16:51:10", "16:51:40"}) {
            say(refusal.arg(time), QStringLiteral("Inbox log-on busy"));
            presenter.endRound();
        }
        QCOMPARE(presenter.boxesShown(), 1);
        QCOMPARE(presenter.box()->textLabel()->text(), refusal.arg("16:51:40"));
        QCOMPARE(logged.size(), 3);
        QCOMPARE(logged.last(), refusal.arg("16:51:40"));

        // Another account, or another step of the same one, has a box of its own.
        say(refusal.arg("16:52:10"), QStringLiteral("Sales log-on busy"));
        QCOMPARE(presenter.boxesShown(), 2);
        say(refusal.arg("16:52:10"), QStringLiteral("Inbox retrieval busy"));
        QCOMPARE(presenter.boxesShown(), 3);
        // Met again while another failure's box is open: still boxed once.
        say(refusal.arg("16:52:40"), QStringLiteral("Sales log-on busy"));
        QCOMPARE(presenter.boxesShown(), 3);
        QCOMPARE(presenter.box()->textLabel()->text(), refusal.arg("16:52:10"));
    }

    void sigtermReachesTheEventLoop()
    {
        unattended::TerminationWatcher watcher;
        QSignalSpy spy(&watcher, &unattended::TerminationWatcher::terminationRequested);
        std::raise(SIGTERM);
        QVERIFY(spy.wait(5000));
    }
};

QTEST_MAIN(TestUnattended)
#include "tst_unattended.moc"
