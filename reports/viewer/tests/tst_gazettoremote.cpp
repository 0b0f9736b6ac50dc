// The viewer's class across its local socket, with the viewer's side in this
// process so that its windows can be looked at: launches with their rows read
// in pieces, refusals, calls it cannot take, the objects' lifetime.
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/core/comerror.h"
#include "platform/remoting/channel.h"
#include "platform/remoting/protocol.h"
#include "platform/style/suitelook.h"
#include "reports/viewer/cgazetto.h"
#include "reports/viewer/frmgazetto.h"
#include "reports/viewer/frmmdigazetto.h"
#include "reports/viewer/gazettoclass.h"
#include "reports/viewer/gazettoproxy.h"
#include "reports/viewer/gazettoserver.h"
#include "reports/viewer/tests/viewerfixture.h"
#include "tests/support/tempregistry.h"

#include <QJsonArray>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using gazetto::frmGazetto;
using gazetto::frmMdiGazetto;
using gazetto::GazettoProxy;
using platform::remoting::Channel;

Q_DECLARE_METATYPE(reports::ReportRows)

namespace {

// Long enough texts that the rows take several reads.
reports::ReportRows rows(int n)
{
    return viewertest::numberedRows(n, QStringLiteral("customer %1 with a long enough name"));
}

QStringList pageTexts(const reports::ReportControl &report, int page)
{
    QStringList out;
    for (const reports::PageItem &item : report.pages().page(page).items)
        out.append(item.text);
    return out;
}

QList<frmGazetto *> reportWindows()
{
    QList<frmGazetto *> out;
    if (frmMdiGazetto *frame = frmMdiGazetto::current())
        for (QMdiSubWindow *s : frame->mdiArea()->subWindowList())
            out.append(qobject_cast<frmGazetto *>(s->widget()));
    return out;
}

} // namespace

class TestGazettoRemote : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_report;
    std::unique_ptr<testsupport::TempRegistry> m_registry;
    std::unique_ptr<gazetto::GazettoServer> m_server;

