// Work of the message window that a close, a log-off or the administrator's
// forced disconnect interrupts: a send of several mails and a full spell
// check end cleanly, and no mail is lost without the user being told.
#include "aids/spelling/engine.h"
#include "aids/spelling/frmsuggestion.h"
#include "aids/spelling/spellsession.h"
#include "aids/spelling/tests/spelltesting.h"
#include "client/core/addressbook.h"
#include "client/core/message.h"
#include "client/core/pendrelconstants.h"
#include "client/mainwindow/frmprogress.h"
#include "client/mainwindow/tests/mainwindowtesting.h"
#include "client/message/frmmessage.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatbutton/flatbutton.h"
#include "mailedit/uctlmailedit.h"
#include "tests/support/eventturn.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

using mainwindowtest::Client;
using message::frmMessage;
using pendrel::Message;

namespace {

struct NoBook : pendrel::AddressBook
{
    void setcreatetype(const QString &) override {}
    void Entrytypeshow() override {}
    void Contavo() override {}
    bool Connect(std::shared_ptr<platform::db::Database>) override { return true; }
    bool Disconnect() override { return true; }
    contavos::Recipients DispProperties(const QString &) override { return {}; }
    bool Recipients(contavos::Recipients &, qint32) override { return false; }
};

int queued(Client &c)
{
    return c.f.count(QStringLiteral("SELECT count(*) FROM tTempOutbox"));
}

int logonRows(Client &c)
{
    return c.f.count(QStringLiteral("SELECT count(*) FROM tuserlogcontrol"));
}

// How each case interrupts the window's work.
enum How
{
    CloseBox,
    Escape,
    FileClose,
    ProgressCancel,
    LogOff,
    ForcedDisconnect,
};

} // namespace

Q_DECLARE_METATYPE(How)

class TestMessageInterrupt : public QObject
{
    Q_OBJECT

    std::unique_ptr<Client> c;
    std::shared_ptr<Message> m;

    // A mail of the logged-on user, shown in its window with text the user typed.
    QPointer<frmMessage> compose(int action, const QString &to)
    {
        m = std::make_shared<Message>();
        m->setAction(action);
        m->SetUser(c->f.app().User);
        m->setShow(true);
        QPointer<frmMessage> w = qobject_cast<frmMessage *>(m->window());
        if (!w)
            return nullptr;
        w->rtfToCcBcc(1)->setPlainText(to);
        w->rtfSubject()->setText(QStringLiteral("Hello"));
        w->UctlMailEdit1()->setText(QStringLiteral("teh cat sat on the mat"));
        return w;
    }

    void interrupt(How how, frmMessage *w)
    {
        switch (how) {
        case CloseBox:
            w->form()->close();
            break;
        case Escape:
            QTest::keyClick(w->form(), Qt::Key_Escape);
            break;
        case FileClose:
            w->OnToolClick(w->ab().tool(QStringLiteral("miFClose")));
            break;
        case ProgressCancel:
            QTest::mouseClick(mainwindow::frmProgress::instance().FlatButton1(), Qt::LeftButton);
            break;
        case LogOff:
            c->click(QStringLiteral("miFLogOff"));
            break;
        case ForcedDisconnect:
            c->main().ClosedByAdmin = true;
            c->main().close();
            break;
        }
    }

private slots:
    void init()
    {
        c = std::make_unique<Client>();
        QVERIFY(c->start());
        c->f.setCounter(QStringLiteral("Messages"), 100);
        pendrel::MessageWindow::setFactory([] { return new frmMessage; });
        pendrel::AddressBook::setFactory([] { return std::make_shared<NoBook>(); });
        c->f.boxes().clear();
    }
    void cleanup()
    {
        for (pendrel::MessageWindow *w : pendrel::MessageWindow::openWindows())
            delete w;
        m.reset();
        pendrel::client().Contavo.reset();
        pendrel::client().MultiReplyMode = false;
        pendrel::AddressBook::setFactory(nullptr);
        pendrel::MessageWindow::setFactory(nullptr);
        // A closed main window has let go of the application the fixture owns.
        pendrel::client().CurrentApplication = &c->f.app();
        c.reset();
    }

