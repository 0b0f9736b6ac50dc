#include "client/core/addressbook.h"
#include "client/core/attachments.h"
#include "client/core/clientstate.h"
#include "client/core/message.h"
#include "client/core/savedmessagefile.h"
#include "client/core/tests/clientfixture.h"
#include "client/mainwindow/frmprogress.h"
#include "client/mainwindow/mdipendrel.h"
#include "client/mainwindow/tests/mainwindowtesting.h"
#include "client/message/frmmessage.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "dialogs/dialogstate.h"
#include "dialogs/opensavewindow.h"
#include "dialogs/tests/dialogtesting.h"
#include "mailedit/mailconstants.h"
#include "mailedit/uctlmailedit.h"
#include "tests/support/eventturn.h"
#include "tests/support/screenshots.h"
#include "tests/support/showntext.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

using message::frmMessage;
using pendrel::Message;

namespace {

// A book that knows one group of two.
struct Book : pendrel::AddressBook
{
    void setcreatetype(const QString &) override {}
    void Entrytypeshow() override {}
    void Contavo() override {}
    bool Connect(std::shared_ptr<platform::db::Database>) override { return true; }
    bool Disconnect() override { return true; }
    contavos::Recipients DispProperties(const QString &name) override
    {
        if (name == QLatin1String("ann@x.com")) {
            contavos::AddressCollection ann;
            ann.DisplayName = QStringLiteral("Ann");
            ann.EMailId = name;
            return {ann};
        }
        if (name != QLatin1String("Sales Team"))
            return {};
        contavos::AddressCollection a, b;
        a.DisplayName = QStringLiteral("Ann");
        a.EMailId = QStringLiteral("ann@x.com");
        b.DisplayName = QStringLiteral("Bob");
        b.EMailId = QStringLiteral("bob@x.com");
        return {a, b};
    }
    // The picker: answers with `picked` when set.
    bool Recipients(contavos::Recipients &list, qint32 etype) override
    {
        asked = list;
        askedType = etype;
        if (picked.isEmpty())
            return false;
        list = picked;
        return true;
    }
    void ShowProperties(const QString &name) override { sheets << name; }
    static inline QStringList sheets;
    static inline contavos::Recipients asked;
    static inline contavos::Recipients picked;
    static inline qint32 askedType = 0;
};

void shoot(QWidget *w, const QString &name)
{
    testsupport::saveScreenshot(w, name);
}

// A real click on the tool's button on that toolbar.
void clickTool(commandbar::CommandBar &ab, const QString &band, const QString &tool)
{
    commandbar::Band *b = ab.band(band);
    const int at = int(b->tools().indexOf(b->tool(tool)));
    auto *bar = qobject_cast<QToolBar *>(b->widget());
    QVERIFY(bar && at >= 0);
    QWidget *button = bar->widgetForAction(b->actions().at(at));
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

int queued(clienttest::Fixture &f)
{
    return f.count(QStringLiteral("SELECT count(*) FROM tTempOutbox"));
}

} // namespace

class TestFrmMessage : public QObject
{
    Q_OBJECT

    std::unique_ptr<clienttest::Fixture> f;

    // Mail 52 as the Inbox hands it over (read from its row, date of receipt
    // and all), composed for `action` and shown.
    std::shared_ptr<Message> shown(int action, qint32 thread = 30)
    {
        f->db().execute(QStringLiteral("UPDATE tMessages SET sFrom = ?, sTo = ?, sCc = ?, "
                                       "sSubject = ?, sMsgBody = ? WHERE nMsgId = 52"),
                        {QStringLiteral("Customer <customer@example.com>"),
                         QStringLiteral("support@example.com"), QStringLiteral("cc@example.com;"),
                         QStringLiteral("Order"), QStringLiteral("Where is my order?")});
        if (!f->app().Fetch(QStringLiteral("Inbox"), pendrel::mtcMessages,
                            {f->userId(), f->userId()}))
            return nullptr;
        std::shared_ptr<Message> m = f->app().Messages(1);
        if (!m)
            return nullptr;
        m->SetThreadId(thread);
        m->setAction(action);
        m->setShow(true);
        return m;
    }
    static frmMessage *windowOf(Message &m) { return qobject_cast<frmMessage *>(m.window()); }

private slots:
    void init()
    {
        f = std::make_unique<clienttest::Fixture>();
        f->addThread(30, 1, f->userId());
        f->addThread(57, 1, f->userId());
        f->addMail(52, 30, 1, f->userId());
        f->setCounter(QStringLiteral("Messages"), 100);
        pendrel::MessageWindow::setFactory([] { return new frmMessage; });
        pendrel::AddressBook::setFactory([] { return std::make_shared<Book>(); });
    }
    void cleanup()
    {
        for (pendrel::MessageWindow *w : pendrel::MessageWindow::openWindows())
            delete w;
        pendrel::client().Contavo.reset();
        pendrel::client().MultiReplyMode = false;
        pendrel::AddressBook::setFactory(nullptr);
        pendrel::MessageWindow::setFactory(nullptr);
        f.reset();
    }

