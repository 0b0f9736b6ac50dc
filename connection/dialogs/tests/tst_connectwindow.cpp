#include "connection/connectionobj.h"
#include "connection/dialogs/connectwindow.h"
#include "connection/dialogs/connectwindows.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "dialogs/cdlg.h"
#include "dialogs/dialogstate.h"
#include "dialogs/opensavewindow.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/registry/registry.h"
#include "platform/style/suitelook.h"
#include "tests/support/tempregistry.h"
#include "tests/support/testdatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using connection::ConnectionObj;
using connection::ConnectWindow;
using dialogtesting::whenShown;

namespace {

void click(pressel::FlatButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void press(int key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

void choose(ConnectWindow *w, int position)
{
    w->cmbDbname()->setSelectedItem(w->cmbDbname()->FlatItems()->Item(position));
}

// Shows the window for `target` as `GetConnected` does and runs `act` on it.
void showFor(ConnectionObj &target, std::function<void(ConnectWindow *)> act)
{
    whenShown<ConnectWindow>([act](ConnectWindow *w) {
        QVERIFY(QTest::qWaitForWindowActive(w));
        act(w);
    });
    connection::ConnectWindows().showModal(target);
}

} // namespace

class TestConnectWindow : public QObject
{
    Q_OBJECT

    connection::ConnectWindows m_windows;

private slots:
    void initTestCase() { platform::style::installSuiteLook(); }

    void textsFramesAndFocus()
    {
        pickwell::ScriptedAnswers boxes;
        ConnectionObj target;
        showFor(target, [](ConnectWindow *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Connect"));
            QStringList labels;
            for (const QLabel *l : w->findChildren<QLabel *>())
                if (!l->text().isEmpty() && !l->wordWrap())
                    labels << l->text();
            labels.sort();
            QCOMPARE(labels, (QStringList{"DataBase", "DataBase Name", "Name", "Password", "Port",
                                          "UserId"}));
            QCOMPARE(w->fraDataBasePath()->title(), QStringLiteral("DataBase Path "));
            QCOMPARE(w->fraServer()->title(), QStringLiteral("Server"));
            QCOMPARE(w->cmdBrowse()->Text(), QStringLiteral("&Browse"));
            QCOMPARE(w->cmdOK()->Text(), QStringLiteral("&OK"));
            QCOMPARE(w->cmdCancel()->Text(), QStringLiteral("&Cancel"));
            QCOMPARE(w->cmbDbname()->FlatItems()->Count(), 2);
            QCOMPARE(w->listPosition(), ConnectWindow::FilePosition);
            QCOMPARE(w->txtPassword()->echoMode(), QLineEdit::Password);
            // The file entry first; the server's boxes wait for their choice.
            QVERIFY(w->fraDataBasePath()->isEnabled());
            QVERIFY(w->cmdBrowse()->isEnabled());
            QVERIFY(!w->fraServer()->isEnabled());
            QVERIFY(!w->txtServerName()->isEnabled());
            QCOMPARE(QApplication::focusWidget(), w->cmbDbname()->editPart());
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w->txtDbpath());
            QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("connectwindow-file.png")));

            choose(w, ConnectWindow::ServerPosition);
            QVERIFY(!w->fraDataBasePath()->isEnabled());
            QVERIFY(!w->cmdBrowse()->isEnabled());
            QVERIFY(w->fraServer()->isEnabled());
            w->cmbDbname()->editPart()->setFocus();
            QList<QWidget *> order;
            for (int i = 0; i < 7; ++i) {
                press(Qt::Key_Tab);
                order << QApplication::focusWidget();
            }
            QCOMPARE(order, (QList<QWidget *>{w->txtServerName(), w->txtPort(), w->txtUserId(),
                                              w->txtPassword(), w->txtDataBaseName(), w->cmdOK(),
                                              w->cmdCancel()}));
            QVERIFY(dialogtesting::saveScreenshot(*w, QStringLiteral("connectwindow-server.png")));
            click(w->cmdCancel());
        });
        QVERIFY(target.Cancel);
        QCOMPARE(boxes.count(), 0);
    }

    // The empty boxes are named one at a time, in the window's order, and the window stays.
    void emptyFieldsInOrder()
    {
        pickwell::ScriptedAnswers boxes;
        ConnectionObj target;
        showFor(target, [&boxes, &target](ConnectWindow *w) {
            click(w->cmdOK());
            QCOMPARE(boxes.texts(), QStringList{"U Got To Select A File"});
            QCOMPARE(boxes.last().caption, QStringLiteral("Quorvel Says"));
            QCOMPARE(boxes.last().icon, 7);
            QVERIFY(w->isVisible());
            QVERIFY(!target.Cancel);
            QCOMPARE(QApplication::focusWidget(), w->txtDbpath());

            choose(w, ConnectWindow::ServerPosition);
            const QList<QPair<QLineEdit *, QString>> steps{
                {w->txtServerName(), "U Got To Assign A server"},
                {w->txtUserId(), "U Got To Assign A UserId"},
                {w->txtPassword(), "U Got To Assign A Password"},
                {w->txtDataBaseName(), "U Got To Assign A DataBase"},
            };
            for (const auto &[box, text] : steps) {
                boxes.clear();
                click(w->cmdOK());
                QCOMPARE(boxes.texts(), QStringList{text});
                QVERIFY(w->isVisible());
                QCOMPARE(QApplication::focusWidget(), box);
                QTest::keyClicks(box, QStringLiteral("x"));
            }
            QVERIFY(target.ServerName.isEmpty());
            QVERIFY(w->close());
        });
        // A close after a refused OK is no cancellation; nothing else was written.
        QVERIFY(!target.Cancel);
        QVERIFY(target.ConnectionPath.isEmpty());
        QCOMPARE(target.DataBaseIndex, 0);
    }

    void serverEntriesWritten()
    {
        pickwell::ScriptedAnswers boxes;
        ConnectionObj target;
        showFor(target, [](ConnectWindow *w) {
            choose(w, ConnectWindow::ServerPosition);
            QTest::keyClicks(w->txtServerName(), QStringLiteral(" db1 "));
            QTest::keyClicks(w->txtPort(), QStringLiteral("5a433"));
            QTest::keyClicks(w->txtUserId(), QStringLiteral("team"));
            QTest::keyClicks(w->txtPassword(), QStringLiteral("   "));
            QTest::keyClicks(w->txtDataBaseName(), QStringLiteral("mail"));
            press(Qt::Key_Return);
            QVERIFY(!w->isVisible());
        });
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!target.Cancel);
        QCOMPARE(target.DataBaseIndex, 1);
        QCOMPARE(target.ServerName, QStringLiteral("db1:5433")); // the port box takes digits only
        QCOMPARE(target.UserId, QStringLiteral("team"));
        QVERIFY(target.Password.isEmpty()); // blanks pass the check, then are trimmed away
        QCOMPARE(target.DataBaseName, QStringLiteral("mail"));
    }

    void waysOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancel clicked") << "click";
        QTest::newRow("Alt+C") << "alt";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }

    void waysOut()
    {
        QFETCH(QString, way);
        pickwell::ScriptedAnswers boxes;
        ConnectionObj target;
        showFor(target, [way](ConnectWindow *w) {
            QTest::keyClicks(w->txtDbpath(), QStringLiteral("/tmp/x.db"));
            if (way == QLatin1String("click"))
                click(w->cmdCancel());
            else if (way == QLatin1String("alt"))
                press(Qt::Key_C, Qt::AltModifier);
            else if (way == QLatin1String("escape"))
                press(Qt::Key_Escape);
            else
                QVERIFY(w->close());
            QVERIFY(!w->isVisible());
        });
        QVERIFY(target.Cancel);
        QVERIFY(target.ConnectionPath.isEmpty());
        QCOMPARE(boxes.count(), 0);
    }

    void browseCancelled()
    {
        pickwell::ScriptedAnswers boxes;
        ConnectionObj target;
        showFor(target, [](ConnectWindow *w) {
            QTest::keyClicks(w->txtDbpath(), QStringLiteral("typed.db"));
            whenShown<pickwell::OpenSaveWindow>([](pickwell::OpenSaveWindow *chooser) {
                QCOMPARE(chooser->windowTitle(), QStringLiteral("Select A DataBase File"));
                QCOMPARE(chooser->filterBox()->currentText(), QStringLiteral("*.db"));
                chooser->cancelButton()->click();
            });
            press(Qt::Key_B, Qt::AltModifier);
            QVERIFY(w->txtDbpath()->text().isEmpty());
            click(w->cmdCancel());
        });
        // The file windows shown later have the filters their callers set.
        pickwell::dialogs().setpendrelfilter(QStringLiteral("txt"));
        const QStringList before = pickwell::dialogState().filterList;
        showFor(target, [](ConnectWindow *w) {
            whenShown<pickwell::OpenSaveWindow>([](pickwell::OpenSaveWindow *chooser) {
                QCOMPARE(chooser->filterBox()->currentText(), QStringLiteral("*.db"));
                chooser->cancelButton()->click();
            });
            click(w->cmdBrowse());
            click(w->cmdCancel());
        });
        QCOMPARE(pickwell::dialogState().filterList, before);
        pickwell::dialogState() = pickwell::DialogState{};
    }

    // A chosen file goes into the box; a later cancelled choice puts it back.
    void browseChosenThenCancelled()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("team.db")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        pickwell::ScriptedAnswers boxes;
        ConnectionObj target;
        const QString folder = dir.path();
        showFor(target, [folder](ConnectWindow *w) {
            whenShown<pickwell::OpenSaveWindow>([folder](pickwell::OpenSaveWindow *chooser) {
                chooser->listFolder(folder);
                QVERIFY(chooser->selectName(QStringLiteral("team.db")));
                QTest::mouseClick(chooser->openButton(), Qt::LeftButton);
            });
            click(w->cmdBrowse());
            QCOMPARE(w->txtDbpath()->text(), QDir(folder).filePath(QStringLiteral("team.db")));
            w->txtDbpath()->clear();
            whenShown<pickwell::OpenSaveWindow>(
                [](pickwell::OpenSaveWindow *chooser) { chooser->cancelButton()->click(); });
            click(w->cmdBrowse());
            QCOMPARE(w->txtDbpath()->text(), QDir(folder).filePath(QStringLiteral("team.db")));
            click(w->cmdOK());
        });
        QVERIFY(!target.Cancel);
        QCOMPARE(target.ConnectionPath, QDir(folder).filePath(QStringLiteral("team.db")));
        QCOMPARE(target.DataBaseIndex, 0);
    }

    // The whole road: the stored setting fails, the user names the database
    // in the window, it opens and becomes the setting.
    void chosenDatabaseOpensAndIsStored()
    {
        testsupport::TempRegistry reg;
        testsupport::TestDatabase t;
        const auto cs = platform::db::ConnectionString::parse(t.connectionText());
        ConnectionObj::setDialog(&m_windows);
        pickwell::ScriptedAnswers boxes;
        whenShown<ConnectWindow>([cs](ConnectWindow *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            if (testsupport::TestDatabase::onPostgres()) {
                choose(w, ConnectWindow::ServerPosition);
                QTest::keyClicks(w->txtServerName(), cs.value(QStringLiteral("server")));
                QTest::keyClicks(w->txtPort(), cs.value(QStringLiteral("port")));
                QTest::keyClicks(w->txtUserId(), cs.value(QStringLiteral("uid")));
                QTest::keyClicks(w->txtPassword(), QStringLiteral("typed-secret"));
                QTest::keyClicks(w->txtDataBaseName(), cs.value(QStringLiteral("database")));
            } else {
                QTest::keyClicks(w->txtDbpath(), cs.value(QStringLiteral("data source")));
            }
            click(w->cmdOK());
        });
        ConnectionObj c;
        auto db = c.GetConnected(3);
        ConnectionObj::setDialog(nullptr);
        QVERIFY(db && db->isOpen());
        QCOMPARE(boxes.count(), 0);
        const QString stored =
            platform::Registry().value(ConnectionObj::RegistryKey, ConnectionObj::DbPathValue);
        QVERIFY(!stored.contains(QStringLiteral("typed-secret")));
        const auto kept = platform::db::ConnectionString::parse(stored);
        if (testsupport::TestDatabase::onPostgres()) {
            QCOMPARE(kept.value(QStringLiteral("database")), cs.value(QStringLiteral("database")));
        } else {
            QCOMPARE(kept.value(QStringLiteral("data source")),
                     cs.value(QStringLiteral("data source")));
        }
        platform::db::Database again;
        QVERIFY(c.CheckConnection(stored, again));
    }
};

QTEST_MAIN(TestConnectWindow)
#include "tst_connectwindow.moc"
