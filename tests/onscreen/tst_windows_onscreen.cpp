// Every top-level window of the suite, opened on a small screen (800 x 600) through the
// keeper the programs install at start, as it opens and from a place mostly off the
// screen: its frame lies inside the screen's room and it is no smaller than its contents
// ask. A picture of each goes to
// build/screenshots/onscreen/.
#include "aids/knowledgebase/ckb.h"
#include "aids/knowledgebase/frmarticlecaption.h"
#include "aids/knowledgebase/frmkbmain.h"
#include "aids/spelling/frmsuggestion.h"
#include "aids/templates/frmtemplate.h"
#include "aids/templates/templateobject.h"
#include "client/core/browserwindow.h"
#include "client/dialogs/frmcategory.h"
#include "client/dialogs/frmcolumns.h"
#include "client/dialogs/frmcomment.h"
#include "client/mainwindow/frmabout.h"
#include "client/mainwindow/frmprogress.h"
#include "client/mainwindow/frmsplash.h"
#include "client/mainwindow/mdipendrel.h"
#include "connection/connectionobj.h"
#include "connection/dialogs/connectwindow.h"
#include "console/mainwindow/splashwindow.h"
#include "console/records/account.h"
#include "console/records/console.h"
#include "console/windows/frmaccountproperty.h"
#include "console/windows/frmconsole.h"
#include "contacts/contavo.h"
#include "contacts/libraryconnection.h"
#include "contacts/windows/frmaddmain.h"
#include "contacts/windows/frmbrowse.h"
#include "contacts/windows/frmview.h"
#include "dialogs/browsewindow.h"
#include "dialogs/cdlg.h"
#include "dialogs/colourwindow.h"
#include "dialogs/fontwindow.h"
#include "dialogs/messageboxwindow.h"
#include "dialogs/opensavewindow.h"
#include "dialogs/printwindow.h"
#include "dialogs/tests/dialogtesting.h"
#include "mailedit/finddialog.h"
#include "platform/core/comerror.h"
#include "platform/style/onscreen.h"
#include "platform/style/suitelook.h"
#include "reports/controls/reportparametercontrol.h"
#include "reports/graphs/frmprint.h"
#include "reports/launcher/frmparams.h"
#include "reports/launcher/frmrptlauncher.h"
#include "reports/launcher/launcherstate.h"
#include "reports/viewer/frmmdigazetto.h"
#include "user/dialogs/changepasswordwindow.h"
#include "user/dialogs/logonwindow.h"
#include "user/dialogs/optionswindow.h"
#include "user/dialogs/userpropertieswindow.h"
#include "user/users.h"
#include "vaultkit/databaseform.h"
#include "vaultkit/dbutility.h"
#include "vaultkit/tests/toolfixture.h"
#include "views/find/findobject.h"
#include "views/view/viewobject.h"
#include "views/windows/frmfind.h"
#include "views/windows/frmview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

namespace {

// The room of the small screen the test runs on.
constexpr QSize SmallScreen(800, 600);

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The browser window as the client's small dialogs see it, with nothing selected.
class NoBrowser : public clientdialogs::BrowserWindow
{
public:
    void UserMessageAssign(qint32) override {}
    pendrel::Message *MessageObj() override { return nullptr; }
    void ThreadMessagePopulate() override {}
    QPixmap closePicture() override { return {}; }
    void popUpCategoryBand(bool) override {}
    QString LoadResString(int) override { return {}; }
};

} // namespace

class TestWindowsOnScreen : public QObject
{
    Q_OBJECT

    using Opener = std::function<QWidget *()>;

    // One database, named by the stored setting as the programs find it, with an
    // administrator logged on, and the objects whose windows are opened.
    struct Objects
    {
        vaulttest::ToolFixture f;
        user::Users admin;
        connection::ConnectionObj connection;
        wardell::Console settings;
        wardell::Account account;
        templatelib::TemplateObject templates;
        lorekeep::cKB kb;
        contavos::Contavo book;
        vaultkit::DBUtility tool;
        find::FindObject search;
        view::ViewObject view;
        NoBrowser browser;
        QWidget chart;
    };
    std::unique_ptr<Objects> m_o;
    QPrinter m_printer;
    std::map<QString, Opener> m_openers;
    // Windows their object keeps and deletes itself.
    QSet<QString> m_kept;