    void eachActionFillsTheWindow_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<qint32>("thread");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("locked");
        const QStringList compose{"&To", "&Cc", "&Bcc"};
        const QString from = QStringLiteral("Customer <customer@example.com>");
        QTest::newRow("new") << int(pendrel::atcNew) << 30 << QStringList{"", "", ""} << compose
                             << ""
                             << " Messages - " << false;
        QTest::newRow("reply") << int(pendrel::atcReply) << 30 << QStringList{from, "", ""}
                               << compose << "RE:Order"
                               << "RE: Messages - Order" << false;
        QTest::newRow("reply to all") << int(pendrel::atcReplyToAll) << 30
                                      << QStringList{from, "", ""} << compose << "RE:Order"
                                      << "RE: Messages - Order" << false;
        QTest::newRow("forward") << int(pendrel::atcForward) << 30 << QStringList{"", "", ""}
                                 << compose << "FWD:Order"
                                 << "FWD: Messages - Order" << false;
        QTest::newRow("escalate") << int(pendrel::atcEscalate) << 57 << QStringList{"", "", ""}
                                  << compose << "XLD:57:Order"
                                  << "XLD:57: Messages - Order" << false;
        QTest::newRow("read") << int(pendrel::atcRead) << 30
                              << QStringList{from, "support@example.com", "cc@example.com;"}
                              << QStringList{"From", "&To", "&Cc"} << "Order"
                              << " Messages - Order" << true;
    }
    void eachActionFillsTheWindow()
    {
        QFETCH(int, action);
        QFETCH(qint32, thread);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, buttons);
        QFETCH(QString, subject);
        QFETCH(QString, caption);
        QFETCH(bool, locked);
        auto m = shown(action, thread);
        frmMessage *w = windowOf(*m);
        QVERIFY(w);
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(w->rtfToCcBcc(i)->toPlainText(), fields[i - 1]);
            QCOMPARE(w->fbToCcBcc(i)->Text(), buttons[i - 1]);
            QCOMPARE(w->rtfToCcBcc(i)->isReadOnly(), locked);
            QCOMPARE(w->fbToCcBcc(i)->isEnabled(), !locked);
        }
        QCOMPARE(w->rtfSubject()->text(), subject);
        QCOMPARE(w->form()->windowTitle(), caption);
        QCOMPARE(w->UctlMailEdit1()->Locked(), locked);
        QCOMPARE(w->ab().tool(QStringLiteral("tbriSend"))->enabled(), !locked);
        QCOMPARE(w->ab().tool(QStringLiteral("miFSend"))->enabled(), !locked);
        if (action == pendrel::atcReply) {
            // The quote's "Sent" line carries the time the mail was received.
            QVERIFY(!m->DateOfReceipt().isEmpty());
            QVERIFY(
                w->UctlMailEdit1()->Text().contains(QStringLiteral("Sent: ") + m->DateOfReceipt()));
            shoot(w->form(), QStringLiteral("message-reply.png"));
        }
        if (action == pendrel::atcRead) {
            shoot(w->form(), QStringLiteral("message-read.png"));
            // Copy works in a locked field; Cut and Paste change nothing.
            w->rtfToCcBcc(2)->setFocus();
            QApplication::processEvents();
            w->rtfToCcBcc(2)->selectAll();
            w->EditText(4);
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("support@example.com"));
            w->EditText(3);
            QApplication::clipboard()->setText(QStringLiteral("pasted"));
            w->EditText(5);
            QCOMPARE(w->rtfToCcBcc(2)->toPlainText(), QStringLiteral("support@example.com"));
        }
    }

    void multiReplyLocksTheToField()
    {
        pendrel::client().MultiReplyMode = true;
        auto m = shown(pendrel::atcReply);
        frmMessage *w = windowOf(*m);
        QCOMPARE(w->rtfToCcBcc(1)->toPlainText(), QStringLiteral("Multiple Reply"));
        QVERIFY(!w->rtfToCcBcc(1)->isEnabled());
        QVERIFY(!w->fbToCcBcc(1)->isEnabled());
        QVERIFY(!w->rtfSubject()->isEnabled());
        QCOMPARE(w->rtfSubject()->text(), QString());
        shoot(w->form(), QStringLiteral("message-multireply.png"));
    }

    void fontSizesAndTabOrder()
    {
        auto m = shown(pendrel::atcNew);
        frmMessage *w = windowOf(*m);
        QCOMPARE(w->fcFontSize()->FlatItems()->Count(), 16);
        QCOMPARE(w->fcFontSize()->FlatItems()->Item(1)->Text(), QStringLiteral(" 8"));
        QCOMPARE(w->fcFontSize()->FlatItems()->Item(16)->Text(), QStringLiteral("72"));
        QVERIFY(QTest::qWaitForWindowExposed(w->form()));
        w->form()->activateWindow();
        w->rtfToCcBcc(1)->setFocus();
        QWidget *order[] = {w->rtfToCcBcc(2), w->rtfToCcBcc(3), w->rtfSubject()};
        for (QWidget *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void unknownNameIsSelectedAndShown()
    {
        auto m = shown(pendrel::atcNew);
        frmMessage *w = windowOf(*m);
        w->rtfToCcBcc(1)->setPlainText(QStringLiteral("a@x.com;Nobody;"));
        w->Send();
        QCOMPARE(queued(*f), 0);
        QCOMPARE(f->boxes().last().text,
                 QStringLiteral("Nobody Not in the address book or proper mail id"));
        QCOMPARE(w->rtfToCcBcc(1)->textCursor().selectedText(), QStringLiteral("Nobody"));
        QVERIFY(m->window());
    }

    void emptyToSendsNothing()
    {
        auto m = shown(pendrel::atcNew);
        frmMessage *w = windowOf(*m);
        w->rtfToCcBcc(2)->setPlainText(QStringLiteral("c@x.com"));
        w->Send();
        QCOMPARE(queued(*f), 0);
        QCOMPARE(f->boxes().last().text, QStringLiteral("Too address cannot be empty"));
    }

    void twoToQueueTwoMailsWithTheCopyList()
    {
        auto m = shown(pendrel::atcNew);
        QPointer<frmMessage> w = windowOf(*m);
        w->rtfToCcBcc(1)->setPlainText(QStringLiteral("one@x.com;two@y.com"));
        w->rtfToCcBcc(2)->setPlainText(QStringLiteral("a@x.com;b@y.com"));
        w->rtfSubject()->setText(QStringLiteral("Hello"));
        w->UctlMailEdit1()->setText(QStringLiteral("Text"));
        f->boxes().enqueue(pickwell::AnswerOk);
        // The share done, as the progress window shows it after each mail.
        QStringList shares;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (auto *p = mainwindow::frmProgress::loaded()) {
                const QString share = p->lblPercent()->text();
                if (!share.isEmpty() && !shares.contains(share))
                    shares << share;
            }
        });
        watch.start();
        w->Send();
        watch.stop();
        QCOMPARE(shares, (QStringList{"33.33%", "66.67%"}));
        QCOMPARE(f->boxes().boxes().first().text,
                 QStringLiteral("Do you want to Mutiple messages"));
        QCOMPARE(queued(*f), 2);
        QCOMPARE(f->count(QStringLiteral("SELECT count(*) FROM tTempOutbox WHERE sCc = "
                                         "'a@x.com;b@y.com;' AND sSubject = 'Hello'")),
                 2);
        QCOMPARE(f->value(QStringLiteral("SELECT sTo FROM tTempOutbox ORDER BY nMsgId")).toString(),
                 QStringLiteral("one@x.com"));
        QTRY_VERIFY(!w);
        QVERIFY(!m->window());
    }

    // A send refills the browser's Outbox once, whatever the number of mails.
    void sendRefreshesTheOutboxOnce()
    {
        QStringList log;
        pendrel::BrowserPane::setFactory([&log](pendrel::MainFrame &) {
            return std::make_unique<mainwindowtest::RecordingBrowser>(log);
        });
        auto main = std::make_unique<mainwindow::mdiPendrel>();
        auto m = shown(pendrel::atcNew);
        QPointer<frmMessage> w = windowOf(*m);
        w->rtfToCcBcc(1)->setPlainText(QStringLiteral("one@x.com;two@y.com;three@z.com"));
        f->boxes().setFallback(pickwell::AnswerOk);
        w->Send();
        QCOMPARE(queued(*f), 3);
        QCOMPARE(log.count(QStringLiteral("RefreshOutbox")), 1);
        main.reset();
        pendrel::BrowserPane::setFactory(nullptr);
    }

    void groupExpandsToItsMembers()
    {
        auto m = shown(pendrel::atcNew);
        frmMessage *w = windowOf(*m);
        w->rtfToCcBcc(1)->setPlainText(QStringLiteral("a@x.com;Sales Team"));
        const auto entries = w->ToCcBcc(1);
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[2].EMailId, QStringLiteral("bob@x.com"));
    }

    void pickerButtonRewritesTheFieldsInBold()
    {
        auto m = shown(pendrel::atcForward);
        frmMessage *w = windowOf(*m);
        QVERIFY(QTest::qWaitForWindowExposed(w->form()));
        w->rtfToCcBcc(1)->setPlainText(QStringLiteral("a@x.com"));
        w->rtfToCcBcc(2)->setPlainText(QStringLiteral("Sales Team"));
        contavos::AddressCollection carol;
        carol.DisplayName = QStringLiteral("Carol");
        carol.EMailId = QStringLiteral("carol@x.com");
        carol.Prefix = QStringLiteral("To");
        contavos::AddressCollection ann = carol;
        ann.DisplayName = QStringLiteral("Ann");
        ann.Prefix = QStringLiteral("BCc");
        Book::picked = {carol, ann};
        // Alt+C, the Cc button's access key, opens the picker over every field.
        QTest::keyClick(w->rtfToCcBcc(1), Qt::Key_C, Qt::AltModifier);
        QCOMPARE(Book::askedType, 2); // a forward picks from the personal list
        QCOMPARE(Book::asked.size(), 3);
        QCOMPARE(Book::asked[0].Prefix, QStringLiteral("To"));
        QCOMPARE(Book::asked[2].Prefix, QStringLiteral("Cc"));
        QCOMPARE(w->rtfToCcBcc(1)->toPlainText(), QStringLiteral("Carol;"));
        QCOMPARE(w->rtfToCcBcc(2)->toPlainText(), QString());
        QCOMPARE(w->rtfToCcBcc(3)->toPlainText(), QStringLiteral("Ann;"));
        QCOMPARE(QApplication::focusWidget(), w->rtfToCcBcc(2));
        // A caret coming to a picked name selects it whole; Backspace takes it out.
        w->rtfToCcBcc(1)->setFocus();
        QTextCursor c = w->rtfToCcBcc(1)->textCursor();
        c.setPosition(2);
        w->rtfToCcBcc(1)->setTextCursor(c);
        QTRY_COMPARE(w->rtfToCcBcc(1)->textCursor().selectedText(), QStringLiteral("Carol"));
        QTest::keyClick(w->rtfToCcBcc(1), Qt::Key_Backspace);
        QCOMPARE(w->rtfToCcBcc(1)->toPlainText(), QStringLiteral(";"));
        Book::picked.clear();
    }

    void cancelledQuestionQueuesNothing()
    {
        auto m = shown(pendrel::atcNew);
        frmMessage *w = windowOf(*m);
        w->rtfToCcBcc(1)->setPlainText(QStringLiteral("one@x.com;two@y.com"));
        f->boxes().enqueue(pickwell::AnswerCancel);
        w->Send();
        QCOMPARE(queued(*f), 0);
        QVERIFY(m->window());
        QVERIFY(w->form()->isVisible());
    }

    void failureAtTheSecondKeepsTheRest()
    {
        f->db().execute(QStringLiteral(
            "CREATE TRIGGER refuse_two BEFORE INSERT ON tTempOutbox WHEN NEW.sTo = 'two@y.com' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        auto m = shown(pendrel::atcNew);
        frmMessage *w = windowOf(*m);
        w->rtfToCcBcc(1)->setPlainText(QStringLiteral("one@x.com;two@y.com"));
        f->boxes().setFallback(pickwell::AnswerOk);
        w->Send();
        QCOMPARE(queued(*f), 1);
        QVERIFY(m->window());
        QCOMPARE(w->rtfToCcBcc(1)->toPlainText(), QStringLiteral("two@y.com;"));
        QVERIFY(f->boxes().texts().join('\n').contains(QStringLiteral("queued for one@x.com")));
        QVERIFY(!w->isSending());
    }

    void viewSwitchSetsTheBars_data()
    {
        QTest::addColumn<int>("view");
        QTest::newRow("plain") << int(scrivo::cNormalTextView);
        QTest::newRow("rich") << int(scrivo::cRichTextView);
    }
    // The bars for each view; switching alone leaves the window unchanged.
    void viewSwitchSetsTheBars()
    {
        QFETCH(int, view);
        const bool rich = view == scrivo::cRichTextView;
        auto m = shown(pendrel::atcNew);
        frmMessage *w = windowOf(*m);
        QVERIFY(!w->holdsUnsavedText());
        const QStringList edits = {"tbriCopy", "tbriCut", "tbriPaste",
                                   "miECopy",  "miECut",  "miEPaste"};
        for (const QString &name : edits)
            w->ab().tool(name)->setEnabled(false);
        w->ab().tool(QStringLiteral("miIFile"))->setEnabled(false);
        // Over the other view first, so the switch is a real one.
        w->OnToolClick(w->ab().tool(QString::fromLatin1(rich ? "miFNormaltxt" : "miFRichtxt")));
        for (const QString &name : edits)
            w->ab().tool(name)->setEnabled(false);
        w->setBodyText(QStringLiteral("Some text"));
        w->OnToolClick(w->ab().tool(QString::fromLatin1(rich ? "miFRichtxt" : "miFNormaltxt")));
        QCOMPARE(w->UctlMailEdit1()->setCurrentView(), view);
        for (commandbar::Tool *t : w->ab().band(QStringLiteral("tbrsFile"))->tools())
            QVERIFY2(t->enabled() == rich, qPrintable(t->name()));
        QCOMPARE(w->fcFont()->isEnabled(), rich);
        QCOMPARE(w->fcFontSize()->isEnabled(), rich);
        QCOMPARE(w->ab().tool(QStringLiteral("miFNormaltxt"))->checked(), !rich);
        QCOMPARE(w->ab().tool(QStringLiteral("miFRichtxt"))->checked(), rich);
        QCOMPARE(w->ab().tool(QStringLiteral("miIObject"))->enabled(), rich);
        QCOMPARE(w->ab().tool(QStringLiteral("miEMsgtxt"))->enabled(), rich);
        QVERIFY(w->ab().tool(QStringLiteral("miIFile"))->enabled());
        // The plain view enables the edit tools; in the rich view the format
        // echo of the selection sets them as the editor answers.
        const int commands[] = {scrivo::ecCopy, scrivo::eccut, scrivo::ecPaste};
        for (qsizetype i = 0; i < edits.size(); ++i)
            QVERIFY2(w->ab().tool(edits[i])->enabled() ==
                         (rich ? w->UctlMailEdit1()->UpdateMenu(scrivo::mtEditMenu, commands[i % 3])
                               : true),
                     qPrintable(edits[i]));
        QVERIFY(!w->holdsUnsavedText());
        QCOMPARE(w->UctlMailEdit1()->Text(), QStringLiteral("Some text"));
    }

    void formatEchoSetsTheTools_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("tool");    // the style's tool, when it has one
        QTest::addColumn<QString>("fontBox"); // the font boxes' texts after it
        QTest::addColumn<bool>("selected");   // text selected in the body
        const int rich = scrivo::cRichTextView, plain = scrivo::cNormalTextView;
        QTest::newRow("font name, rich") << rich << "FontName" << true << QVariant("Serif") << ""
                                         << "Serif" << false;
        QTest::newRow("font name, plain") << plain << "FONTNAME" << true << QVariant("Serif") << ""
                                          << "" << false;
        QTest::newRow("font size, rich") << rich << "FONTSIZE" << true << QVariant("14") << ""
                                         << "14" << false;
        QTest::newRow("bold on") << rich << "BOLD" << true << QVariant(true) << "tbrsbold"
                                 << "" << true;
        QTest::newRow("italic off and disabled")
            << rich << "ITALIC" << false << QVariant(false) << "tbrsitalic"
            << "" << false;
        QTest::newRow("centred") << rich << "ALIGNCENTER" << true << QVariant(true)
                                 << "tbrsaligncenter"
                                 << "" << true;
        QTest::newRow("a style without a tool") << rich << "STRIKE" << true << QVariant(true) << ""
                                                << "" << true;
    }
    void formatEchoSetsTheTools()
    {
        QFETCH(int, view);
        QFETCH(QString, style);
        QFETCH(bool, enabled);
        QFETCH(QVariant, value);
        QFETCH(QString, tool);
        QFETCH(QString, fontBox);
        QFETCH(bool, selected);
        auto m = shown(pendrel::atcNew);
        frmMessage *w = windowOf(*m);
        scrivo::uctlMailEdit *body = w->UctlMailEdit1();
        w->setEditorView(pendrel::MessageWindow::EditorView(view));
        body->setText(QStringLiteral("Some words"));
        body->setSelStart(0);
        body->setSelLength(selected ? 4 : 0);
        const QString fontBefore = w->fcFont()->Text();
        const QString sizeBefore = w->fcFontSize()->Text();
        for (commandbar::Tool *t : w->ab().tools())
            if (t->name().startsWith(QLatin1String("tbrs")))
                t->setChecked(!value.toBool());
        emit body->StyleChanged(style, enabled, value);
        const bool fonts = style.toUpper().startsWith(QLatin1String("FONT"));
        if (style.toUpper() == QLatin1String("FONTNAME"))
            QCOMPARE(w->fcFont()->Text(), fontBox.isEmpty() ? fontBefore : fontBox);
        else if (style.toUpper() == QLatin1String("FONTSIZE"))
            QCOMPARE(w->fcFontSize()->Text(), fontBox.isEmpty() ? sizeBefore : fontBox);
        if (!tool.isEmpty()) {
            QCOMPARE(w->ab().tool(tool)->enabled(), enabled);
            QCOMPARE(w->ab().tool(tool)->checked(), value.toBool());
        }
        if (fonts)
            return;
        // The edit tools as the editor answers, the menu entries as their toolbar twins.
        const struct
        {
            const char *tool, *menu;
            int command;
        } twins[] = {{"tbriCopy", "miECopy", scrivo::ecCopy},
                     {"tbriCut", "miECut", scrivo::eccut},
                     {"tbriPaste", "miEPaste", scrivo::ecPaste},
                     {"tbriUndo", "miEUndo", scrivo::ecUndo},
                     {"tbriRedo", "miERedo", scrivo::ecredo}};
        for (const auto &t : twins) {
            const bool expected = body->UpdateMenu(scrivo::mtEditMenu, t.command);
            QCOMPARE(w->ab().tool(QString::fromLatin1(t.tool))->enabled(), expected);
            QCOMPARE(w->ab().tool(QString::fromLatin1(t.menu))->enabled(), expected);
        }
        QCOMPARE(w->ab().tool(QStringLiteral("tbriCopy"))->enabled(), selected);
    }

    // A double click opens the sheet of the whole name between separators.
    void doubleClickOpensTheWholeName_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<QString>("selected");
        QTest::newRow("the second word of a group")
            << 7 << QStringList{"Sales Team"} << "Sales Team";
        QTest::newRow("an address the book knows") << 14 << QStringList{"ann@x.com"} << "ann@x.com";
        QTest::newRow("an address it does not know") << 25 << QStringList() << "bob@y.com";
    }
    void doubleClickOpensTheWholeName()
    {
        QFETCH(int, at);
        QFETCH(QStringList, sheets);
        QFETCH(QString, selected);
        auto m = shown(pendrel::atcNew);
        frmMessage *w = windowOf(*m);
        QVERIFY(QTest::qWaitForWindowExposed(w->form()));
        QTextEdit *field = w->rtfToCcBcc(1);
        field->setPlainText(QStringLiteral("Sales Team;ann@x.com;bob@y.com"));
        Book::sheets.clear();
        QTextCursor c = field->textCursor();
        c.setPosition(at);
        const QPoint point = field->cursorRect(c).center();
        QTest::mouseDClick(field->viewport(), Qt::LeftButton, {}, point);
        QTRY_COMPARE(field->textCursor().selectedText(), selected);
        // The address book is asked for the name on a posted call.
        QVERIFY(testsupport::awaitPostedEvents());
        QCOMPARE(Book::sheets, sheets);
    }

    // Right arrow onto a separator steps into the next name; an emptied field types normal.
    void caretStepsAndNormalWeight()
    {
        auto m = shown(pendrel::atcNew);
        frmMessage *w = windowOf(*m);
        QVERIFY(QTest::qWaitForWindowExposed(w->form()));
        w->form()->activateWindow();
        QTextEdit *field = w->rtfToCcBcc(1);
        field->clear();
        QTextCursor c(field->document());
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.insertText(QStringLiteral("Carol"), bold);
        c.insertText(QStringLiteral(";"), QTextCharFormat());
        c.insertText(QStringLiteral("Ann"), bold);
        c.insertText(QStringLiteral(";"), QTextCharFormat());
        field->setFocus();
        c.setPosition(4);
        field->setTextCursor(c);
        // What the focus coming in does to the caret is done before it is set again.
        QTRY_VERIFY(field->hasFocus());
        QVERIFY(testsupport::awaitPostedEvents());
        field->setTextCursor(c);
        QTest::keyClick(field, Qt::Key_Right);
        QTRY_COMPARE(field->textCursor().selectedText(), QStringLiteral("Ann"));
        QTest::keyClick(field, Qt::Key_Left);
        c = field->textCursor();
        c.setPosition(5);
        field->setTextCursor(c);
        QTest::keyClick(field, Qt::Key_Left);
        QTRY_COMPARE(field->textCursor().selectedText(), QStringLiteral("Carol"));
        // Emptied whole, the field takes what is typed next in normal weight.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(field->toPlainText(), QString());
        QTest::keyClicks(field, QStringLiteral("x@y.com"));
        QCOMPARE(field->toPlainText(), QStringLiteral("x@y.com"));
        QTextCursor probe(field->document());
        probe.setPosition(3);
        QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Normal));
    }

    // The colour window keeps its custom colours through the client's connection.
    void colourWindowHasTheConnection()
    {
        pickwell::dialogState().connection.reset();
        auto m = shown(pendrel::atcNew);
        QVERIFY(windowOf(*m));
        QVERIFY(pickwell::dialogState().connection);
        QCOMPARE(pickwell::dialogState().connection, pendrel::client().ClientConnection);
    }

    void attachmentsMirrorTheCollection()
    {
        auto m = shown(pendrel::atcNew);
        frmMessage *w = windowOf(*m);
        QVERIFY(!w->LvAttachments()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(w->form()));
        // Attachments on the toolbar, and the open dialog cancelled: nothing added.
        dialogtesting::whenShown<pickwell::OpenSaveWindow>([](pickwell::OpenSaveWindow *d) {
            QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        });
        clickTool(w->ab(), QStringLiteral("tbrFile"), QStringLiteral("tbriAttach"));
        QCOMPARE(m->Attachments()->Count(), 0);
        QCOMPARE(w->LvAttachments()->count(), 0);
        QVERIFY(!w->LvAttachments()->isVisible());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Report.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("pdf");
        file.close();
        m->Attachments()->Add(path);
        QCOMPARE(w->LvAttachments()->count(), 1);
        QCOMPARE(w->LvAttachments()->item(0)->text(), QStringLiteral("Report.pdf"));
        QCOMPARE(w->LvAttachments()->item(0)->data(Qt::UserRole).toString(), path);
        QVERIFY(w->LvAttachments()->isVisible());
        // The same file name again is refused, and the collection keeps one.
        m->Attachments()->Add(QDir(dir.path()).filePath(QStringLiteral("Report.pdf")));
        QCOMPARE(m->Attachments()->Count(), 1);
        QCOMPARE(w->LvAttachments()->count(), 1);
        w->LvAttachments()->setCurrentRow(0);
        w->LvAttachments()->setFocus();
        QTest::keyClick(w->LvAttachments(), Qt::Key_Delete);
        QCOMPARE(m->Attachments()->Count(), 0);
        QVERIFY(!w->LvAttachments()->isVisible());
        // A received file's name is its row's tip as it stands.
        QTemporaryDir received;
        const QString marked = received.filePath(QStringLiteral("\"A<b>\" <img src=x.png>.pdf"));
        QFile named(marked);
        QVERIFY(named.open(QIODevice::WriteOnly));
        named.close();
        m->Attachments()->Add(marked);
        QListWidget *files = w->LvAttachments();
        QTRY_VERIFY(files->isVisible());
        QCOMPARE(testsupport::shownTipText(files, files->visualItemRect(files->item(0)).center()),
                 marked);
    }

    void saveWritesTheWindowsFields()
    {
        auto m = shown(pendrel::atcNew);
        frmMessage *w = windowOf(*m);
        w->rtfToCcBcc(1)->setPlainText(QStringLiteral("one@x.com"));
        w->rtfToCcBcc(2)->setPlainText(QStringLiteral("c@x.com;"));
        w->rtfSubject()->setText(QStringLiteral("Saved"));
        w->UctlMailEdit1()->setText(QStringLiteral("Draft"));
        QTemporaryDir dir;
        const QString report = dir.filePath(QStringLiteral("Report.pdf"));
        QFile file(report);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("pdf");
        file.close();
        m->Attachments()->Add(report);
        w->SaveToFile(dir.filePath(QStringLiteral("note")));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("note.vqm"))));
        w->SaveToFile(dir.filePath(QStringLiteral("upper.VQM")));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("upper.VQM"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("upper.VQM.vqm"))));
        w->SaveToFile(QStringLiteral("   "));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
        // A resave replaces the file.
        w->rtfSubject()->setText(QStringLiteral("Saved again"));
        w->SaveToFile(dir.filePath(QStringLiteral("note")));
        const auto opened =
            pendrel::SavedMessageFile::open(dir.filePath(QStringLiteral("note.vqm")));
        QVERIFY(opened.message);
        QCOMPARE(opened.message->Too(), QStringLiteral("one@x.com"));
        QCOMPARE(opened.message->Cc(), QStringLiteral("c@x.com;"));
        QCOMPARE(opened.message->Subject(), QStringLiteral("Saved again"));
        QCOMPARE(opened.message->Body(), QStringLiteral("Draft"));
        QCOMPARE(opened.message->Attachments()->Count(), 1);
        QCOMPARE(opened.message->Attachments()->Item(1)->Name, QStringLiteral("Report.pdf"));
    }

    void closingWithChangesAsks()
    {
        auto m = shown(pendrel::atcReply);
        QPointer<frmMessage> w = windowOf(*m);
        QVERIFY(QTest::qWaitForWindowExposed(w->form()));
        // Unchanged: Escape closes at once.
        QTest::keyClick(w->rtfSubject(), Qt::Key_Escape);
        QTRY_VERIFY(!w);
        QCOMPARE(f->boxes().count(), 0);
        QVERIFY(!m->Show());

        m->setShow(true);
        w = windowOf(*m);
        QVERIFY(w);
        QTest::keyClicks(w->rtfSubject(), QStringLiteral(" more"));
        f->boxes().enqueue(pickwell::AnswerNo);
        QTest::keyClick(w->rtfSubject(), Qt::Key_Escape);
        QCOMPARE(f->boxes().count(), 1);
        QVERIFY(w && w->form()->isVisible());
        f->boxes().enqueue(pickwell::AnswerYes);
        w->form()->close();
        QTRY_VERIFY(!w);
    }
};

QTEST_MAIN(TestFrmMessage)
#include "tst_frmmessage.moc"
