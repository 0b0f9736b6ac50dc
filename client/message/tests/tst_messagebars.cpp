// The message window's tools, bands, palette and the commands behind them.
#include "aids/knowledgebase/ckb.h"
#include "aids/spelling/engine.h"
#include "aids/spelling/frmsuggestion.h"
#include "aids/spelling/spellsession.h"
#include "aids/spelling/tests/spelltesting.h"
#include "aids/spelling/textcontrol.h"
#include "aids/spelling/typingchecker.h"
#include "client/core/addressbook.h"
#include "client/core/application.h"
#include "client/core/attachments.h"
#include "client/core/clientstate.h"
#include "client/core/message.h"
#include "client/core/tests/clientfixture.h"
#include "client/mainwindow/aidlibraries.h"
#include "client/mainwindow/mdipendrel.h"
#include "client/mainwindow/tests/mainwindowtesting.h"
#include "client/message/frmmessage.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "dialogs/fontwindow.h"
#include "dialogs/opensavewindow.h"
#include "dialogs/tests/dialogtesting.h"
#include "mailedit/mailconstants.h"
#include "mailedit/uctlmailedit.h"
#include "platform/core/comerror.h"
#include "platform/style/colours.h"
#include "tests/support/screenshots.h"
#include "tests/support/tempregistry.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

using commandbar::Band;
using commandbar::Tool;
using message::frmMessage;

namespace {

// A book whose contact commands fail with the error asked for.
struct FailingBook : pendrel::AddressBook
{
    static inline long failure = 0;
    static inline QStringList calls;
    void setcreatetype(const QString &type) override
    {
        calls << "setcreatetype " + type;
        if (failure)
            throw platform::ComError(failure, QStringLiteral("test"), QStringLiteral("failed"));
    }
    void Entrytypeshow() override { calls << QStringLiteral("Entrytypeshow"); }
    void Contavo() override { calls << QStringLiteral("Contavo"); }
    bool Connect(std::shared_ptr<platform::db::Database>) override { return true; }
    bool Disconnect() override { return true; }
    contavos::Recipients DispProperties(const QString &name) override
    {
        calls << "DispProperties " + name;
        if (name != QLatin1String("Ann"))
            return {};
        contavos::AddressCollection ann;
        ann.DisplayName = name;
        ann.EMailId = QStringLiteral("ann@x.com");
        return {ann};
    }
    void ShowProperties(const QString &name) override { calls << "ShowProperties " + name; }
};

QStringList namesOf(const QList<Tool *> &tools)
{
    QStringList names;
    for (const Tool *t : tools)
        names << t->name();
    return names;
}

void shoot(QWidget *w, const QString &name)
{
    testsupport::saveScreenshot(w, name);
}

} // namespace

class TestMessageBars : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempRegistry> registry;
    std::unique_ptr<clienttest::Fixture> f;
    std::shared_ptr<pendrel::Message> m;
    QPointer<frmMessage> w;

    frmMessage *open(int action = pendrel::atcNew)
    {
        m = std::make_shared<pendrel::Message>();
        m->SetUser(f->user());
        m->setFrom(QStringLiteral("Customer <customer@example.com>"));
        m->setSubject(QStringLiteral("Order"));
        m->setBody(QStringLiteral("Where is my order?"));
        m->setAction(action);
        m->setShow(true);
        w = qobject_cast<frmMessage *>(m->window());
        return w;
    }
    commandbar::CommandBar &ab() { return w->ab(); }
    void click(const QString &name) { w->OnToolClick(ab().tool(name)); }