    void interruptedBetweenMails_data()
    {
        QTest::addColumn<How>("how");
        QTest::addColumn<bool>("sessionEnds");
        QTest::newRow("close box") << CloseBox << false;
        QTest::newRow("Escape") << Escape << false;
        QTest::newRow("File Close") << FileClose << false;
        QTest::newRow("Cancel in the progress window") << ProgressCancel << false;
        QTest::newRow("log off") << LogOff << true;
        QTest::newRow("forced disconnect") << ForcedDisconnect << true;
    }
    // Between the first and the second of three mails: the first stays
    // queued, the window closes, and the box names the two that got nothing.
    void interruptedBetweenMails()
    {
        QFETCH(How, how);
        QFETCH(bool, sessionEnds);
        QPointer<frmMessage> w =
            compose(pendrel::atcNew, QStringLiteral("one@x.com;two@y.com;three@z.com"));
        QVERIFY(w);
        c->f.boxes().enqueue(pickwell::AnswerOk);  // several mails
        c->f.boxes().enqueue(pickwell::AnswerYes); // the log-off's question about unsent text
        c->f.boxes().setFallback(pickwell::AnswerOk);
        int sent = 0;
        connect(m.get(), &Message::AfterSend, this, [&] {
            if (++sent == 1)
                QTimer::singleShot(0, this, [&, how] { interrupt(how, w); });
        });
        w->Send();
        QTRY_VERIFY(!w);
        QCOMPARE(sent, 1);
        QCOMPARE(queued(*c), 1);
        QCOMPARE(c->f.value(QStringLiteral("SELECT sTo FROM tTempOutbox")).toString(),
                 QStringLiteral("one@x.com"));
        const QStringList texts = c->f.boxes().texts();
        QVERIFY2(texts.contains(QStringLiteral(
                     "The send was stopped; the message was not queued for two@y.com, "
                     "three@z.com.")),
                 qPrintable(texts.join(QLatin1Char('\n'))));
        QVERIFY(!m->window());
        if (sessionEnds)
            QCOMPARE(logonRows(*c), 0);
        else
            QVERIFY(c->frame.mainWindow() && c->main().isVisible());
        // Nothing more is queued once the loop has unwound.
        QVERIFY(testsupport::awaitPostedEvents());
        QCOMPARE(queued(*c), 1);
    }

    // A reply without the reply right is refused: the window keeps its fields.
    void refusedReplyKeepsTheMail()
    {
        c->f.app().User->AllowReply = false;
        QPointer<frmMessage> w = compose(pendrel::atcReply, QStringLiteral("one@x.com;two@y.com"));
        QVERIFY(w);
        c->f.boxes().setFallback(pickwell::AnswerOk);
        w->Send();
        QCOMPARE(queued(*c), 0);
        QVERIFY(c->f.boxes().texts().contains(QStringLiteral("Doesn't have reply permission")));
        QVERIFY(testsupport::awaitPostedEvents());
        QVERIFY(w && w->form()->isVisible());
        QCOMPARE(m->window(), w.data());
        QCOMPARE(w->rtfToCcBcc(1)->toPlainText(), QStringLiteral("one@x.com;two@y.com"));
        QCOMPARE(w->UctlMailEdit1()->Text(), QStringLiteral("teh cat sat on the mat"));
        QVERIFY(w->holdsUnsavedText());
        QVERIFY(!w->isSending());
    }

    // The client's close asks about unsent text while its window can still
    // send: No keeps both windows and the session, Yes closes them.
    void clientClosedWithUnsentMail()
    {
        QPointer<frmMessage> w = compose(pendrel::atcNew, QStringLiteral("one@x.com"));
        QVERIFY(w);
        QPointer<mainwindow::mdiPendrel> main = &c->main();
        c->f.boxes().enqueue(pickwell::AnswerNo);
        main->close();
        QCOMPARE(c->f.boxes().count(), 1);
        QVERIFY(c->f.boxes().last().text.contains(QStringLiteral("neither sent nor saved")));
        QVERIFY(main && main->isVisible());
        QVERIFY(w && w->form()->isVisible());
        QCOMPARE(logonRows(*c), 1);
        // The window can still send.
        w->Send();
        QTRY_VERIFY(!w);
        QCOMPARE(queued(*c), 1);

        w = compose(pendrel::atcNew, QStringLiteral("two@y.com"));
        QVERIFY(w);
        c->f.boxes().clear();
        c->f.boxes().enqueue(pickwell::AnswerYes);
        main->close();
        QCOMPARE(c->f.boxes().count(), 1);
        QTRY_VERIFY(!w);
        QVERIFY(!main || !main->isVisible());
        QCOMPARE(logonRows(*c), 0);
        QCOMPARE(queued(*c), 1);
    }

    void spellCheckInterrupted_data()
    {
        QTest::addColumn<How>("how");
        QTest::newRow("log off") << LogOff;
        QTest::newRow("forced disconnect") << ForcedDisconnect;
    }
    // The session ends while the suggestion window waits for an answer: the
    // check ends, its window and engine go with the message window.
    void spellCheckInterrupted()
    {
        QFETCH(How, how);
        spelltest::useDictionary(spelltest::fixture(QStringLiteral("small")));
        QPointer<frmMessage> w = compose(pendrel::atcNew, QStringLiteral("one@x.com"));
        QVERIFY(w);
        c->f.boxes().enqueue(pickwell::AnswerYes); // the log-off's question
        QPointer<lexaro::frmSuggestion> shown;
        QString word;
        connect(&w->spellEngine(), &lexaro::engine::sessionStarted, this,
                [&](lexaro::SpellSession *session) {
                    word = session->word();
                    shown = w->spellEngine().ShowSuggestion();
                    QTimer::singleShot(0, this, [&, how] { interrupt(how, w); });
                });
        w->checkSpelling();
        QCOMPARE(word, QStringLiteral("teh"));
        QTRY_VERIFY(!w);
        QTRY_VERIFY(!shown);
        QCOMPARE(logonRows(*c), 0);
        QCOMPARE(queued(*c), 0);
    }
};

QTEST_MAIN(TestMessageInterrupt)
#include "tst_messageinterrupt.moc"
