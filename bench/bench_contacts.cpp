// The address book at 100,000 contacts and 500 groups of up to 200 members:
// resolving the 50 names of a mail's address fields (3 of them groups of 200),
// the first rows of the picker's list of one entry type, and the export.
// Each figure is the median of 3 runs after one warm-up run; SQLite first,
// then PostgreSQL (QUORVEL_BENCH_PG, or a throw-away server). The address book's
// main window, offscreen: opened until its first rows are painted, and one
// keystroke of its search box; the recipient picker opened until its book list
// is painted.
#include "bench/benchmedian.h"
#include "bench/benchserver.h"
#include "contacts/contactexport.h"
#include "contacts/contacttexts.h"
#include "contacts/contavo.h"
#include "contacts/recipientresolution.h"
#include "contacts/windows/frmaddmain.h"
#include "contacts/windows/frmrecipients.h"
#include "controls/flatlist/flistview.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "schema/deliveredschema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

using platform::db::Database;

namespace {

struct Sizes
{
    int contacts;
    int groups;
};

constexpr int PickerFirstRows = 50;
constexpr int NamesResolved = 50;
constexpr int BigGroups = 3;

void buildBook(Database &db, const Sizes &s)
{
    platform::db::Transaction tx(db);
    const QString numbers =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                       "FROM n WHERE i < ?) ");
    // Two contacts in three on the customer list, the rest personal.
    db.execute(numbers + QStringLiteral(
                             "INSERT INTO tCustomer (nCustID, sFirstName, sLastName, sDisplayname, "
                             "sEMail, sEMailKey, sHomephone, sOfficephone, scompanyname, "
                             "nCustType, nrefCustid, bCustDefault) SELECT i, 'First' || i, "
                             "'Last' || i, 'Contact ' || i, 'c' || i || '@bench.example', "
                             "'c' || i || '@bench.example', '555-' || i, '556-' || i, "
                             "'Company ' || (i % 97), CASE WHEN i % 3 = 0 THEN 2 ELSE 1 END, i, 0 "
                             "FROM n"),
               {s.contacts});
    db.execute(numbers + QStringLiteral("INSERT INTO tGroup (nGroupId, sGroupName, nGroupType) "
                                        "SELECT i, 'Group ' || i, 1 FROM n"),
               {s.groups});
    // Group g has 200 members for the first three, else 1 to 200.
    db.execute(numbers + QStringLiteral(
                             "INSERT INTO tGroupMembers (nGroupId, nCustId, sgroupmembers) "
                             "SELECT g, m, 'Contact ' || m FROM (SELECT (i - 1) / 200 + 1 AS g, "
                             "((((i - 1) / 200 + 1) * 211 + ((i - 1) % 200) * 7) % ?) + 1 AS m, "
                             "(i - 1) % 200 AS k FROM n) x WHERE k < CASE WHEN g <= ? THEN 200 "
                             "ELSE (g * 37) % 200 + 1 END"),
               {s.groups * 200, s.contacts, BigGroups});
    tx.commit();
}

double timed(const std::function<void()> &work)
{
    work(); // warm caches
    std::vector<double> ms;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return bench::median(ms);
}

void reportWindow(QTextStream &out, const QString &backend, const std::shared_ptr<Database> &db)
{
    contavos::Contavo book;
    book.Connect(db);
    book.Entrytype = contavos::CustomerListType;
    const double open = timed([&] {
        contavos::frmAddmain window(book);
        window.show();
        window.lstvwMailAddress()->viewport()->repaint();
        QApplication::processEvents();
    });
    out << "contacts_" << backend << "_main_window_first_rows_ms: " << open << "\n";
    // The rest of the book comes in slices while the window waits for the user.
    const double whole = timed([&] {
        contavos::frmAddmain window(book);
        window.show();
        while (window.filling())
            QApplication::processEvents();
    });
    out << "contacts_" << backend << "_main_window_whole_list_ms: " << whole << "\n";
    contavos::frmAddmain window(book);
    window.show();
    while (window.filling())
        QApplication::processEvents();
    int key = 0;
    // A text no row begins with: the search reads every row.
    const double keystroke = timed([&] {
        window.txtSearchname()->setText(QStringLiteral("Contact x") + QString::number(++key));
    });
    out << "contacts_" << backend << "_main_window_search_keystroke_ms: " << keystroke << "\n";
    // The message window's To button: the picker with its book list painted.
    const double picker = timed([&] {
        contavos::frmRecipients window(book, contavos::PickerLists{});
        window.show();
        window.lstvwRecipients()->viewport()->repaint();
        QApplication::processEvents();
    });
    out << "contacts_" << backend << "_picker_window_first_rows_ms: " << picker << "\n";
    book.Disconnect();
}

void report(QTextStream &out, const QString &backend, const std::shared_ptr<Database> &shared,
            const Sizes &s, const QString &dir)
{
    Database &db = *shared;
    buildBook(db, s);
    db.execute(QStringLiteral("ANALYZE"));
    QStringList names;
    for (int g = 1; g <= BigGroups; ++g)
        names << QStringLiteral(" Group %1 ").arg(g);
    for (int i = 0; names.size() < NamesResolved; ++i)
        names << QStringLiteral("contact %1").arg(1 + (i * 1999) % s.contacts);
    int resolved = 0;
    const double resolve = timed([&] {
        resolved = 0;
        for (const QString &n : names)
            resolved += int(contavos::resolveName(db, n).size());
    });
    out << "contacts_" << backend << "_resolve_50_names_ms: " << resolve << "\n";
    out << "contacts_" << backend << "_resolve_50_names_recipients: " << resolved << "\n";

    const double picker = timed([&] {
        auto cursor = db.openCursor(QStringLiteral("SELECT nCustID, sDisplayname, sEMail, "
                                                   "sHomephone, sOfficephone, nCustType, "
                                                   "bCustDefault FROM tCustomer "
                                                   "WHERE nCustType = ?"),
                                    {1});
        platform::db::Row row;
        for (int i = 0; i < PickerFirstRows && cursor->next(row); ++i) {
        }
    });
    out << "contacts_" << backend << "_picker_first_rows_ms: " << picker << "\n";

    const QString path = dir + QStringLiteral("/export-") + backend + QStringLiteral(".csv");
    const double exported = timed([&] { contavos::writeExport(db, path); });
    out << "contacts_" << backend << "_export_ms: " << exported << "\n";
    reportWindow(out, backend, shared);
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const Sizes s = qEnvironmentVariableIsSet("BENCH_QUICK") ? Sizes{5000, 50} : Sizes{100000, 500};
    out << "contacts_contacts: " << s.contacts << "\ncontacts_groups: " << s.groups << "\n";
    try {
        QTemporaryDir dir;
        bench::openToServer(dir.path());
        const QString path = dir.filePath(QStringLiteral("bench.db"));
        schema::createSqliteFile(path);
        auto db = std::make_shared<Database>();
        db->setConnectionString(platform::db::ConnectionString::sqliteFile(path).toString());
        db->open();
        report(out, QStringLiteral("sqlite"), db, s, dir.path());

        bench::BenchServer server(dir.filePath(QStringLiteral("pg")), QStringLiteral("qvcontacts"));
        if (!server.connectionText().isEmpty()) {
            auto pdb = std::make_shared<Database>();
            pdb->setConnectionString(server.connectionText());
            pdb->open();
            report(out, QStringLiteral("pg"), pdb, s, dir.path());
        } else {
            out << "contacts_pg: skipped (no PostgreSQL server could be started)\n";
        }
    } catch (const platform::ComError &e) {
        QTextStream(stderr) << "bench_contacts failed: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