private slots:
    void init()
    {
        registry = std::make_unique<testsupport::TempRegistry>();
        spelltest::useDictionary(spelltest::fixture(QStringLiteral("small")));
        f = std::make_unique<clienttest::Fixture>();
        f->setCounter(QStringLiteral("Messages"), 100);
        pendrel::MessageWindow::setFactory([] { return new frmMessage; });
        pendrel::AddressBook::setFactory([] { return std::make_shared<FailingBook>(); });
        FailingBook::failure = 0;
        FailingBook::calls.clear();
        QVERIFY(open());
    }
    void cleanup()
    {
        for (pendrel::MessageWindow *window : pendrel::MessageWindow::openWindows())
            delete window;
        m.reset();
        pendrel::client().Contavo.reset();
        pendrel::AddressBook::setFactory(nullptr);
        pendrel::MessageWindow::setFactory(nullptr);
        f.reset();
        registry.reset();
    }

    void toolsMatchTheirTable()
    {
        QStringList made;
        for (const Tool *t : ab().tools())
            made << QStringLiteral("%1 %2").arg(t->id()).arg(t->name());
        const QStringList expected{
            "101 mnuFile",        "102 mnuEdit",         "103 mnuView",       "104 mnuInsert",
            "104 mnuFormat",      "105 mnuTools",        "106 mnuHelp",       "120 miFNew",
            "130 miFMailMessage", "131 miFBreak",        "132 miFContact",    "133 miFFolder",
            "201 miFNew",         "202 miFSend",         "203 miFSendclose",  "204 miFBreak",
            "205 miFSave",        "206 miFSattach",      "207 miFDelete",     "208 miFBreak1",
            "209 miFPrint",       "210 miFPrintSetup",   "211 miFBreak2",     "212 miFClose",
            "301 miEUndo",        "302 miERedo",         "303 miFBreak",      "304 miECut",
            "305 miECopy",        "306 miEPaste",        "307 miFBreak1",     "308 miEClear",
            "309 miESelectall",   "310 miFBreak2",       "320 miEFind",       "321 miEMessage",
            "322 miEMsgtxt",      "311 miEFind",         "420 miVItem",       "421 miVNext",
            "422 miVPrevious",    "423 miVBreak",        "424 miVNextUnread", "425 miVPrevUnread",
            "401 miVItem",        "402 miVBreak",        "404 miVBreak1",     "405 miVOptions",
            "406 miVBreak2",      "407 miVToolbar",      "408 miVStatusbar",  "501 miIFile",
            "502 miIObject",      "601 miFStyle",        "602 miFFont",       "603 miFParagraph",
            "604 miFBreak",       "100 tBackgroundColor"};
        // The design's right-click tools come first, the palette after miFBreak 604.
        const int start = int(made.indexOf(QStringLiteral("101 mnuFile")));
        QCOMPARE(made.mid(start, expected.size()), expected);
        const int swatches = start + int(expected.size());
        for (int n = 1; n <= 39; ++n)
            QCOMPARE(made[swatches + n - 1], QStringLiteral("%1 %2").arg(1999 + n).arg(n));
        const QStringList rest{
            "650 miFBackground",    "605 miFBackground",   "606 miFBreak1",
            "607 miFNormaltxt",     "608 miFRichtxt",      "701 miTSpelling",
            "702 miTChkNames",      "703 miTBreak",        "704 miTAddBook",
            "705 miTCustDatabase",  "801 miHAbout",        "801 tbrFile",
            "901 tbriSend",         "902 tbribreak",       "903 tbriCut",
            "904 tbriCopy",         "905 tbriPaste",       "906 tbribreak1",
            "907 tbriUndo",         "908 tbriRedo",        "909 tbribreak2",
            "910 tbriCheck",        "1000 tbriCheckMenu",  "1100 tbriCheckNoMenu",
            "911 tbriAddress",      "912 tbribreak3",      "913 tbriAttach",
            "914 tbriSave",         "915 tbriHelp",        "1001 tbrsFile",
            "1101 tbrsfontname",    "1101 tbrsfontsize1",  "1103 tbrsforecolor",
            "1104 tbrsbreak",       "1105 tbrsbold",       "1106 tbrsitalic",
            "1107 tbrsunderline",   "1108 tbrsbreak1",     "1109 tbrsalignleft",
            "1110 tbrsaligncenter", "1111 tbrsalignright", "1112 tbrsbreak2",
            "1113 tbrsbullets",     "1114 tbrsnumbering",  "1115 tbrsleftindent",
            "1116 tbrsrightindent", "1501 Standard",       "1502 Format"};
        QCOMPARE(made.mid(swatches + 39), rest);

        // A look-up by name gives the first made.
        QCOMPARE(ab().tool("miFNew")->id(), 120L);
        QCOMPARE(ab().tool("miFNew")->subBand(), QStringLiteral("miFSNew"));
        QCOMPARE(ab().tool("miEFind")->id(), 320L);
        QCOMPARE(ab().tool("miVItem")->id(), 420L);
        QCOMPARE(ab().tool("miFBackground")->id(), 650L);
        QCOMPARE(ab().tool("miHAbout")->caption(), QStringLiteral("&About Pendrel"));
        QCOMPARE(ab().tool("tbriHelp")->caption(), QStringLiteral("About Pendrel..."));
        QCOMPARE(ab().tool("tbriHelp")->tipText(), QStringLiteral("About Pendrel..."));
        QCOMPARE(ab().tool("miFSave")->tipText(), QString());
        Tool *send = ab().tool("tbriSend");
        QCOMPARE(send->caption(), QStringLiteral("Send"));
        QCOMPARE(send->displayStyle(), commandbar::DisplayStyle::PictureAndCaption);
        QCOMPARE(send->captionPosition(), 4);
        QCOMPARE(send->width(), 800);
        QCOMPARE(ab().tool("tbriCheck")->kind(), commandbar::ToolKind::DropDown);
        QCOMPARE(ab().tool("tbrsfontname")->kind(), commandbar::ToolKind::HostedControl);
        QCOMPARE(ab().tool("tbrsfontname")->hostedControl(), w->fcFont());
        QCOMPARE(ab().tool("tbrsfontsize1")->hostedControl(), w->fcFontSize());
        QCOMPARE(ab().tool("miEMessage")->category(), QStringLiteral("Find"));
        QCOMPARE(ab().tool("tbrFile")->category(), QStringLiteral("ToolBar"));
        QVERIFY(ab().tool("Standard")->checked());
        QVERIFY(ab().tool("Format")->checked());
        QVERIFY(!ab().tool("tbriSend")->picture().isNull());
        const QList<QPair<const char *, const char *>> keys{
            {"miFMailMessage", "Control+N"}, {"miECut", "Control+X"},
            {"miECopy", "Control+C"},        {"miEPaste", "Control+V"},
            {"miESelectall", "Control+A"},   {"miEMsgtxt", "Control+F"},
            {"miTSpelling", "F7"},           {"miHAbout", "F1"}};
        for (const auto &[name, key] : keys)
            QCOMPARE(ab().tool(name)->shortcuts(), QStringList{key});
    }

    void bandsMatchTheirTable_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QStringList>("tools");
        QTest::newRow("mnuMain") << "mnuMain"
                                 << QStringList{"mnuFile",   "mnuEdit",  "mnuView", "mnuInsert",
                                                "mnuFormat", "mnuTools", "mnuHelp"};
        QTest::newRow("mnuFile") << "mnuFile"
                                 << QStringList{"miFNew",        "miFSend",   "miFSendclose",
                                                "miFBreak",      "miFSave",   "miFSattach",
                                                "miFDelete",     "miFBreak1", "miFPrint",
                                                "miFPrintSetup", "miFBreak2", "miFClose"};
        QTest::newRow("mnuEdit") << "mnuEdit"
                                 << QStringList{"miEUndo",   "miERedo",  "miFBreak",
                                                "miECut",    "miECopy",  "miEPaste",
                                                "miFBreak1", "miEClear", "miESelectall",
                                                "miFBreak2", "miEFind"};
        QTest::newRow("mnuView") << "mnuView"
                                 << QStringList{"miVOptions", "miVBreak2", "miVToolbar"};
        QTest::newRow("mnuInsert") << "mnuInsert" << QStringList{"miIFile", "miIObject"};
        QTest::newRow("mnuFormat")
            << "mnuFormat" << QStringList{"miFFont",   "miFBreak",     "miFBackground",
                                          "miFBreak1", "miFNormaltxt", "miFRichtxt"};
        QTest::newRow("mnuTools") << "mnuTools"
                                  << QStringList{"miTSpelling", "miTChkNames", "miTBreak",
                                                 "miTAddBook", "miTCustDatabase"};
        QTest::newRow("mnuHelp") << "mnuHelp" << QStringList{"miHAbout"};
        QTest::newRow("miFSNew") << "miFSNew"
                                 << QStringList{"miFMailMessage", "miFBreak", "miFContact",
                                                "miFFolder"};
        QTest::newRow("miFSFind") << "miFSFind" << QStringList{"miEMsgtxt"};
        QTest::newRow("miVSItem") << "miVSItem"
                                  << QStringList{"miVNext", "miVPrevious", "miVBreak",
                                                 "miVNextUnread", "miVPrevUnread"};
        QTest::newRow("miTCheckSpell")
            << "miTCheckSpell" << QStringList{"tbriCheckMenu", "tbriCheckNoMenu"};
        QTest::newRow("tbrFile") << "tbrFile"
                                 << QStringList{"tbriSend",   "tbribreak",   "tbriCut",
                                                "tbriCopy",   "tbriPaste",   "tbribreak1",
                                                "tbriUndo",   "tbriRedo",    "tbribreak2",
                                                "tbriCheck",  "tbriAddress", "tbribreak3",
                                                "tbriAttach", "tbriSave",    "tbriHelp"};
        QTest::newRow("tbrsFile") << "tbrsFile"
                                  << QStringList{
                                         "tbrsfontname",    "tbrsfontsize1",  "tbrsforecolor",
                                         "tbrsbreak",       "tbrsbold",       "tbrsitalic",
                                         "tbrsunderline",   "tbrsbreak1",     "tbrsalignleft",
                                         "tbrsaligncenter", "tbrsalignright", "tbrsbreak2",
                                         "tbrsbullets",     "tbrsleftindent", "tbrsrightindent"};
        QTest::newRow("ToolBars") << "ToolBars" << QStringList{"Standard", "Format"};
        QTest::newRow("miFSFormat") << "miFSFormat" << QStringList{"tBackgroundColor"};
        QTest::newRow("RtclkToccbcc")
            << "RtclkToccbcc" << QStringList{"RtclkSelectAll", "Rtclkbreak", "RtclkProperties"};
        QTest::newRow("RtclkAttachments")
            << "RtclkAttachments" << QStringList{"RtclkAdd", "RtclkDeletefile"};
    }
    void bandsMatchTheirTable()
    {
        QFETCH(QString, band);
        QFETCH(QStringList, tools);
        QCOMPARE(namesOf(ab().band(band)->tools()), tools);
        // Every repeated name stands on a band as the first tool of that name.
        for (Tool *t : ab().band(band)->tools())
            QCOMPARE(t, ab().tool(t->name()));
    }

    void menusToolbarsAndPaletteAsShown()
    {
        QVERIFY(QTest::qWaitForWindowExposed(w->form()));
        QCOMPARE(ab().band("tbrsFile")->dockRow(), 2);
        QCOMPARE(ab().band("tbrFile")->caption(), QStringLiteral("Standard"));
        QCOMPARE(ab().band("tbrsFile")->caption(), QStringLiteral("Format"));
        QCOMPARE(ab().band("popColors")->caption(), QStringLiteral("Colors Popup Band"));
        // The menu bar's titles in order, though the Tools menu band came later.
        QStringList titles;
        for (QAction *a : w->form()->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles,
                 (QStringList{"&File", "&Edit", "&View", "&Insert", "F&ormat", "&Tools", "&Help"}));
        auto *standard = qobject_cast<QToolBar *>(ab().band("tbrFile")->widget());
        auto *format = qobject_cast<QToolBar *>(ab().band("tbrsFile")->widget());
        QVERIFY(standard && format);
        QVERIFY(format->geometry().top() >= standard->geometry().bottom());
        // The hosted boxes stand in the format toolbar and show the body's font.
        QVERIFY(w->fcFont()->isVisible());
        QVERIFY(!w->fcFont()->Text().isEmpty());
        QVERIFY(!w->fcFontSize()->Text().trimmed().isEmpty());
        QVERIFY(w->fcFont()->FlatItems()->Count() > 0);
        shoot(w->form(), QStringLiteral("message-toolbars.png"));
        shoot(standard, QStringLiteral("message-toolbar-standard.png"));
        shoot(format, QStringLiteral("message-toolbar-format.png"));

        // Each pop-up as it opens, the palette among them.
        for (const char *name :
             {"mnuFile", "mnuEdit", "mnuView", "mnuInsert", "mnuFormat", "mnuTools", "mnuHelp",
              "miFSNew", "miFSFind", "miTCheckSpell", "ToolBars", "miFSFormat", "popColors",
              "RtclkToccbcc", "RtclkAttachments"}) {
            Band *band = ab().band(name);
            band->popupMenu(w->form()->mapToGlobal(QPoint(40, 40)));
            QMenu *menu = nullptr;
            QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
            QCOMPARE(menu->actions().size(), band->count());
            if (QLatin1String(name) == QLatin1String("popColors")) {
                QCOMPARE(menu->actions().first()->text(), QStringLiteral("Color 1"));
                QCOMPARE(menu->actions().last()->text(), QStringLiteral("Color 39"));
            }
            shoot(menu, QStringLiteral("message-menu-%1.png").arg(QLatin1String(name)));
            menu->close();
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
    }

    void paletteSwatchesShowTheirColours()
    {
        const auto &table = pendrel::client().ColourPalette;
        for (int n : {1, 17, 27, 39}) {
            Tool *swatch = ab().tool(QString::number(n));
            QCOMPARE(swatch->caption(), QStringLiteral("Color %1").arg(n));
            QCOMPARE(swatch->displayStyle(), commandbar::DisplayStyle::PictureOnly);
            const QImage picture = swatch->picture().pixmap(12, 12).toImage();
            QCOMPARE(QColor(picture.pixel(6, 6)), platform::style::fromBgr(table[n - 1]));
        }
        QVERIFY_THROWS_EXCEPTION(platform::ComError, ab().tool(QStringLiteral("40")));
    }

    void shortcutsTriggerTheirTools()
    {
        QVERIFY(QTest::qWaitForWindowExposed(w->form()));
        w->form()->activateWindow();
        QTRY_VERIFY(w->form()->isActiveWindow());
        QStringList clicked;
        connect(&ab(), &commandbar::CommandBar::toolClick, this,
                [&](Tool *t) { clicked << t->name(); });
        w->UctlMailEdit1()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        QCOMPARE(clicked, (QStringList{"miFMailMessage", "miTSpelling"}));
    }

    // F7 checks the body with the window's own engine: the first misspelt word is offered.
    void spellingChecksTheBody()
    {
        QVERIFY(QTest::qWaitForWindowExposed(w->form()));
        w->form()->activateWindow();
        w->UctlMailEdit1()->setText(QStringLiteral("the cat sat on teh mat"));
        w->UctlMailEdit1()->setFocus();
        QStringList offered;
        connect(&w->spellEngine(), &lexaro::engine::sessionStarted, this,
                [&](lexaro::SpellSession *session) {
                    offered << session->word();
                    QTimer::singleShot(0, this, [this] {
                        if (lexaro::frmSuggestion *box = w->spellEngine().ShowSuggestion())
                            box->reject();
                    });
                });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        QCOMPARE(offered, QStringList{QStringLiteral("teh")});
        QVERIFY(!w->spellEngine().session());
    }

    void newMailMessageOpensAnotherWindow()
    {
        QStringList log;
        pendrel::BrowserPane::setFactory([&log](pendrel::MainFrame &) {
            return std::make_unique<mainwindowtest::RecordingBrowser>(log);
        });
        auto main = std::make_unique<mainwindow::mdiPendrel>();
        click("miFMailMessage");
        click("miFFolder");
        QCOMPARE(log, (QStringList{"NewMessage", "AddView"}));
        main.reset();
        pendrel::BrowserPane::setFactory(nullptr);
    }

    // The rows whose action opens a dialog: the open or save window comes up
    // (cancelled here), and nothing is attached or written.
    void dialogRowsOpenTheirDialog_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("mode");
        QTest::newRow("miFSave") << "miFSave" << int(pickwell::OpenSaveWindow::SaveMode);
        QTest::newRow("tbriSave") << "tbriSave" << int(pickwell::OpenSaveWindow::SaveMode);
        QTest::newRow("miIFile") << "miIFile" << int(pickwell::OpenSaveWindow::OpenMode);
        QTest::newRow("RtclkAdd") << "RtclkAdd" << int(pickwell::OpenSaveWindow::OpenMode);
    }
    void dialogRowsOpenTheirDialog()
    {
        QFETCH(QString, tool);
        QFETCH(int, mode);
        int shown = 0;
        dialogtesting::whenShown<pickwell::OpenSaveWindow>([&](pickwell::OpenSaveWindow *d) {
            shown = int(d->mode());
            QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
        });
        click(tool);
        QCOMPARE(shown, mode);
        QCOMPARE(m->Attachments()->Count(), 0);
        QVERIFY(w && w->form()->isVisible());
    }

    void otherRowsReachTheirAction()
    {
        click(QStringLiteral("tbriAddress"));
        click(QStringLiteral("miTAddBook"));
        QCOMPARE(FailingBook::calls, (QStringList{"Contavo", "Contavo"}));
        click(QStringLiteral("miFRichtxt"));
        click(QStringLiteral("miFNormaltxt"));
        QCOMPARE(w->UctlMailEdit1()->setCurrentView(), int(scrivo::cNormalTextView));
        // The view switch rewrote the body: closing asks first.
        f->boxes().enqueue(pickwell::AnswerYes);
        click(QStringLiteral("miFClose"));
        QTRY_VERIFY(!w);
    }

    // The font dialog's face, style and size reach the selection; a regular style
    // takes bold and italic off again, and never puts them back on.
    void fontDialogFormatsTheSelection()
    {
        click(QStringLiteral("miFRichtxt"));
        w->UctlMailEdit1()->setText(QStringLiteral("Your order left today."));
        QTextEdit *rich = w->UctlMailEdit1()->rtbRichTextCtrl();
        rich->selectAll();
        // Each twice: the style chosen is the style got, whatever the selection had.
        for (const char *style : {"Bold Italic", "Bold Italic", "Regular", "Regular"}) {
            bool chosen = false;
            dialogtesting::whenShown<pickwell::FontWindow>([&](pickwell::FontWindow *d) {
                chosen =
                    d->choose(1, QString::fromLatin1(style)) && d->choose(2, QStringLiteral("14"));
                QTest::mouseClick(d->okButton(), Qt::LeftButton);
            });
            click(QStringLiteral("miFFont"));
            QVERIFY(chosen);
            rich->selectAll();
            const QTextCharFormat format = rich->textCursor().charFormat();
            const bool boldItalic = QLatin1String(style) == QLatin1String("Bold Italic");
            QCOMPARE(format.fontWeight() >= QFont::Bold, boldItalic);
            QCOMPARE(format.fontItalic(), boldItalic);
            QCOMPARE(int(format.fontPointSize()), 14);
        }
    }

    void namesMatchWithoutRegardToCase()
    {
        w->rtfToCcBcc(1)->setPlainText(QStringLiteral("one@x.com"));
        w->OnToolClick(ab().addTool(9001, QStringLiteral("MIFSEND")));
        QTRY_VERIFY(!w);
        QCOMPARE(f->count(QStringLiteral("SELECT count(*) FROM tTempOutbox")), 1);
    }

    void editCommandsActOnTheFocusedField()
    {
        QVERIFY(QTest::qWaitForWindowExposed(w->form()));
        w->rtfToCcBcc(2)->setPlainText(QStringLiteral("ann@x.com;bob@x.com"));
        w->rtfToCcBcc(2)->setFocus();
        click(QStringLiteral("RtclkSelectAll"));
        QCOMPARE(w->rtfToCcBcc(2)->textCursor().selectedText(),
                 QStringLiteral("ann@x.com;bob@x.com"));
        click(QStringLiteral("tbriCut"));
        QCOMPARE(w->rtfToCcBcc(2)->toPlainText(), QString());
        click(QStringLiteral("miEUndo"));
        w->rtfSubject()->setFocus();
        click(QStringLiteral("miEPaste"));
        QCOMPARE(w->rtfSubject()->text(), QStringLiteral("ann@x.com;bob@x.com"));
    }

    void coloursAndFormatKeywords_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("entry"); // -1: the background stays
        QTest::newRow("1") << "1" << 0;
        QTest::newRow("17") << "17" << 16;
        QTest::newRow("39") << "39" << 38;
        QTest::newRow("0") << "0" << -1;
        QTest::newRow("41") << "41" << -1;
        QTest::newRow("a leaf without a command") << "miFPrint" << -1;
    }
    void coloursAndFormatKeywords()
    {
        QFETCH(QString, tool);
        QFETCH(int, entry);
        QVERIFY(QTest::qWaitForWindowExposed(w->form()));
        QPlainTextEdit *plain = w->UctlMailEdit1()->txtNormalTextCtrl();
        const QColor before = plain->palette().color(QPalette::Base);
        w->rtfSubject()->setFocus();
        Tool *t = nullptr;
        try {
            t = ab().tool(tool);
        } catch (const platform::ComError &) {
            t = ab().addTool(9100, tool);
        }
        w->OnToolClick(t);
        const QColor expected =
            entry < 0 ? before
                      : platform::style::fromBgr(pendrel::client().ColourPalette[size_t(entry)]);
        QCOMPARE(plain->palette().color(QPalette::Base), expected);
        // In every case the body has the focus afterwards.
        QTRY_VERIFY(w->UctlMailEdit1()->isAncestorOf(QApplication::focusWidget()));
    }

    void formatToolsPassTheirKeyword()
    {
        click(QStringLiteral("miFRichtxt"));
        QCOMPARE(w->UctlMailEdit1()->setCurrentView(), int(scrivo::cRichTextView));
        w->UctlMailEdit1()->setText(QStringLiteral("Your order left today."));
        QTextEdit *rich = w->UctlMailEdit1()->rtbRichTextCtrl();
        rich->selectAll();
        click(QStringLiteral("tbrsbold"));
        QVERIFY(rich->textCursor().charFormat().fontWeight() >= QFont::Bold);
        click(QStringLiteral("tbrsitalic"));
        QVERIFY(rich->textCursor().charFormat().fontItalic());
        click(QStringLiteral("tbrsaligncenter"));
        QCOMPARE(rich->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // A keyword the editor does not know changes nothing.
        const QString html = rich->toHtml();
        click(QStringLiteral("tbrsnumbering"));
        QCOMPARE(rich->toHtml(), html);
    }

    void failedStepsFollowTheErrorRule_data()
    {
        QTest::addColumn<long>("error");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("shown");
        QTest::newRow("5 skips the step") << 5L << true << false;
        QTest::newRow("91 skips the step") << 91L << true << false;
        QTest::newRow("32755 ends silently") << 32755L << false << false;
        QTest::newRow("others end and show") << 7L << false << true;
    }
    void failedStepsFollowTheErrorRule()
    {
        QFETCH(long, error);
        QFETCH(bool, goesOn);
        QFETCH(bool, shown);
        FailingBook::failure = error;
        f->boxes().clear();
        f->app().setShowErrorMessages(true);
        click(QStringLiteral("miFContact"));
        QCOMPARE(FailingBook::calls.contains(QStringLiteral("Entrytypeshow")), goesOn);
        QCOMPARE(f->boxes().count() > 0, shown);
    }

    void propertiesOfTheSelectedName()
    {
        QVERIFY(QTest::qWaitForWindowExposed(w->form()));
        w->rtfToCcBcc(1)->setPlainText(QStringLiteral("Ann;nobody"));
        w->rtfToCcBcc(1)->setFocus();
        QTextCursor c = w->rtfToCcBcc(1)->textCursor();
        c.setPosition(0);
        c.setPosition(3, QTextCursor::KeepAnchor);
        w->rtfToCcBcc(1)->setTextCursor(c);
        click(QStringLiteral("RtclkProperties"));
        c.setPosition(4);
        c.setPosition(10, QTextCursor::KeepAnchor);
        w->rtfToCcBcc(1)->setTextCursor(c);
        click(QStringLiteral("RtclkProperties"));
        QCOMPARE(FailingBook::calls, (QStringList{"DispProperties Ann", "ShowProperties Ann",
                                                  "DispProperties nobody"}));
    }

    void deleteFileAsksFirst()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        m->Attachments()->Add(path);
        // No row selected: nothing is asked.
        f->boxes().clear();
        click(QStringLiteral("RtclkDeletefile"));
        QCOMPARE(f->boxes().count(), 0);
        w->LvAttachments()->setCurrentRow(0);
        f->boxes().enqueue(pickwell::AnswerNo);
        click(QStringLiteral("RtclkDeletefile"));
        QCOMPARE(f->boxes().last().text, QStringLiteral("Are you sure to delete attachment"));
        QCOMPARE(m->Attachments()->Count(), 1);
        f->boxes().enqueue(pickwell::AnswerYes);
        click(QStringLiteral("RtclkDeletefile"));
        QCOMPARE(m->Attachments()->Count(), 0);
        QCOMPARE(w->LvAttachments()->count(), 0);
    }

    // The check-as-you-type states: start, tool clicked, state after (0 off,
    // 1 with suggestions, 2 without).
    void checkAsYouType_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("after");
        QTest::newRow("off, check") << 0 << "tbriCheck" << 1;
        QTest::newRow("off, with") << 0 << "tbriCheckMenu" << 1;
        QTest::newRow("off, without") << 0 << "tbriCheckNoMenu" << 2;
        QTest::newRow("with, check") << 1 << "tbriCheck" << 0;
        QTest::newRow("with, with") << 1 << "tbriCheckMenu" << 0;
        QTest::newRow("with, without") << 1 << "tbriCheckNoMenu" << 2;
        QTest::newRow("without, check") << 2 << "tbriCheck" << 1;
        QTest::newRow("without, with") << 2 << "tbriCheckMenu" << 1;
        QTest::newRow("without, without") << 2 << "tbriCheckNoMenu" << 0;
    }
    void checkAsYouType()
    {
        QFETCH(int, start);
        QFETCH(QString, tool);
        QFETCH(int, after);
        QVERIFY(!ab().tool("tbriCheck")->checked());
        if (start == 1)
            click(QStringLiteral("tbriCheckMenu"));
        else if (start == 2)
            click(QStringLiteral("tbriCheckNoMenu"));
        click(tool);
        QCOMPARE(ab().tool("tbriCheckMenu")->checked(), after == 1);
        QCOMPARE(ab().tool("tbriCheckNoMenu")->checked(), after == 2);
        QCOMPARE(ab().tool("tbriCheck")->checked(), after != 0);
        lexaro::engine &engine = w->spellEngine();
        QCOMPARE(engine.typingChecked(), after != 0);
        QCOMPARE(engine.suggestionsOffered(), after == 1);
    }

    void toolbarTogglesFollowTheirBands()
    {
        QVERIFY(QTest::qWaitForWindowExposed(w->form()));
        QTRY_VERIFY(!w->layoutPending());
        const int layouts = w->layoutCount();
        for (const auto &[name, band] :
             {std::pair{"Standard", "tbrFile"}, std::pair{"Format", "tbrsFile"}}) {
            click(QString::fromLatin1(name));
            QVERIFY(!ab().band(band)->visible());
            QVERIFY(!ab().tool(name)->checked());
            QVERIFY(!ab().band(band)->widget()->isVisible());
            click(QString::fromLatin1(name));
            QVERIFY(ab().band(band)->visible());
            QVERIFY(ab().tool(name)->checked());
        }
        // The burst of band changes comes to one layout.
        QTRY_VERIFY(!w->layoutPending());
        QCOMPARE(w->layoutCount(), layouts + 1);
        // The customise pop-up holds the two toggles, however often it opens.
        Band *sys = ab().band("SysCustomize");
        for (int i = 0; i < 2; ++i) {
            sys->popupMenu(w->form()->mapToGlobal(QPoint(40, 40)));
            QMenu *menu = nullptr;
            QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
            QCOMPARE(namesOf(sys->tools()), (QStringList{"Standard", "Format"}));
            QCOMPARE(menu->actions().size(), 2);
            menu->close();
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
    }

    void articleGoesToTheWindowThatAsked()
    {
        auto library = std::make_shared<mainwindow::LibraryKnowledgeBase>();
        f->app().KnowledgeBase = library;
        lorekeep::cKB &kb = library->kb();
        QPointer<frmMessage> first = open();
        auto firstMessage = m;
        QPointer<frmMessage> second = open();
        first->UctlMailEdit1()->setText(QStringLiteral("one"));
        second->UctlMailEdit1()->setText(QStringLiteral("Hello . Bye"));
        second->UctlMailEdit1()->setSelStart(6);
        second->editorMenuClicked(QStringLiteral("Launch KB"), 1002);
        QVERIFY(kb.window());
        kb.RaiseArticleFetched(QStringLiteral("Article"));
        QCOMPARE(second->UctlMailEdit1()->Text(), QStringLiteral("Hello Article. Bye"));
        QCOMPARE(second->UctlMailEdit1()->SelText(), QStringLiteral("Article"));
        QCOMPARE(first->UctlMailEdit1()->Text(), QStringLiteral("one"));
        QTRY_VERIFY(!kb.window());

        // A window opened for reading takes nothing, and the knowledge base stays open.
        QPointer<frmMessage> reading = open(pendrel::atcRead);
        const QString body = reading->UctlMailEdit1()->Text();
        reading->editorMenuClicked(QStringLiteral("Launch KB"), 1002);
        kb.RaiseArticleFetched(QStringLiteral("Article"));
        QCOMPARE(reading->UctlMailEdit1()->Text(), body);
        QVERIFY(kb.window());

        // Nothing selected to add.
        f->boxes().clear();
        second->UctlMailEdit1()->setSelLength(0);
        second->editorMenuClicked(QStringLiteral("Add to KB"), 1001);
        QCOMPARE(f->boxes().last().text,
                 QStringLiteral("An Empty String Cannot Be Added To The Knowledge Base"));
        f->app().KnowledgeBase.reset();
    }

    void bodyMenuHoldsTheKnowledgeBaseEntries_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("rich") << "miFRichtxt";
        QTest::newRow("plain") << "miFNormaltxt";
    }
    void bodyMenuHoldsTheKnowledgeBaseEntries()
    {
        QFETCH(QString, view);
        click(QStringLiteral("miFRichtxt"));
        click(view);
        QVERIFY(QTest::qWaitForWindowExposed(w->form()));
        QAbstractScrollArea *rich =
            view == QLatin1String("miFRichtxt")
                ? static_cast<QAbstractScrollArea *>(w->UctlMailEdit1()->rtbRichTextCtrl())
                : static_cast<QAbstractScrollArea *>(w->UctlMailEdit1()->txtNormalTextCtrl());
        QStringList texts;
        QTimer::singleShot(200, this, [&texts] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *a : menu->actions())
                    texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
                shoot(menu, QStringLiteral("message-menu-body.png"));
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                rich->viewport()->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(rich->viewport(), &event);
        QTRY_VERIFY(!texts.isEmpty());
        QCOMPARE(texts.mid(texts.size() - 3), (QStringList{"-", "Add to KB", "Launch KB"}));
    }

    // Checking as one types goes with the text to the editor of the view shown.
    void typingCheckFollowsTheViewSwitch()
    {
        w->setBodyText(QStringLiteral("teh cat"));
        click(QStringLiteral("tbriCheckMenu"));
        lexaro::engine &engine = w->spellEngine();
        QVERIFY(engine.typingChecked());
        for (const char *view : {"miFRichtxt", "miFNormaltxt", "miFRichtxt"}) {
            click(QString::fromLatin1(view));
            QVERIFY(engine.typingChecked());
            QCOMPARE(engine.typingChecker()->editor(), w->UctlMailEdit1()->hwnd());
            QCOMPARE(engine.suggestionsOffered(), true);
            const QTextDocument *doc = lexaro::editor::document(w->UctlMailEdit1()->hwnd());
            QCOMPARE(engine.typingChecker()->underlined(doc->firstBlock()).size(), 1);
        }
        click(QStringLiteral("tbriCheckMenu"));
        QVERIFY(!engine.typingChecked());
        click(QStringLiteral("miFNormaltxt"));
        QVERIFY(!engine.typingChecked());
    }
};

QTEST_MAIN(TestMessageBars)
#include "tst_messagebars.moc"
