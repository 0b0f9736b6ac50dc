#include "dialogs/cdlg.h"
#include "dialogs/dialogstate.h"
#include "dialogs/filterlist.h"
#include "dialogs/scriptedanswers.h"
#include "platform/db/database.h"

#include <QTest>

using namespace pickwell;

class TestDialogState : public QObject
{
    Q_OBJECT
private slots:
    void init() { dialogState() = DialogState{}; }

    void fontsizeKeptOnlyInRange_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::newRow("0") << 0 << 12;
        QTest::newRow("79") << 79 << 12;
        QTest::newRow("-5") << -5 << 12;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("78") << 78 << 78;
    }
    void fontsizeKeptOnlyInRange()
    {
        QFETCH(int, value);
        cdlg dlg;
        QCOMPARE(dlg.fontsize(), short(0));
        dlg.fontsize(12);
        dlg.fontsize(value);
        QTEST(int(dlg.fontsize()), "stored");
    }

    void emptyFaceIgnored()
    {
        cdlg dlg;
        QCOMPARE(dlg.fonttype(), QString());
        dlg.fonttype(QStringLiteral("Arial"));
        dlg.fonttype(QString());
        QCOMPARE(dlg.fonttype(), QStringLiteral("Arial"));
    }

    void styleFlagsShareOneText()
    {
        cdlg dlg;
        dlg.bold(true);
        dlg.italic(true);
        QCOMPARE(dlg.fontstyle(), QStringLiteral("Italic"));
        QVERIFY(!dlg.bold());
        QVERIFY(dlg.italic());

        dlg.bolditalic(true);
        QVERIFY(dlg.bolditalic());
        QVERIFY(!dlg.italic());
        QVERIFY(!dlg.bold());

        dlg.bolditalic(false);
        QCOMPARE(dlg.fontstyle(), QString());

        dlg.fontstyle(QStringLiteral("Regular"));
        QCOMPARE(dlg.fontstyle(), QStringLiteral("Regular"));
        QVERIFY(!dlg.bold() && !dlg.italic() && !dlg.bolditalic());
    }

    void secondObjectSharesTheState()
    {
        cdlg first;
        first.fonttype(QStringLiteral("Courier"));
        first.fontsize(10);
        first.bold(true);
        cdlg second;
        QCOMPARE(second.fonttype(), QStringLiteral("Courier"));
        QCOMPARE(second.fontsize(), short(10));
        QVERIFY(second.bold());
    }

    void buttonFocusAppliesToLaterBoxes_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("kept");
        QTest::newRow("0 ignored") << 0 << 2;
        QTest::newRow("4 ignored") << 4 << 2;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("3") << 3 << 3;
    }
    void buttonFocusAppliesToLaterBoxes()
    {
        QFETCH(int, choice);
        ScriptedAnswers script;
        cdlg dlg;
        dialogs().showdialog(QStringLiteral("before"));
        QCOMPARE(script.last().focus, 0);
        dlg.buttonfocus(2);
        dlg.buttonfocus(choice);
        dialogs().showdialog(QStringLiteral("one"), QString(), PendrelYesNo);
        QTEST(script.last().focus, "kept");
        dialogs().showdialog(QStringLiteral("two"), QString(), PendrelYesNoCancel);
        QTEST(script.last().focus, "kept");
    }

    void showdialogRecordsTheBox()
    {
        ScriptedAnswers script;
        script.enqueue(AnswerNo);
        QCOMPARE(
            dialogs().showdialog(QStringLiteral("Sure?"), QString(), PendrelYesNo, Pendrelquestion),
            long(AnswerNo));
        const MessageBoxState &box = dialogState().messageBox;
        QCOMPARE(box.request.text, QStringLiteral("Sure?"));
        QCOMPARE(box.request.caption, QStringLiteral(" Quorvel Says"));
        QCOMPARE(box.request.buttons, int(PendrelYesNo));
        QCOMPARE(box.result, long(AnswerNo));
    }

    void filterList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("two") << "txt,doc" << QStringList{"txt", "doc"};
        QTest::newRow("blank kept") << "txt, doc" << QStringList{"txt", " doc"};
        QTest::newRow("empty piece") << "a,,b" << QStringList{"a", "", "b"};
        QTest::newRow("trailing comma") << "a," << QStringList{"a", ""};
        QTest::newRow("all files") << "*" << QStringList{"*"};
        QTest::newRow("one") << "vqm" << QStringList{"vqm"};
    }
    void filterList()
    {
        QFETCH(QString, list);
        QTEST(parseFilterList(list), "entries");
        cdlg dlg;
        dlg.setpendrelfilter(list);
        QTEST(dialogState().filterList, "entries");
    }

    void filterIndexOnlyOnceAListIsSet()
    {
        cdlg dlg;
        dialogState().chosenFilterIndex = 2;
        QCOMPARE(dlg.filterindex(), 0L);
        dlg.setpendrelfilter(QString());
        QCOMPARE(dlg.filterindex(), 0L);
        QVERIFY(dialogState().filterList.isEmpty());
        dlg.setpendrelfilter(QStringLiteral("txt,doc"));
        QCOMPARE(dlg.filterindex(), 2L);
        dlg.setpendrelfilter(QString());
        QCOMPARE(dialogState().filterList, QStringList({"txt", "doc"}));
    }

    void pathJoinsWithAFileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("path");
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("root") << "/"
                              << "/";
        QTest::newRow("folder") << "/home/anna"
                                << "/home/anna";
        QTest::newRow("trailing separator") << "/home/anna/"
                                            << "/home/anna";
    }
    void pathJoinsWithAFileName()
    {
        QFETCH(QString, chosen);
        dialogState().chosenFolder = chosen;
        dialogState().chosenFile = QStringLiteral("mail.vqm");
        cdlg dlg;
        QTEST(dlg.pendrelpath(), "path");
        QCOMPARE(dlg.pendrelfile(), QStringLiteral("mail.vqm"));
    }

    void resultsReadBack()
    {
        cdlg dlg;
        QCOMPARE(dlg.print_btnclick(), 0L);
        DialogState &s = dialogState();
        s.printOutcome = 2;
        s.firstPage = 3;
        s.lastPage = 7;
        s.chosenColour = 0xCDD9DD;
        s.browsedFolder = QStringLiteral("/srv/share");
        QCOMPARE(dlg.print_btnclick(), 2L);
        QCOMPARE(dlg.pagesfrom(), 3L);
        QCOMPARE(dlg.pagesto(), 7L);
        QCOMPARE(dlg.color(), long(0xCDD9DD));
        QCOMPARE(dlg.browsepath(), QStringLiteral("/srv/share"));
    }

    void connectionKeptAndReleased()
    {
        cdlg dlg;
        dlg.DisConnect(); // nothing held: nothing happens
        auto db = std::make_shared<platform::db::Database>();
        dlg.Connection(db);
        QCOMPARE(dialogState().connection, db);
        QCOMPARE(db.use_count(), 2L);
        cdlg().DisConnect();
        QVERIFY(!dialogState().connection);
        QCOMPARE(db.use_count(), 1L);
    }
};

QTEST_GUILESS_MAIN(TestDialogState)
#include "tst_dialogstate.moc"
