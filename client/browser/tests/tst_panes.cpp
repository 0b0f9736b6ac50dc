// The browser window's load, pane layout and command enabling, each on its own
// controls without the window, the client or a database.
#include "client/browser/browserpictures.h"
#include "client/browser/browsershared.h"
#include "client/browser/commandenabler.h"
#include "client/browser/panebuilder.h"
#include "client/browser/paneheaders.h"
#include "client/browser/panelayout.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/columnheader.h"
#include "controls/flatlist/columnheadercollection.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "controls/imagelist/imagelist.h"
#include "dialogs/scriptedanswers.h"
#include "mailedit/uctlmailedit.h"
#include "platform/style/twips.h"
#include "tests/support/screenshots.h"

#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QTest>

namespace style = platform::style;

namespace {

// A main window's bar with the tools the layout checks.
struct MainBar
{
    QMainWindow host;
    commandbar::CommandBar bar{&host};

    MainBar()
    {
        long id = 1;
        for (const char *name :
             {"tbrsfolder", "miVFolderlist", "tbrspreviewpane", "miVPreviewPane"})
            bar.addTool(id++, QLatin1String(name));
    }
    bool checked(const char *name) const { return bar.tool(QLatin1String(name))->checked(); }
};

// The panes built and laid out on a window of their own, as the load leaves them.
struct Panes
{
    QWidget window;
    controls::ImageList images;
    MainBar main;
    browser::PaneBuilder builder{window, images};
    browser::PaneHeaders *headers = nullptr;
    browser::PaneLayout *layout = nullptr;

    Panes()
    {
        browser::fillPictures(images);
        builder.build();
        headers = new browser::PaneHeaders(builder.panes(), images, &window);
        layout = new browser::PaneLayout(
            window, builder.panes(), *headers,
            [this]() -> commandbar::CommandBar & { return main.bar; }, &window);
        // The preview header as the load leaves it: not focused, its buttons sized.
        headers->setFocusColour(builder.panes().preview, false);
        builder.panes().fraThreads->hide();
        layout->showFolderPane(true);
        layout->showPreview(true);
        window.resize(1000, 700);
        window.show();
    }
    const browser::BrowserPanes &panes() const { return builder.panes(); }
    int firstSize(QSplitter *splitter) const { return splitter->sizes().value(0); }
};

} // namespace

class TestPanes : public QObject
{
    Q_OBJECT

private slots:
    // Every picture step fails on an empty picture list: each failure is shown
    // and the load goes on, so every control, caption and column is there.
    void aLoadWithoutPicturesMakesEveryControl()
    {
        pickwell::ScriptedAnswers answers;
        QWidget window;
        controls::ImageList empty;
        browser::PaneBuilder builder(window, empty);
        builder.build();
        const browser::BrowserPanes &p = builder.panes();
        for (const void *made : std::initializer_list<const void *>{p.splitVer,
                                                                    p.folderPane,
                                                                    p.picFolderList,
                                                                    p.fbFolderList,
                                                                    p.picFolderList1,
                                                                    p.lblFolderList,
                                                                    p.fbFolderClose,
                                                                    p.tvFolderList,
                                                                    p.folderBarSlot,
                                                                    p.picTabsFolderList,
                                                                    p.ab,
                                                                    p.frames,
                                                                    p.fraMessages,
                                                                    p.splitHor,
                                                                    p.flvMessages,
                                                                    p.previewArea,
                                                                    p.picPaneHeader,
                                                                    p.fbPaneHeader,
                                                                    p.picPaneHeader1,
                                                                    p.fbAttachments,
                                                                    p.fbPaneHeaderClose,
                                                                    p.fbMailOpen,
                                                                    p.preview,
                                                                    p.fraThreads,
                                                                    p.splitHorThread,
                                                                    p.flvThreads,
                                                                    p.tvMessages,
                                                                    p.reports})
            QVERIFY(made);
        QCOMPARE(p.headerLabels.size(), 8);
        QCOMPARE(p.headerLabels.at(2)->text(), QStringLiteral("Subject:"));
        QStringList tools;
        for (commandbar::Tool *t : p.ab->band(QStringLiteral("bFolderList"))->tools())
            tools << t->name() + QLatin1Char('=') + t->caption();
        QCOMPARE(tools, (QStringList{"tViews=Views", "tSep1=", "tUsers=Users",
                                     "tSep2=", "tReports=Graphs"}));
        QCOMPARE(p.flvMessages->ListViewCtrl()->ColumnHeaders().Count(), 17);
        QCOMPARE(p.flvThreads->ListViewCtrl()->ColumnHeaders().Item(2).Text(),
                 QStringLiteral(" Age"));
        QCOMPARE(p.fbPaneHeaderClose->toolTip(), QStringLiteral("PreviewPane Close"));
        // The folder pane's close picture, three folder-bar pictures, three
        // preview-header pictures and the message list's header pictures.
        QCOMPARE(answers.count(), 8);
        for (const QString &shown : answers.texts())
            QVERIFY2(shown.contains(QStringLiteral("is not in the window's image list")),
                     qPrintable(shown));
    }