private slots:
    void initTestCase()
    {
        platform::style::installSuiteLook();
        m_registry = std::make_unique<testsupport::TempRegistry>();
        m_report = viewertest::writeNumbersReport(m_dir.path());
        QVERIFY(!m_report.isEmpty());
        m_server = std::make_unique<gazetto::GazettoServer>();
        m_server->listen(gazetto::socketPath());
    }

    void cleanupTestCase()
    {
        m_server.reset();
        m_registry.reset();
    }

    void rowsArriveWholeInSeveralReads()
    {
        pickwell::ScriptedAnswers answers;
        const reports::ReportRows handed = rows(4000);
        QVERIFY(gazetto::encodeRows(handed).size() > 3 * gazetto::ReadBytes);
        {
            GazettoProxy viewer;
            QCOMPARE(viewer.serverProcessId(), QCoreApplication::applicationPid());
            QCOMPARE(viewer.LaunchReport(m_report, QStringLiteral("All customers"), handed, false,
                                         QStringLiteral("nId > 0"), QStringLiteral("Everyone")),
                     0L);
            QCOMPARE(answers.count(), 0);
            const QList<frmGazetto *> windows = reportWindows();
            QCOMPARE(windows.size(), 1);
            QCOMPARE(windows[0]->windowTitle(), QStringLiteral("All customers"));
            // The same pages as the rows give in this process.
            reports::ReportControl here;
            here.setReportFileName(m_report);
            here.setTitleText(QStringLiteral("Everyone"));
            here.setData(handed);
            here.setPrintDate(QDateTime::currentDateTime());
            here.run();
            reports::ReportControl &there = windows[0]->CrystalReport1();
            QTRY_VERIFY(here.layoutComplete() && there.layoutComplete());
            QCOMPARE(there.pageCount(), here.pageCount());
            for (int page : {0, here.pageCount() - 1})
                QCOMPARE(pageTexts(there, page).filter(QStringLiteral("customer")),
                         pageTexts(here, page).filter(QStringLiteral("customer")));
            QVERIFY(pageTexts(there, 0).contains(QStringLiteral("Everyone")));
            dialogtesting::saveScreenshot(*frmMdiGazetto::current(),
                                          QStringLiteral("gazetto-remote.png"));
        }
        // The last object went with its connection, and the frame with it.
        QTRY_VERIFY(!frmMdiGazetto::current());
        QVERIFY(m_server->idle());
    }

    void refusedPathsAnswerMinusOne_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("upper-case extension") << QStringLiteral("/reports/Customers.RPT");
        QTest::newRow("empty") << QString();
        QTest::newRow("no extension") << QStringLiteral("rpt");
    }

    void refusedPathsAnswerMinusOne()
    {
        QFETCH(QString, path);
        pickwell::ScriptedAnswers answers;
        GazettoProxy viewer;
        QCOMPARE(viewer.LaunchReport(path, QStringLiteral("x"), rows(2)), -1L);
        QCOMPARE(answers.texts(),
                 QStringList{"Pl. Check the Crystal Report file name and .rpt extension.\r\n"});
        QVERIFY(!frmMdiGazetto::current());
    }

    void twoClientsShareOneFrameUntilBothLetGo()
    {
        // The objects of the tests before have gone.
        QTRY_VERIFY(m_server->idle());
        QSignalSpy idle(m_server.get(), &gazetto::GazettoServer::becameIdle);
        auto one = std::make_unique<GazettoProxy>();
        auto two = std::make_unique<GazettoProxy>();
        QCOMPARE(one->LaunchReport(m_report, QStringLiteral("One"), rows(3)), 0L);
        QCOMPARE(two->LaunchReport(m_report, QStringLiteral("Two"), rows(3)), 0L);
        QCOMPARE(reportWindows().size(), 2);
        one.reset();
        QTRY_COMPARE(gazetto::cGazetto::liveObjects(), 1);
        QVERIFY(frmMdiGazetto::current());
        QCOMPARE(idle.count(), 0);
        // Exit closes the frame; the object stays and its next launch makes a new frame.
        frmMdiGazetto *first = frmMdiGazetto::current();
        emit first->ab()->toolClick(first->tool(QStringLiteral("mnufileexit")));
        QTRY_VERIFY(!frmMdiGazetto::current());
        QCOMPARE(two->LaunchReport(m_report, QStringLiteral("Again"), rows(3)), 0L);
        QVERIFY(frmMdiGazetto::current());
        QCOMPARE(reportWindows().size(), 1);
        two.reset();
        QTRY_VERIFY(!frmMdiGazetto::current());
        QTRY_COMPARE(idle.count(), 1);
    }

    void callsTheClassCannotTakeAreAnswered_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QJsonArray>("args");
        QTest::addColumn<long>("number");
        QTest::newRow("unknown member")
            << "ShowReport" << QJsonArray{"a.rpt", "t"} << platform::remoting::NoSuchMember;
        QTest::newRow("one argument")
            << "LaunchReport" << QJsonArray{"a.rpt"} << platform::remoting::WrongArgumentCount;
        QTest::newRow("seven arguments")
            << "LaunchReport" << QJsonArray{"a.rpt", "t", QJsonValue(), false, "", "", ""}
            << platform::remoting::WrongArgumentCount;
        QTest::newRow("a number for the path")
            << "LaunchReport" << QJsonArray{5, "t"} << platform::remoting::TypeMismatch;
        QTest::newRow("rows that are no object")
            << "LaunchReport" << QJsonArray{"a.rpt", "t", "rows"}
            << platform::remoting::TypeMismatch;
    }

    void callsTheClassCannotTakeAreAnswered()
    {
        QFETCH(QString, member);
        QFETCH(QJsonArray, args);
        QFETCH(long, number);
        std::unique_ptr<Channel> c =
            Channel::openLocal(gazetto::socketPath(), gazetto::progId(), 5000);
        try {
            c->callAndWait(0, member, args, 5000);
            QFAIL("the call was taken");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), number);
        }
        QVERIFY(!frmMdiGazetto::current());
    }

    void brokenRowsFailTheLaunch()
    {
        std::unique_ptr<Channel> c =
            Channel::openLocal(gazetto::socketPath(), gazetto::progId(), 5000);
        const QByteArray junk("not rows at all");
        c->setCallHandler([&](const Channel::Call &call) {
            if (call.member == QLatin1String("Size"))
                c->reply(call.id, double(junk.size()));
            else
                c->reply(call.id, QString::fromLatin1(junk.toBase64()));
        });
        try {
            c->callAndWait(0, QStringLiteral("LaunchReport"),
                           QJsonArray{m_report, "t", platform::remoting::objectRef(1)}, 5000);
            QFAIL("broken rows were taken");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), platform::remoting::TypeMismatch);
        }
        QVERIFY(!frmMdiGazetto::current());
    }

    // Rows from the peer are taken only as wide as the column list, each value
    // of a kind a statement gives; else the launch is refused with a message.
    void rowsThatDoNotFitTheColumnsAreRefused_data()
    {
        QTest::addColumn<reports::ReportRows>("handed");
        reports::ReportRows shortRow = rows(3);
        shortRow.rows[1] = {2};
        QTest::newRow("a short row") << shortRow;
        reports::ReportRows empty = rows(3);
        empty.rows[2] = {};
        QTest::newRow("an empty row") << empty;
        reports::ReportRows longRow = rows(3);
        longRow.rows[0].append(QStringLiteral("one too many"));
        QTest::newRow("a long row") << longRow;
        reports::ReportRows fewColumns = rows(3);
        fewColumns.columns = {"nId"};
        QTest::newRow("fewer columns than values") << fewColumns;
    }
    void rowsThatDoNotFitTheColumnsAreRefused()
    {
        QFETCH(reports::ReportRows, handed);
        pickwell::ScriptedAnswers answers;
        GazettoProxy viewer;
        QCOMPARE(viewer.LaunchReport(m_report, QStringLiteral("Short"), handed), -1L);
        QCOMPARE(answers.texts(),
                 QStringList{"The operation requested by the application is not allowed\r\nas "
                             "an invalid ADO recordset is passed.\r\nFor details, pl refer ADO "
                             "Error code: 3704"});
        QVERIFY(!frmMdiGazetto::current());
        // The same viewer goes on with rows that fit.
        QCOMPARE(viewer.LaunchReport(m_report, QStringLiteral("Fits"), rows(3)), 0L);
        QCOMPARE(reportWindows().size(), 1);
    }

    // A value that nests (a list in a list, 100,000 deep) is refused by its
    // kind before any of it is decoded; the viewer answers and goes on.
    void aDeepValueIsRefusedUnread()
    {
        QByteArray deep;
        {
            QDataStream out(&deep, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_6_4);
            out << quint32(0x51475231) << QStringList{"nId"} << qint64(1) << quint32(1);
            for (int i = 0; i < 100000; ++i)
                out << quint32(QMetaType::QVariantList) << qint8(0) << quint32(1);
            out << quint32(QMetaType::Int) << qint8(0) << qint32(7);
        }
        QVERIFY(!gazetto::decodeRows(deep));
        // A shallow list, a map and a byte array are no statement's values either.
        for (const QVariant &odd : {QVariant(QVariantList{1}), QVariant(QVariantMap{{"a", 1}}),
                                    QVariant(QByteArray("x"))}) {
            reports::ReportRows r;
            r.columns = {"nId"};
            r.rows = {{odd}};
            QVERIFY2(!gazetto::decodeRows(gazetto::encodeRows(r)), odd.typeName());
        }
        std::unique_ptr<Channel> c =
            Channel::openLocal(gazetto::socketPath(), gazetto::progId(), 5000);
        c->setCallHandler([&](const Channel::Call &call) {
            if (call.member == QLatin1String("Size")) {
                c->reply(call.id, double(deep.size()));
                return;
            }
            const qint64 at = qint64(call.args.at(0).toDouble());
            const qint64 length = qint64(call.args.at(1).toDouble());
            c->reply(call.id, QString::fromLatin1(deep.mid(at, length).toBase64()));
        });
        try {
            c->callAndWait(0, QStringLiteral("LaunchReport"),
                           QJsonArray{m_report, "t", platform::remoting::objectRef(1)}, 30000);
            QFAIL("a deep value was taken");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), platform::remoting::TypeMismatch);
        }
        QVERIFY(!frmMdiGazetto::current());
        pickwell::ScriptedAnswers answers;
        GazettoProxy viewer;
        QCOMPARE(viewer.LaunchReport(m_report, QStringLiteral("After"), rows(2)), 0L);
        QCOMPARE(answers.count(), 0);
    }

    // Cancelled while its rows are encoded or while the viewer reads them, a launch
    // answers -1 at once; the viewer shows nothing of it and, let go with the
    // connection, holds nothing back; the same object's next launch goes through whole.
    void aCancelledLaunchLeavesNothingWaiting_data()
    {
        QTest::addColumn<bool>("whileRead");
        QTest::newRow("while the rows are encoded") << false;
        QTest::newRow("while the viewer reads them") << true;
    }
    void aCancelledLaunchLeavesNothingWaiting()
    {
        QFETCH(bool, whileRead);
        QTRY_VERIFY(m_server->idle());
        pickwell::ScriptedAnswers answers;
        QSignalSpy idle(m_server.get(), &gazetto::GazettoServer::becameIdle);
        const reports::ReportRows handed = rows(100000);
        GazettoProxy viewer;
        auto polling = std::make_shared<bool>(true);
        bool cancelled = false;
        std::function<void()> cancel = [&, polling] {
            if (!*polling)
                return;
            if (viewer.rowsOffered() != whileRead) {
                QTimer::singleShot(0, cancel);
                return;
            }
            viewer.cancelLaunch();
            cancelled = true;
        };
        QTimer::singleShot(0, cancel);
        const long r = viewer.LaunchReport(m_report, QStringLiteral("Cancelled"), handed);
        *polling = false;
        QVERIFY(cancelled);
        QCOMPARE(r, -1L);
        QVERIFY(!viewer.rowsOffered());
        if (whileRead)
            QTRY_COMPARE(idle.count(), 1);
        QVERIFY(!frmMdiGazetto::current());

        QCOMPARE(viewer.LaunchReport(m_report, QStringLiteral("Whole"), handed), 0L);
        const QList<frmGazetto *> windows = reportWindows();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0]->windowTitle(), QStringLiteral("Whole"));
        QTRY_VERIFY(windows[0]->CrystalReport1().layoutComplete());
        reports::ReportControl here;
        here.setReportFileName(m_report);
        here.setData(handed);
        here.setPrintDate(QDateTime::currentDateTime());
        here.run();
        QTRY_VERIFY(here.layoutComplete());
        QCOMPARE(windows[0]->CrystalReport1().pageCount(), here.pageCount());
        const int last = here.pageCount() - 1;
        QCOMPARE(pageTexts(windows[0]->CrystalReport1(), last).filter(QStringLiteral("customer")),
                 pageTexts(here, last).filter(QStringLiteral("customer")));
        QCOMPARE(answers.count(), 0);
    }

    void encodedRowsKeepTheirTypes()
    {
        reports::ReportRows r;
        r.columns = {"nId", "dtOpened", "sSubject", "sSubject"};
        r.rows = {{qint64(7), QDateTime(QDate(2024, 3, 1), QTime(9, 30)), QStringLiteral("Ünïcode"),
                   QVariant()},
                  {3.5, QDate(2024, 2, 29), QString(), QStringLiteral("second")},
                  {QVariant(QMetaType::fromType<qint64>()),
                   QVariant(QMetaType::fromType<QDateTime>()), 7u, QVariant()}};
        const std::optional<reports::ReportRows> back = gazetto::decodeRows(gazetto::encodeRows(r));
        QVERIFY(back);
        QCOMPARE(back->columns, r.columns);
        QCOMPARE(back->rows, r.rows);
        for (int row : {0, 2})
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(back->rows[row][i].typeId(), r.rows[row][i].typeId());
                QCOMPARE(back->rows[row][i].isNull(), r.rows[row][i].isNull());
            }
        QByteArray cut = gazetto::encodeRows(r);
        cut.chop(3);
        QVERIFY(!gazetto::decodeRows(cut));
        QVERIFY(!gazetto::decodeRows(gazetto::encodeRows(r) + "x"));
    }
};

QTEST_MAIN(TestGazettoRemote)
#include "tst_gazettoremote.moc"
