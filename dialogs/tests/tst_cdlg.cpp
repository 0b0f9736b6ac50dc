#include "dialogs/cdlg.h"
#include "dialogs/messageboxwindowpresenter.h"
#include "dialogs/scriptedanswers.h"

#include <QTest>
#include <stdexcept>

using namespace pickwell;

class RecordingPresenter : public MessageBoxPresenter
{
public:
    long present(const MessageBoxRequest &r) override
    {
        seen = r;
        return AnswerYes;
    }
    MessageBoxRequest seen;
};

class FailingPresenter : public MessageBoxPresenter
{
public:
    long present(const MessageBoxRequest &) override { throw std::runtime_error("no screen"); }
};

class TestCdlg : public QObject
{
    Q_OBJECT
private slots:
    void defaultsApplied_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("btn");
        QTest::addColumn<int>("ico");
        QTest::addColumn<QString>("wantCaption");
        QTest::addColumn<int>("wantBtn");
        QTest::addColumn<int>("wantIco");
        QTest::newRow("empty caption") << "" << 0 << 10 << " Quorvel Says" << 0 << 10;
        QTest::newRow("own caption") << "Quorvel Says" << 2 << 4 << "Quorvel Says" << 2 << 4;
        QTest::newRow("unknown buttons") << "x" << 9 << 1 << "x" << 0 << 1;
        QTest::newRow("negative buttons") << "x" << -1 << 1 << "x" << 0 << 1;
        QTest::newRow("unknown icon") << "x" << 4 << 0 << "x" << 4 << 5;
        QTest::newRow("icon 11") << "x" << 3 << 11 << "x" << 3 << 5;
    }
    void defaultsApplied()
    {
        QFETCH(QString, caption);
        QFETCH(int, btn);
        QFETCH(int, ico);
        ScriptedAnswers script;
        script.enqueue(AnswerOk);
        QCOMPARE(dialogs().showdialog(QStringLiteral("Hello"), caption, btn, ico), long(AnswerOk));
        QCOMPARE(script.count(), 1);
        QCOMPARE(script.last().text, QStringLiteral("Hello"));
        QTEST(script.last().caption, "wantCaption");
        QTEST(script.last().buttons, "wantBtn");
        QTEST(script.last().icon, "wantIco");
    }

    void answersInOrderThenFallback()
    {
        ScriptedAnswers script;
        script.enqueue(AnswerYes);
        script.enqueue(AnswerNo);
        QCOMPARE(dialogs().showdialog(QStringLiteral("a")), long(AnswerYes));
        QCOMPARE(dialogs().showdialog(QStringLiteral("b")), long(AnswerNo));
        QCOMPARE(dialogs().showdialog(QStringLiteral("c")), long(AnswerCancel));
        script.setFallback(AnswerOk);
        QCOMPARE(dialogs().showdialog(QStringLiteral("d")), long(AnswerOk));
        QCOMPARE(script.texts(), QStringList({"a", "b", "c", "d"}));
    }

    void scriptWinsOverWindowAndNothingAnswersCancel()
    {
        RecordingPresenter window;
        cdlg::setPresenter(&window);
        {
            ScriptedAnswers script;
            QCOMPARE(dialogs().showdialog(QStringLiteral("scripted")), long(AnswerCancel));
        }
        QCOMPARE(dialogs().showdialog(QStringLiteral("to window"), QString(), 2, 4),
                 long(AnswerYes));
        QCOMPARE(window.seen.text, QStringLiteral("to window"));
        cdlg::setPresenter(nullptr);
        QTest::ignoreMessage(QtWarningMsg, "Quorvel Says : nobody to ask");
        QCOMPARE(dialogs().showdialog(QStringLiteral("nobody to ask"), QString(), 2, 4),
                 long(AnswerCancel));
    }

    void aFailingWindowAnswersCancel()
    {
        FailingPresenter window;
        cdlg::setPresenter(&window);
        QTest::ignoreMessage(QtWarningMsg,
                             "The message box could not be shown: no screen - Delete it?");
        QCOMPARE(dialogs().showdialog(QStringLiteral("Delete it?"), QString(), 2, 4),
                 long(AnswerCancel));
        cdlg::setPresenter(nullptr);
    }

    void windowNeedsAQApplication()
    {
        QTest::ignoreMessage(QtWarningMsg,
                             "No QApplication: message boxes go to standard error and the log");
        QVERIFY(!installMessageBoxWindow());
        QVERIFY(!cdlg::presenter());
    }
};

QTEST_GUILESS_MAIN(TestCdlg)
#include "tst_cdlg.moc"