    void add(const QString &name, Opener open) { m_openers[name] = std::move(open); }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->size(), SmallScreen);
        platform::style::installSuiteLook();
        platform::style::keepWindowsOnScreen();
        m_o = std::make_unique<Objects>();
        const auto db = m_o->f.users.t.shared();
        pickwell::dialogs().Connection(db);
        QVERIFY(m_o->f.users.add(QStringLiteral("ADMIN"), QStringLiteral("pw"), true));
        QVERIFY(m_o->admin.Connect(db));
        QVERIFY(m_o->admin.logOn(QStringLiteral("ADMIN"), QStringLiteral("pw")).loggedOn);
        QVERIFY(m_o->settings.Connect(db));
        QVERIFY(m_o->account.Connect(db));
        QVERIFY(m_o->templates.Connect(db));
        m_o->kb.conKB(db);
        QVERIFY(m_o->book.Connect(db));
        QVERIFY(m_o->search.Connect(db));
        QVERIFY(m_o->view.Connect(db));
        sumtrel::registerParameterControls();
        lofrano::launcher().connection = db;

        add(QStringLiteral("message box"), [] {
            pickwell::MessageBoxRequest request;
            request.text = QStringLiteral("The mail could not be sent because the server did not "
                                          "answer in time.\nTry again later.");
            request.caption = pickwell::SaysCaption;
            request.buttons = pickwell::PendrelYesNoCancel;
            return new pickwell::MessageBoxWindow(request);
        });
        add(QStringLiteral("open file"), [] {
            return new pickwell::OpenSaveWindow(pickwell::OpenSaveWindow::OpenMode,
                                                QStringLiteral("Open"));
        });
        add(QStringLiteral("save file"), [] {
            return new pickwell::OpenSaveWindow(pickwell::OpenSaveWindow::SaveMode,
                                                QStringLiteral("Save As"));
        });
        add(QStringLiteral("folder browser"), [] { return new pickwell::BrowseWindow; });
        add(QStringLiteral("colour"), [] { return new pickwell::ColourWindow; });
        add(QStringLiteral("font"), [] { return new pickwell::FontWindow; });
        add(QStringLiteral("print"), [this] { return new pickwell::PrintWindow(m_printer); });
        add(QStringLiteral("find in mail"), [] { return new scrivo::FindDialog; });
        add(QStringLiteral("suggestions"), [] { return new lexaro::frmSuggestion; });
        add(QStringLiteral("about"), [] { return new mainwindow::frmAbout; });
        add(QStringLiteral("client splash"), [] { return new mainwindow::frmSplash; });
        add(QStringLiteral("progress"), [] { return &mainwindow::frmProgress::instance(); });
        add(QStringLiteral("columns"), [] { return new clientdialogs::frmColumns; });
        add(QStringLiteral("contact export"), [] { return new contavos::frmBrowse; });
        add(QStringLiteral("merged names"), [] {
            return new contavos::frmView(
                {QStringLiteral("Ann Archer"), QStringLiteral("Bob Baker")});
        });
        add(QStringLiteral("report viewer"), [] { return new gazetto::frmMdiGazetto; });
        add(QStringLiteral("console splash"), [] { return new wardell::SplashWindow; });

        add(QStringLiteral("connect"),
            [this] { return new connection::ConnectWindow(m_o->connection); });
        add(QStringLiteral("log on"), [this] { return new user::LogonWindow(m_o->admin); });
        add(QStringLiteral("change password"),
            [this] { return new user::ChangePasswordWindow(m_o->admin); });
        add(QStringLiteral("options"), [this] { return new user::OptionsWindow(m_o->admin); });
        add(QStringLiteral("user properties"),
            [this] { return new user::UserPropertiesWindow(m_o->admin, QStringLiteral("ADD")); });
        add(QStringLiteral("server settings"),
            [this] { return new wardell::frmConsole(m_o->settings); });
        add(QStringLiteral("account"), [this] {
            return new wardell::frmAccountProperty(m_o->account, QStringLiteral("ADD"));
        });
        add(QStringLiteral("templates"),
            [this] { return new templatelib::frmTemplate(m_o->templates); });
        add(QStringLiteral("knowledge base"), [this] { return new lorekeep::frmKBmain(m_o->kb); });
        add(QStringLiteral("article caption"),
            [this] { return new lorekeep::frmArticleCaption(m_o->kb); });
        add(QStringLiteral("address book"), [this] { return new contavos::frmAddmain(m_o->book); });
        add(QStringLiteral("database tool"), [this] {
            m_o->tool.Show();
            return m_o->tool.form();
        });
        add(QStringLiteral("client"), [] { return new mainwindow::mdiPendrel; });
        add(QStringLiteral("search"),
            [this] { return new viewwindows::frmFind(m_o->search, nullptr); });
        add(QStringLiteral("view builder"), [this] { return new viewwindows::frmView(m_o->view); });
        add(QStringLiteral("categories"),
            [this] { return new clientdialogs::frmCategory(m_o->browser); });
        add(QStringLiteral("comment"),
            [this] { return new clientdialogs::frmComment(m_o->browser); });
        add(QStringLiteral("chart print"), [this] { return new plotwise::frmPrint(&m_o->chart); });
        add(QStringLiteral("report launcher"), [] { return new lofrano::frmRptLauncher; });
        for (const char *control : {"MailsRecvd", "Openthreadsbycategory", "OpenthreadsbyCustomer",
                                    "ThreadClosedByOwnerByDate", "MessagesByOwnerByCategory",
                                    "MessagesOpenByAge", "MailsInVsMailsOut", "CustomersByOwner"}) {
            const QString key = QStringLiteral("reports.") + QLatin1String(control);
            add(QStringLiteral("parameters ") + QLatin1String(control), [key] {
                auto *screen = new lofrano::frmParams;
                screen->setControlName(key);
                screen->build();
                return screen;
            });
        }
        m_kept = {QStringLiteral("progress"), QStringLiteral("database tool")};
    }

    void cleanupTestCase()
    {
        pickwell::dialogs().DisConnect();
        lofrano::launcher().connection.reset();
        m_o->search.DisConnect();
        m_o->view.DisConnect();
        m_o->templates.Disconnect();
        m_o->kb.Disconnect();
        m_o->settings.Disconnect();
        m_o->account.Disconnect();
        contavos::setLibraryConnection(nullptr);
        m_o.reset();
    }

    // Each window as it opens, and from a place it was given that lies mostly off the
    // screen (a place kept from a larger screen).
    void opensWholeOnASmallScreen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("offScreen");
        for (const auto &[name, open] : m_openers) {
            QTest::newRow(qPrintable(name)) << name << false;
            QTest::newRow(qPrintable(name + QStringLiteral(", placed off"))) << name << true;
        }
    }
    void opensWholeOnASmallScreen()
    {
        QFETCH(QString, name);
        QFETCH(bool, offScreen);
        QPointer<QWidget> window;
        try {
            window = m_openers.at(name)();
        } catch (const platform::ComError &e) {
            QFAIL(qPrintable(e.description()));
        }
        QVERIFY(window);
        if (offScreen) {
            window->hide(); // one its object showed already is shown again there
            window->move(SmallScreen.width() - 60, SmallScreen.height() - 40);
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect room = window->screen()->availableGeometry();
        QVERIFY2(
            room.contains(window->frameGeometry()),
            qPrintable(text(window->frameGeometry()) + QStringLiteral(" outside ") + text(room)));
        const QSize contents = window->minimumSizeHint();
        if (contents.isValid())
            QVERIFY2(window->width() >= contents.width() && window->height() >= contents.height(),
                     qPrintable(QStringLiteral("%1x%2, its contents %3x%4")
                                    .arg(window->width())
                                    .arg(window->height())
                                    .arg(contents.width())
                                    .arg(contents.height())));
        if (!offScreen) {
            QString file = name;
            file.replace(QLatin1Char(' '), QLatin1Char('-'));
            QVERIFY(dialogtesting::saveScreenshot(*window, file + QStringLiteral(".png")));
        }
        window->close();
        if (!m_kept.contains(name))
            delete window;
    }
};

int main(int argc, char **argv)
{
    // Qt's offscreen platform with one screen of the size of a small desktop.
    const QString config = QDir(QDir::tempPath())
                               .filePath(QStringLiteral("quorvel-small-screen-%1.json")
                                             .arg(QCoreApplication::applicationPid()));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"small\", \"x\": 0, \"y\": 0, "
                              "\"width\": %1, \"height\": %2, \"logicalDpi\": 96}]}")
                   .arg(SmallScreen.width())
                   .arg(SmallScreen.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    int status = 0;
    {
        QApplication app(argc, argv);
        TestWindowsOnScreen test;
        status = QTest::qExec(&test, argc, argv);
    }
    QFile::remove(config);
    return status;
}

#include "tst_windows_onscreen.moc"
