// The address book on a desk: opened from the client's Tools menu, a contact
// entered by keyboard alone through the entry-type chooser and the contact
// sheet, found again by the search box, and the window closed with Escape.
#include "desktopsuite.h"
#include "platform/db/connectionstring.h"
#include "platform/db/database.h"

using desktoptest::Suite;

namespace {

QString storedName(const QString &file, const QString &email)
{
    platform::db::Database db;
    db.setConnectionString(platform::db::ConnectionString::sqliteFile(file).toString());
    try {
        db.open();
        return db
            .scalar(QStringLiteral("SELECT sDisplayname FROM tCustomer WHERE sEMail = ?"), {email})
            .toString();
    } catch (const std::exception &) {
        return QString();
    }
}

} // namespace

class TestDesktopAddressBook : public QObject
{
    Q_OBJECT

private slots:
    void newContactByKeyboard()
    {
        Suite s;
        QVERIFY2(s.d().isUp(), qPrintable(s.d().failure()));
        QVERIFY(s.prepare());
        // Logged on, the client's window comes after the boxes of a first run.
        std::unique_ptr<testsupport::DesktopProgram> client;
        const quint64 main =
            desktoptest::clientLoggedOn(s, client, QStringLiteral("addressbook-0"));
        QVERIFY2(main, qPrintable(client->output()));
        testsupport::Desktop &d = s.d();
        const qint64 pid = client->pid();

        // Tools, Address Book: the first entry of the menu.
        const QList<quint64> beforeMenu = d.windowsOf(pid, QStringLiteral(".*"));
        d.key(QStringLiteral("alt+t"));
        QVERIFY2(desktoptest::waitForNewWindow(d, pid, beforeMenu), "Alt+T opened no Tools menu");
        d.key(QStringLiteral("Return"));
        const quint64 book = d.waitForWindow(pid, QStringLiteral("^Address Book$"));
        QVERIFY2(book, "the Tools menu opened no address book");
        QVERIFY(d.waitForActive(book));
        QCOMPARE(d.topmostOf(d.windowsOf(pid, QStringLiteral(".*"))), book);
        d.screenshot(QStringLiteral("addressbook-1-empty"));

        // Ctrl+N: the entry-type chooser, Enter for its list, then the sheet.
        d.key(QStringLiteral("ctrl+n"));
        const quint64 chooser = d.waitForWindow(pid, QStringLiteral("^New Entry Type$"));
        QVERIFY2(chooser, "Ctrl+N opened no entry-type chooser");
        QVERIFY(d.waitForActive(chooser));
        d.screenshot(QStringLiteral("addressbook-2-type"));
        d.key(QStringLiteral("Return"));
        const quint64 sheet = d.waitForWindow(pid, QStringLiteral("^Contact Properties$"));
        QVERIFY2(sheet, "the chooser's OK opened no contact sheet");
        QVERIFY(d.waitUntilGone(chooser));
        QVERIFY(d.waitForActive(sheet));

        // First name, five tabs to the display name, one more to the address.
        d.type(QStringLiteral("Ann"));
        for (int i = 0; i < 5; ++i)
            d.key(QStringLiteral("Tab"));
        d.type(QStringLiteral("Ann Lee"));
        d.key(QStringLiteral("Tab"));
        d.type(QStringLiteral("ann@desk.example"));
        d.screenshot(QStringLiteral("addressbook-3-sheet"));
        // Enter is OK: the typed address goes on the list, then the contact is saved.
        d.key(QStringLiteral("Return"));
        QVERIFY2(d.waitUntilGone(sheet), "Enter left the sheet open");
        QVERIFY(d.waitForActive(book));
        QTRY_COMPARE_WITH_TIMEOUT(storedName(s.database(), QStringLiteral("ann@desk.example")),
                                  QStringLiteral("Ann Lee"), 10000);

        // The search box (Alt+N) finds the new row; the list shows it selected.
        d.key(QStringLiteral("alt+n"));
        d.type(QStringLiteral("ann"));
        QVERIFY(
            !desktoptest::settledShot(d, QStringLiteral("addressbook-4-found"), d.geometry(book))
                 .isNull());

        // Escape closes the address book, Alt+F4 the client.
        d.key(QStringLiteral("Escape"));
        QVERIFY2(d.waitUntilGone(book), "Escape left the address book open");
        QVERIFY(d.waitForActive(main));
        d.key(QStringLiteral("alt+F4"));
        QCOMPARE(client->waitForEnd(20000), 0);
    }
};

QTEST_GUILESS_MAIN(TestDesktopAddressBook)
#include "tst_desktop_addressbook.moc"
