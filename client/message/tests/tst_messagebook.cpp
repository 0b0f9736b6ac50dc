// The message window on the real address book: names picked in the book's
// picker reach the queued mail, and the book keeps out the names the
// window's fields could not carry.
#include "client/core/clientstate.h"
#include "client/core/message.h"
#include "client/core/tests/clientfixture.h"
#include "client/mainwindow/contavobook.h"
#include "client/message/frmmessage.h"
#include "contacts/contacttexts.h"
#include "contacts/libraryconnection.h"
#include "contacts/windows/addressbookwindows.h"
#include "contacts/windows/frmrecipients.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/tests/dialogtesting.h"

#include <QTest>
#include <QTextEdit>

using message::frmMessage;

namespace {

void pick(contavos::frmRecipients *w, const QString &text)
{
    rowlane::ListViewCtrl *book = w->lstvwRecipients();
    QTRY_VERIFY(!w->filling());
    for (int i = 1; i <= book->ListItems().Count(); ++i)
        if (book->ListItems().Item(i).Text() == text) {
            book->setSelectedItem(book->ListItems().Item(i));
            emit w->button(contavos::frmRecipients::cmdRecipentsTo)->Click();
            return;
        }
    QFAIL(qPrintable(QStringLiteral("the book lists no ") + text));
}

} // namespace

class TestMessageBook : public QObject
{
    Q_OBJECT

    std::unique_ptr<clienttest::Fixture> f;

    mainwindow::ContavoBook &book()
    {
        return dynamic_cast<mainwindow::ContavoBook &>(pendrel::AddressBook::current());
    }

    std::shared_ptr<pendrel::Message> newMail()
    {
        auto m = std::make_shared<pendrel::Message>();
        m->setAction(pendrel::atcNew);
        m->SetUser(f->app().User);
        m->SetThreadId(30);
        m->setShow(true);
        return m;
    }

private slots:
    void init()
    {
        f = std::make_unique<clienttest::Fixture>();
        f->addThread(30, 1, f->userId());
        f->setCounter(QStringLiteral("Messages"), 100);
        pendrel::MessageWindow::setFactory([] { return new frmMessage; });
        pendrel::AddressBook::setFactory(
            [] { return std::make_shared<mainwindow::ContavoBook>(); });
        contavos::AddressBookWindows::install();
    }
    void cleanup()
    {
        for (pendrel::MessageWindow *w : pendrel::MessageWindow::openWindows())
            delete w;
        pendrel::client().Contavo.reset();
        contavos::AddressBookWindows::uninstall();
        pendrel::AddressBook::setFactory(nullptr);
        pendrel::MessageWindow::setFactory(nullptr);
        contavos::setLibraryConnection(nullptr);
        f.reset();
    }

    void pickedNamesReachTheQueuedMail()
    {
        contavos::Contavo &b = book().book();
        contavos::ContactDraft draft;
        draft.addresses = {{QStringLiteral("john@x.com"), true}};
        // The fields split at ";": such a name could be picked but never sent to.
        draft.fields.DisplayName = QStringLiteral("Smith; John");
        QVERIFY(!b.ContactSave(QStringLiteral("ADD"), draft));
        QCOMPARE(f->boxes().boxes().last().text, contavos::ContactTexts::SpecialCharacters);
        QCOMPARE(f->count(QStringLiteral("SELECT count(*) FROM tCustomer")), 0);
        draft.fields.DisplayName = QStringLiteral("Smith, John");
        QVERIFY(b.ContactSave(QStringLiteral("ADD"), draft));
        // A contact the mail server made without a name goes by its address.
        f->db().execute(QStringLiteral("INSERT INTO tCustomer (nCustID, sEMail, nCustType, "
                                       "nrefCustid) VALUES (900, 'nn@y.com', 1, 900)"));

        auto m = newMail();
        auto *w = qobject_cast<frmMessage *>(m->window());
        QVERIFY(w);
        bool picked = false;
        dialogtesting::whenShown<contavos::frmRecipients>([&](contavos::frmRecipients *p) {
            pick(p, QStringLiteral("Smith, John"));
            pick(p, contavos::ContactTexts::NoDisplayName);
            picked = true;
            emit p->button(contavos::frmRecipients::cmdRecipientsOk)->Click();
        });
        w->pickRecipients(1);
        QVERIFY(picked);
        QCOMPARE(w->rtfToCcBcc(1)->toPlainText(), QStringLiteral("nn@y.com;Smith, John;"));

        f->boxes().setFallback(pickwell::AnswerOk);
        w->Send();
        QStringList to;
        for (const auto &row :
             f->db().query(QStringLiteral("SELECT sTo FROM tTempOutbox ORDER BY nMsgId")))
            to << row.text(QStringLiteral("sTo"));
        QCOMPARE(to, (QStringList{"nn@y.com", "john@x.com"}));
    }

    // A book that fails to look a name up says so; the window neither takes
    // the name for unknown nor sends it anywhere.
    void aFailedLookUpIsNoUnknownName()
    {
        auto m = newMail();
        auto *w = qobject_cast<frmMessage *>(m->window());
        QVERIFY(w);
        book(); // made on the client's connection
        f->db().execute(QStringLiteral("DROP TABLE tGroup"));
        w->rtfToCcBcc(1)->setPlainText(QStringLiteral("Ann"));
        f->boxes().setFallback(pickwell::AnswerOk);
        w->Send();
        const QString said = f->boxes().texts().join('\n');
        QVERIFY2(said.contains(QStringLiteral("The address book could not look up \"Ann\"")),
                 qPrintable(said));
        QVERIFY(!said.contains(QStringLiteral("Not in the address book")));
        QCOMPARE(f->count(QStringLiteral("SELECT count(*) FROM tTempOutbox")), 0);
    }
};

QTEST_MAIN(TestMessageBook)
#include "tst_messagebook.moc"