    // A divider's place is limited and written back; while its pane is hidden
    // the place is not taken, and the pane shown again stands where it stood.
    void dividersKeepTheirPlaceWhileTheirPaneIsHidden()
    {
        Panes s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        browser::PaneLayout &layout = *s.layout;
        QVERIFY(s.main.checked("miVFolderlist") && s.main.checked("tbrsfolder"));
        QVERIFY(s.main.checked("miVPreviewPane") && s.main.checked("tbrspreviewpane"));
        float x = 4000;
        layout.placeFolderDivider(x);
        QCOMPARE(s.firstSize(s.panes().splitVer), style::toPixels(4000));

        layout.showFolderPane(false);
        QVERIFY(!s.panes().folderPane->isVisible());
        QVERIFY(!s.main.checked("miVFolderlist") && !s.main.checked("tbrsfolder"));
        x = 25;
        layout.placeFolderDivider(x);
        QCOMPARE(int(x), 3000);
        QCOMPARE(layout.folderPaneWidth(), 4000);
        layout.showFolderPane(true);
        QCOMPARE(s.firstSize(s.panes().splitVer), style::toPixels(4000));

        layout.showPreview(false);
        QVERIFY(!s.panes().previewArea->isVisible());
        QVERIFY(!s.main.checked("miVPreviewPane"));
        // Hidden, the list's height is still limited and remembered for the preview's return.
        float y = 1e6f;
        layout.placeListDivider(y);
        QCOMPARE(int(y), style::toTwips(s.window.height()) - 1000);
        y = 3000;
        layout.placeListDivider(y);
        QCOMPARE(layout.messageListHeight(), 3000);
        layout.showPreview(true);
        QCOMPARE(s.firstSize(s.panes().splitHor), style::toPixels(3000));

        // A resize lays the panes out again from the same places.
        s.window.resize(900, 650);
        layout.relayout();
        QCOMPARE(s.firstSize(s.panes().splitVer), style::toPixels(4000));
        QCOMPARE(s.firstSize(s.panes().splitHor), style::toPixels(3000));
        QCOMPARE(layout.folderPaneWidth(), 4000);
        QVERIFY(testsupport::saveScreenshot(&s.window, QStringLiteral("panes.png")));
    }

    // A later pass gives the message commands the flags last set, whatever
    // was put on their tools meanwhile; a tool the bar lacks is passed over.
    void enablingGivesTheMessageFlagsLastSet()
    {
        MainBar main;
        long id = 100;
        commandbar::Band *popup = nullptr;
        const QList<browserdecisions::ToolState> states =
            browserdecisions::messageActionStates(browserdecisions::MessageFlags{});
        for (const browserdecisions::ToolState &s : states) {
            commandbar::Tool *t = browser::findTool(main.bar, s.tool);
            if (!t)
                t = main.bar.addTool(id++, s.tool);
            if (!s.band.isEmpty()) {
                popup = browser::findBand(main.bar, s.band);
                if (!popup)
                    popup = main.bar.addBand(s.band, commandbar::BandKind::Popup);
                popup->insertTool(popup->count(), t);
            }
        }
        browser::CommandEnabler enabler([&]() -> commandbar::CommandBar & { return main.bar; });
        const browserdecisions::MessageFlags flags{true, false, true, false, true};
        enabler.setMessageActions(flags);
        // Each state as the flags give it, on the bar's tool or on its band's.
        const auto enabledAsSet = [&] {
            for (const browserdecisions::ToolState &s :
                 browserdecisions::messageActionStates(flags)) {
                commandbar::Tool *t = s.band.isEmpty()
                                          ? browser::findTool(main.bar, s.tool)
                                          : browser::findBandTool(main.bar, s.band, s.tool);
                const bool now = s.property == browserdecisions::ToolState::Property::Visible
                                     ? t->visible()
                                     : t->enabled();
                if (now != s.value)
                    return false;
            }
            return true;
        };
        QVERIFY(enabledAsSet());
        enabler.apply(browserdecisions::messageActionStates(browserdecisions::MessageFlags{}));
        QVERIFY(!enabledAsSet());
        enabler.reapply(true);
        QVERIFY(enabledAsSet());
        enabler.apply(
            {browserdecisions::ToolState{QString(), QStringLiteral("noSuchTool"),
                                         browserdecisions::ToolState::Property::Enabled, true}});
        QVERIFY(enabledAsSet());
    }
};

QTEST_MAIN(TestPanes)
#include "tst_panes.moc"
