// Every top-level window of the suite, opened on a small screen (800 x 600) through the
// keeper the programs install at start: its frame lies inside the screen's room and it
// is no smaller than its contents ask. A picture of each goes to
// build/screenshots/onscreen/.
#include "aids/spelling/frmsuggestion.h"
#include "client/dialogs/frmcolumns.h"
#include "client/mainwindow/frmabout.h"
#include "client/mainwindow/frmprogress.h"
#include "client/mainwindow/frmsplash.h"
#include "console/mainwindow/splashwindow.h"
#include "contacts/windows/smallwindows.h"
#include "controls/mailedit/finddialog.h"
#include "dialogs/browsewindow.h"
#include "dialogs/cdlg.h"
#include "dialogs/colourwindow.h"
#include "dialogs/fontwindow.h"
#include "dialogs/messageboxwindow.h"
#include "dialogs/opensavewindow.h"
#include "dialogs/printwindow.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/style/onscreen.h"
#include "platform/style/suitelook.h"
#include "reports/viewer/frmmdigazetto.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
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

} // namespace

class TestWindowsOnScreen : public QObject
{
    Q_OBJECT

    using Opener = std::function<QWidget *()>;

    std::unique_ptr<testsupport::TestDatabase> m_db;
    QPrinter m_printer;
    std::map<QString, Opener> m_openers;

    void add(const QString &name, Opener open) { m_openers[name] = std::move(open); }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->size(), SmallScreen);
        platform::style::installSuiteLook();
        platform::style::keepWindowsOnScreen();
        m_db = std::make_unique<testsupport::TestDatabase>();
        pickwell::cdlg().Connection(m_db->shared());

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
    }

    void cleanupTestCase()
    {
        pickwell::cdlg().DisConnect();
        m_db.reset();
    }

    void opensWholeOnASmallScreen_data()
    {
        QTest::addColumn<QString>("name");
        for (const auto &[name, open] : m_openers)
            QTest::newRow(qPrintable(name)) << name;
    }
    void opensWholeOnASmallScreen()
    {
        QFETCH(QString, name);
        QPointer<QWidget> window = m_openers.at(name)();
        QVERIFY(window);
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
        QString file = name;
        file.replace(QLatin1Char(' '), QLatin1Char('-'));
        QVERIFY(dialogtesting::saveScreenshot(*window, file + QStringLiteral(".png")));
        window->close();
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
