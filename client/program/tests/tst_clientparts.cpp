#include "client/core/addressbook.h"
#include "client/core/application.h"
#include "client/core/clientstate.h"
#include "client/core/graphcontrol.h"
#include "client/core/knowledgebase.h"
#include "client/core/messagewindow.h"
#include "client/core/replytemplates.h"
#include "client/core/reportlauncher.h"
#include "client/core/tests/recordinglibrary.h"
#include "client/mainwindow/contavobook.h"
#include "client/program/clientparts.h"
#include "contacts/windows/addressbookwindows.h"
#include "platform/core/comerror.h"
#include "views/find/findlibrary.h"
#include "views/view/viewlibrary.h"
#include "views/windows/frmfind.h"
#include "views/windows/searchwindow.h"
#include "views/windows/viewbuilderwindow.h"

#include <QTest>

namespace {

// The error number of what `call` throws, 0 when it throws nothing.
long thrown(const std::function<void()> &call)
{
    try {
        call();
    } catch (const platform::ComError &e) {
        return e.number();
    }
    return 0;
}

} // namespace

class TestClientParts : public QObject
{
    Q_OBJECT

private slots:
    void startInstallsTheSearchWindowAndViewBuilder()
    {
        {
            const mainwindow::ClientParts parts;
            QVERIFY(
                dynamic_cast<viewwindows::SearchWindow *>(find::FindLibrary::instance().dialog));
            QVERIFY(dynamic_cast<viewwindows::ViewBuilderWindow *>(
                view::ViewLibrary::instance().builder));
            QVERIFY(pendrel::MessageWindow::hasFactory());
            QVERIFY(dynamic_cast<contavos::AddressBookWindows *>(
                contavos::ContavoWindows::create().get()));
            pendrel::client().Contavo.reset();
            QVERIFY(dynamic_cast<mainwindow::ContavoBook *>(&pendrel::AddressBook::current()));
            pendrel::client().Contavo.reset();
        }
        QVERIFY(!pendrel::MessageWindow::hasFactory());
        QVERIFY(!find::FindLibrary::instance().dialog);
        QVERIFY(!view::ViewLibrary::instance().builder);
        QVERIFY(!contavos::ContavoWindows::hasFactory());
        QVERIFY(!pendrel::AddressBook::hasFactory());
    }

    // Without a maker each window says what it does; with one it is what the maker made.
    void withoutAMakerEachPartSaysSo()
    {
        pendrel::client().Contavo.reset();
        QCOMPARE(thrown([] { pendrel::AddressBook::current(); }), 429L);
        pendrel::Application app;
        QCOMPARE(thrown([&] { pendrel::ReplyTemplates::of(app); }), 429L);
        QVERIFY(!pendrel::KnowledgeBase::create());
        QCOMPARE(thrown([] { pendrel::ReportLauncher::create(); }), 429L);
        QVERIFY(!pendrel::GraphControl::create(nullptr));
        QCOMPARE(thrown([] { pendrel::MessageWindow::create(); }), 429L);
    }

    void keptPartsAreMadeOnce()
    {
        QStringList log;
        int made = 0;
        pendrel::AddressBook::setFactory([&] {
            ++made;
            return std::make_shared<clienttest::RecordingAddressBook>(log, "Contavo");
        });
        pendrel::ReplyTemplates::setFactory([&] {
            ++made;
            return std::make_shared<clienttest::RecordingTemplates>(log, "Template");
        });
        pendrel::client().Contavo.reset();
        pendrel::Application app;
        pendrel::AddressBook &book = pendrel::AddressBook::current();
        QCOMPARE(&pendrel::AddressBook::current(), &book);
        QCOMPARE(pendrel::client().Contavo.get(), &book);
        pendrel::ReplyTemplates &templates = pendrel::ReplyTemplates::of(app);
        QCOMPARE(&pendrel::ReplyTemplates::of(app), &templates);
        QCOMPARE(app.Template.get(), &templates);
        QCOMPARE(made, 2);
        pendrel::AddressBook::setFactory(nullptr);
        pendrel::ReplyTemplates::setFactory(nullptr);
        pendrel::client().Contavo.reset();
    }
};

QTEST_MAIN(TestClientParts)
#include "tst_clientparts.moc"
