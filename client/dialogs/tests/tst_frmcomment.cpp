#include "client/core/messagethread.h"
#include "client/core/tests/clientfixture.h"
#include "client/dialogs/frmcomment.h"
#include "client/dialogs/tests/dialogtesting.h"
#include "controls/flatbutton/flatbutton.h"
#include "tests/support/showntext.h"

#include <QLabel>
#include <QTest>
#include <QTextEdit>

using clientdialogs::frmComment;
using dialogtest::RecordingBrowser;

namespace {

struct Threads
{
    clienttest::Fixture f;
    RecordingBrowser browser;

    Threads()
    {
        f.addThread(5, 1);
        f.addThread(6, 1);
        f.db().execute(QStringLiteral("UPDATE tThread SET sComment = ? WHERE nThreadId = 5"),
                       {QStringLiteral("Call back")});
    }

    // The thread as the browser window holds it, its comment as stored.
    std::shared_ptr<pendrel::MessageThread> thread(qint32 id)
    {
        auto t = std::make_shared<pendrel::MessageThread>();
        t->setThreadId(id);
        t->setDescription(QStringLiteral("Order %1").arg(id));
        t->setComment(stored(id));
        return t;
    }
    QString stored(qint32 id)
    {
        return f.value(QStringLiteral("SELECT sComment FROM tThread WHERE nThreadId = ?"), {id})
            .toString();
    }
};

void typeOver(frmComment &note, const QString &text)
{
    QTest::keyClick(note.rtfComment(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(note.rtfComment(), text);
}

} // namespace

class TestComment : public QObject
{
    Q_OBJECT
private slots:
    void showsTheThreadsComment();
    void typedTextIsStoredOnceOnEscape();
    void unchangedNoteWritesNothing();
    void closeButtonSavesToItsThread();
    void dragsByItsMargin();
};

void TestComment::showsTheThreadsComment()
{
    Threads t;
    frmComment note(t.browser);
    note.open(t.thread(5), QPoint(300, 200));
    QVERIFY(QTest::qWaitForWindowExposed(&note));
    QCOMPARE(note.lblComment()->text(), QStringLiteral("Comment's-Order 5"));
    QCOMPARE(note.rtfComment()->toPlainText(), QStringLiteral("Call back"));
    QCOMPARE(note.pos(), QPoint(298, 210));
    QVERIFY(note.windowFlags().testFlag(Qt::FramelessWindowHint));
    dialogtest::saveScreenshot(&note, QStringLiteral("client_comment.png"));

    // A thread is described by its received subject; its markup is shown as it stands.
    auto marked = t.thread(6);
    marked->setDescription(QStringLiteral("<img src=\"/dev/zero\"><b>x</b>"));
    marked->setComment(QStringLiteral("<i>y</i>"));
    note.open(marked, QPoint(300, 200));
    QCOMPARE(testsupport::shownText(note.lblComment()),
             QStringLiteral("Comment's-<img src=\"/dev/zero\"><b>x</b>"));
    QCOMPARE(note.rtfComment()->toPlainText(), QStringLiteral("<i>y</i>"));
    note.repaint();
}

void TestComment::typedTextIsStoredOnceOnEscape()
{
    Threads t;
    auto thread = t.thread(5);
    {
        frmComment note(t.browser);
        note.open(thread, QPoint(100, 100));
        QVERIFY(QTest::qWaitForWindowExposed(&note));
        typeOver(note, QStringLiteral("Ann's customer, "));
        QTest::keyClick(note.rtfComment(), Qt::Key_Escape);
        QVERIFY(!note.isVisible());
        QCOMPARE(t.stored(5), QStringLiteral("Ann's customer,  ")); // one blank after the text
        QCOMPARE(t.browser.populated, 1);

        // Closed once: a second close writes nothing more.
        t.f.db().execute(QStringLiteral("UPDATE tThread SET sComment = 'x' WHERE nThreadId = 5"));
        note.close();
        QCOMPARE(t.stored(5), QStringLiteral("x"));
        QCOMPARE(t.browser.populated, 1);
    }
    t.f.db().execute(QStringLiteral("UPDATE tThread SET sComment = ? WHERE nThreadId = 5"),
                     {QStringLiteral("Ann's customer, ")});
    frmComment again(t.browser);
    again.open(t.thread(5), QPoint(100, 100));
    QCOMPARE(again.rtfComment()->toPlainText(), QStringLiteral("Ann's customer, "));
}

void TestComment::unchangedNoteWritesNothing()
{
    Threads t;
    auto thread = t.thread(5);
    // Changed elsewhere since the thread was read: an untouched note keeps it.
    t.f.db().execute(
        QStringLiteral("UPDATE tThread SET sComment = 'elsewhere' WHERE nThreadId = 5"));
    frmComment note(t.browser);
    note.open(thread, QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(&note));
    note.close();
    QCOMPARE(t.stored(5), QStringLiteral("elsewhere"));
    QCOMPARE(t.browser.populated, 1);
}

void TestComment::closeButtonSavesToItsThread()
{
    Threads t;
    frmComment note(t.browser);
    note.open(t.thread(6), QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(&note));
    typeOver(note, QStringLiteral("Waiting for the invoice"));
    QTest::mouseClick(note.fbClose(), Qt::LeftButton);
    QVERIFY(!note.isVisible());
    QCOMPARE(t.stored(6), QStringLiteral("Waiting for the invoice "));
    QCOMPARE(t.stored(5), QStringLiteral("Call back"));

    // The note opened again for the other thread saves there.
    note.open(t.thread(5), QPoint(100, 100));
    typeOver(note, QStringLiteral("Done"));
    note.close();
    QCOMPARE(t.stored(5), QStringLiteral("Done "));
    QCOMPARE(t.stored(6), QStringLiteral("Waiting for the invoice "));
}

void TestComment::dragsByItsMargin()
{
    Threads t;
    frmComment note(t.browser);
    note.open(t.thread(5), QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(&note));
    const QPoint start = note.pos();
    const QPoint margin(2, note.height() / 2);
    QTest::mousePress(&note, Qt::LeftButton, {}, margin);
    QTest::mouseMove(&note, margin + QPoint(30, 20));
    QTest::mouseRelease(&note, Qt::LeftButton, {}, margin + QPoint(30, 20));
    QCOMPARE(note.pos(), start + QPoint(30, 20));

    // A press in the text places the caret and leaves the note where it is.
    const QPoint moved = note.pos();
    QTest::mouseClick(note.rtfComment()->viewport(), Qt::LeftButton, {}, QPoint(2, 5));
    QCOMPARE(note.rtfComment()->textCursor().position(), 0);
    QCOMPARE(note.pos(), moved);
}

QTEST_MAIN(TestComment)
#include "tst_frmcomment.moc"
