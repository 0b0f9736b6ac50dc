#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/popupaccess.h"
#include "platform/core/comerror.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"
#include "tests/support/inkcontrast.h"
#include "tests/support/screenshots.h"
#include "tests/support/showntext.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

using namespace commandbar;
using platform::ComError;
using testsupport::contrast;
using testsupport::darkestIn;
namespace style = platform::style;

namespace {

QImage bitmap(const QColor &colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A window with a command bar, kept together for one test.
struct Window
{
    Window() : bar(new CommandBar(&window)) { window.resize(600, 400); }

    Tool *tool(long id, const QString &name, const QString &caption,
               ToolKind kind = ToolKind::Button)
    {
        Tool *t = bar->addTool(id, name);
        t->setCaption(caption);
        t->setKind(kind);
        return t;
    }
    Band *band(const QString &name, BandKind kind, const QStringList &toolNames = {})
    {
        Band *b = bar->addBand(name, kind);
        for (const QString &n : toolNames)
            b->insertTool(b->count(), bar->tool(n));
        return b;
    }
    QWidget *placeOnBar(const QString &bandName, int position) const
    {
        Band *b = bar->band(bandName);
        auto *toolbar = qobject_cast<QToolBar *>(b->widget());
        if (!toolbar) // the status band keeps its panels on a bar of its own
            toolbar = b->widget()->findChild<QToolBar *>();
        return toolbar->widgetForAction(b->actions().at(position));
    }
    QToolBar *toolbar(const QString &bandName) const
    {
        return qobject_cast<QToolBar *>(bar->band(bandName)->widget());
    }
    QStringList texts(const QString &bandName) const
    {
        QStringList out;
        for (QAction *a : bar->band(bandName)->actions())
            out << (a->isSeparator() ? QStringLiteral("|") : a->text());
        return out;
    }

    QMainWindow window;
    CommandBar *bar;
};

// Runs `act` on the pop-up menu that is open once the event loop turns, and
// closes it afterwards, so that a blocking menu always ends.
void whenPopupOpen(std::function<void(QMenu *)> act)
{
    QTimer::singleShot(0, [act] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        act(menu);
        if (menu)
            menu->close();
    });
}

} // namespace

class TestCommandBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { style::installSuiteLook(); }

    void oneClickFromEveryPlace()
    {
        Window w;
        Tool *reply = w.tool(503, "miAReply", "Reply");
        reply->setPicture(bitmap(Qt::blue));
        reply->setShortcuts({"Control+R"});
        w.tool(104, "mnuAction", "&Action")->setSubBand("mnuAction");
        w.band("mnuMain", BandKind::MenuBar, {"mnuAction"});
        w.band("mnuAction", BandKind::Popup, {"miAReply"});
        w.band("tbrFile", BandKind::Toolbar, {"miAReply"});
        QSignalSpy clicks(w.bar, &CommandBar::toolClick);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));

        w.bar->band("mnuAction")->actions().at(0)->trigger();
        QTest::mouseClick(w.placeOnBar("tbrFile", 0), Qt::LeftButton);
        QTest::keyClick(&w.window, Qt::Key_R, Qt::ControlModifier);
        QMenu *fromMenuBar = w.bar->band("mnuMain")->actions().at(0)->menu();
        QVERIFY(fromMenuBar);
        fromMenuBar->popup(QPoint(10, 10));
        QCOMPARE(fromMenuBar->actions().size(), 1);
        fromMenuBar->actions().at(0)->trigger();
        fromMenuBar->close();

        QCOMPARE(clicks.size(), 4);
        for (const auto &click : clicks)
            QCOMPARE(click.at(0).value<Tool *>(), reply);
    }

    // The bands behind a menu bar and a sub-menu have no caption of their own:
    // opening them, again and again, leaves the texts of the tools that open them.
    void openingAMenuKeepsItsTitle()
    {
        Window w;
        w.tool(104, "mnuAction", "&Action")->setSubBand("mnuAction");
        w.tool(105, "mnuNew", "&New")->setSubBand("mnuNew");
        w.tool(503, "miAReply", "Reply");
        w.band("mnuMain", BandKind::MenuBar, {"mnuAction"});
        w.band("mnuAction", BandKind::Popup, {"mnuNew"});
        w.band("mnuNew", BandKind::Popup, {"miAReply"});
        w.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));

        QAction *head = w.bar->band("mnuMain")->actions().at(0);
        for (int round = 0; round < 2; ++round) {
            QMenu *menu = head->menu();
            QVERIFY(menu);
            menu->popup(QPoint(10, 10));
            QAction *newItem = menu->actions().at(0);
            QVERIFY(newItem->menu());
            newItem->menu()->popup(QPoint(40, 40));
            QCOMPARE(newItem->menu()->actions().size(), 1);
            newItem->menu()->close();
            menu->close();
            QCOMPARE(head->text(), QStringLiteral("&Action"));
            QCOMPARE(newItem->text(), QStringLiteral("&New"));
        }
        QVERIFY(w.window.menuBar()->actionGeometry(head).width() > 20);
    }

    void clickMayEmptyTheBand()
    {
        Window w;
        w.tool(1001, "RapidReply1", "Thanks");
        Band *rapid = w.band("tbrRapid", BandKind::Toolbar, {"RapidReply1"});
        connect(w.bar, &CommandBar::toolClick, rapid, &Band::clear);
        w.window.show();
        QTest::mouseClick(w.placeOnBar("tbrRapid", 0), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(rapid->count(), 0);
        QVERIFY(rapid->actions().isEmpty());
    }

    void firstCreatedNameWins()
    {
        Window w;
        w.tool(120, "miFNew", "New")->setSubBand("miFSNew");
        w.tool(201, "miFNew", "New");
        QCOMPARE(w.bar->tool("miFNew")->id(), 120L);
        QCOMPARE(w.bar->tool("MIFNEW")->id(), 120L);
        Band *file = w.band("mnuFile", BandKind::Popup);
        file->insertTool(0, w.bar->tools().at(1));
        file->insertTool(1, w.bar->tools().at(0));
        QCOMPARE(file->tool("mifnew")->id(), 201L);

        w.bar->removeTool("miFNew");
        QCOMPARE(w.bar->tool("miFNew")->id(), 201L);
        QCOMPARE(file->count(), 1);

        QVERIFY_THROWS_EXCEPTION(ComError, w.bar->tool("miFMissing"));
        try {
            file->tool("miFMissing");
            QFAIL("no error");
        } catch (const ComError &e) {
            QCOMPARE(e.number(), 9L);
        }
    }

    void insertAtAPosition_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("at 0") << 0 << QStringList{"New", "Open", "Save"};
        QTest::newRow("between") << 1 << QStringList{"Open", "New", "Save"};
        QTest::newRow("at the count") << 2 << QStringList{"Open", "Save", "New"};
    }
    void insertAtAPosition()
    {
        QFETCH(int, position);
        Window w;
        w.tool(1, "tbriOpen", "Open");
        w.tool(2, "tbriSave", "Save");
        Tool *add = w.tool(3, "tbriNew", "New");
        Band *b = w.band("tbrFile", BandKind::Toolbar, {"tbriOpen", "tbriSave"});
        b->insertTool(position, add);
        QCOMPARE(b->count(), 3);
        QCOMPARE(b->toolAt(position), add);
        QTEST(w.texts("tbrFile"), "texts");
    }

    void positionsOutsideTheBandFail_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("negative") << -1;
        QTest::newRow("past the count") << 3;
    }
    void positionsOutsideTheBandFail()
    {
        QFETCH(int, position);
        Window w;
        w.tool(1, "a", "A");
        Band *b = w.band("b", BandKind::Toolbar, {"a", "a"});
        QVERIFY_THROWS_EXCEPTION(ComError, b->insertTool(position, w.bar->tool("a")));
        QVERIFY_THROWS_EXCEPTION(ComError, b->removeAt(position == 3 ? 2 : position));
        QVERIFY_THROWS_EXCEPTION(ComError, b->toolAt(position == 3 ? 2 : position));
        QCOMPARE(b->count(), 2);
    }

    void removeAndClear()
    {
        Window w;
        w.tool(1, "a", "A");
        w.tool(2, "b", "B");
        w.tool(3, "tbrLine", QString(), ToolKind::Separator);
        Band *b = w.band("b", BandKind::Toolbar, {"a", "tbrLine", "b", "tbrLine", "tbrLine", "a"});
        QCOMPARE(w.texts("b"), QStringList({"A", "|", "B", "|", "|", "A"}));
        b->removeAt(5);
        b->removeAt(0);
        QCOMPARE(w.texts("b"), QStringList({"|", "B", "|", "|"}));
        b->clear();
        QCOMPARE(b->count(), 0);
        QVERIFY(b->actions().isEmpty());
    }

    void dropDownOpensItsBand()
    {
        Window w;
        Tool *type = w.tool(3100, "tbrDropComboType", "Type", ToolKind::DropDown);
        w.tool(3502, "Vertical", "Vertical")->setChecked(true);
        w.tool(3503, "Horizontal", "Horizontal");
        w.band("tbrReportBar", BandKind::Toolbar, {"tbrDropComboType"});
        // The sub-band may be given after the tool is placed, the band made later still.
        type->setSubBand("tbrTypeBand");
        Band *types = w.band("tbrTypeBand", BandKind::Popup, {"Vertical", "Horizontal"});
        QSignalSpy opened(w.bar, &CommandBar::bandOpened);
        QSignalSpy clicks(w.bar, &CommandBar::toolClick);
        w.window.show();

        auto *button = qobject_cast<QToolButton *>(w.placeOnBar("tbrReportBar", 0));
        QVERIFY(button);
        QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
        QStringList shown;
        bool firstChecked = false;
        whenPopupOpen([&](QMenu *menu) {
            QVERIFY(menu);
            for (QAction *a : menu->actions())
                shown << a->text();
            firstChecked = menu->actions().value(0) && menu->actions().at(0)->isChecked();
        });
        button->showMenu();
        QCOMPARE(shown, QStringList({"Vertical", "Horizontal"}));
        QVERIFY(firstChecked);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).at(0).value<Band *>(), types);
        QCOMPARE(clicks.size(), 0);
    }

    // A band popped up at the pointer and a tool's drop-down are children of the
    // program for assistive technology, with their tools as items named by caption;
    // a menu bar's menu is found through its item and is not listed again.
    void popupsHaveTheirPlaceInTheAccessibilityTree()
    {
        Window w;
        w.tool(101, "mnuFile", "&File")->setSubBand("mnuFile");
        w.tool(301, "miFOpen", "&Open");
        w.tool(201, "RtclkReply", "&Reply");
        w.tool(202, "RtclkForward", "&Forward");
        w.tool(401, "Template1", "Thanks");
        w.tool(912, "tbriReply", "Reply", ToolKind::DropDown)->setSubBand("miARapidReply");
        w.band("mnuMain", BandKind::MenuBar, {"mnuFile"});
        w.band("mnuFile", BandKind::Popup, {"miFOpen"});
        w.band("RtclkMsgHeader", BandKind::Popup, {"RtclkReply", "RtclkForward"});
        w.band("miARapidReply", BandKind::Popup, {"Template1"});
        w.band("tbr", BandKind::Toolbar, {"tbriReply"});
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));

        QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
        QVERIFY(dynamic_cast<PopupAccess *>(app));
        const auto popups = [app] {
            QList<QAccessibleInterface *> found;
            for (int i = 0; i < app->childCount(); ++i)
                if (QAccessibleInterface *c = app->child(i);
                    c && c->role() == QAccessible::PopupMenu)
                    found << c;
            return found;
        };
        const auto items = [](QAccessibleInterface *menu) {
            QStringList names;
            for (int i = 0; i < menu->childCount(); ++i)
                names << menu->child(i)->text(QAccessible::Name);
            return names;
        };
        const int windows = app->childCount();
        QVERIFY(popups().isEmpty());

        w.bar->band("RtclkMsgHeader")->popupMenu(w.window.mapToGlobal(QPoint(50, 50)));
        QCOMPARE(popups().size(), 1);
        QAccessibleInterface *menu = popups().at(0);
        QCOMPARE(app->childCount(), windows + 1);
        QCOMPARE(app->indexOfChild(menu), windows);
        QCOMPARE(app->focusChild(), menu);
        QCOMPARE(items(menu), QStringList({"Reply", "Forward"}));
        static_cast<QMenu *>(menu->object())->close();
        QVERIFY(popups().isEmpty());

        QMenu *fromBar = w.window.menuBar()->actions().at(0)->menu();
        QVERIFY(fromBar);
        fromBar->popup(w.window.mapToGlobal(QPoint(10, 30)));
        QVERIFY(fromBar->isVisible());
        QVERIFY(popups().isEmpty());
        fromBar->close();

        QStringList dropDown;
        whenPopupOpen([&](QMenu *) {
            if (!popups().isEmpty())
                dropDown = items(popups().at(0));
        });
        qobject_cast<QToolButton *>(w.placeOnBar("tbr", 0))->showMenu();
        QCOMPARE(dropDown, QStringList{"Thanks"});
    }

    void beforeOpenCanCancel()
    {
        Window w;
        w.tool(15, "RtclkRead", "Read");
        Band *menu = w.band("RtclkMsgHeader", BandKind::Popup, {"RtclkRead"});
        Tool *opener = w.tool(1, "tbrOpener", "More", ToolKind::DropDown);
        opener->setSubBand("RtclkMsgHeader");
        w.band("tbr", BandKind::Toolbar, {"tbrOpener"});
        bool cancel = true;
        QList<Band *> asked;
        connect(w.bar, &CommandBar::beforeBandOpen, this, [&](Band *band, bool *c) {
            asked << band;
            *c = cancel;
        });
        QSignalSpy opened(w.bar, &CommandBar::bandOpened);
        w.window.show();

        menu->popupMenu(w.window.mapToGlobal(QPoint(50, 50)));
        QVERIFY(!menu->widget()->isVisible());
        QCOMPARE(opened.size(), 0);

        // Opened by the button itself: shut again before it shows anything.
        bool wasEmpty = false;
        whenPopupOpen([&](QMenu *shown) { wasEmpty = !shown || shown->actions().isEmpty(); });
        qobject_cast<QToolButton *>(w.placeOnBar("tbr", 0))->showMenu();
        QVERIFY(wasEmpty);
        QCOMPARE(opened.size(), 0);
        QCOMPARE(asked, QList<Band *>({menu, menu}));

        cancel = false;
        menu->popupMenu(w.window.mapToGlobal(QPoint(50, 50)));
        QVERIFY(menu->widget()->isVisible());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(menu->actions().size(), 1);
        static_cast<QMenu *>(menu->widget())->close();
    }

    void listToolReportsItsChange()
    {
        Window w;
        Tool *percent = w.tool(3107, "tbrCombo3D", "3D Percent", ToolKind::List);
        percent->setText("15");
        for (int p = 5; p <= 100; p += 5)
            percent->addItem(QString::number(p));
        QCOMPARE(percent->listIndex(), -1);
        percent->setText("15");
        w.band("tbrReportBar", BandKind::Toolbar, {"tbrCombo3D"});
        QSignalSpy changes(w.bar, &CommandBar::listChange);
        w.window.show();

        auto *combo = qobject_cast<QComboBox *>(w.placeOnBar("tbrReportBar", 0));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 20);
        QCOMPARE(combo->currentText(), QStringLiteral("15"));

        percent->setListIndex(0); // the window's own change is no user choice
        QCOMPARE(combo->currentText(), QStringLiteral("5"));
        QCOMPARE(changes.size(), 0);

        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).value<Tool *>(), percent);
        QCOMPARE(percent->listIndex(), 1);
        QCOMPARE(percent->text(), QStringLiteral("10"));
    }

    void stateShowsInEveryPlace()
    {
        Window w;
        Tool *del = w.tool(304, "miEDelete", "&Delete");
        del->setPicture(bitmap(Qt::red));
        w.tool(306, "miESelectall", "Select All");
        w.band("mnuEdit", BandKind::Popup, {"miEDelete", "miESelectall"});
        w.band("tbrFile", BandKind::Toolbar, {"miESelectall", "miEDelete"});
        QSignalSpy clicks(w.bar, &CommandBar::toolClick);
        w.window.show();
        QAction *inMenu = w.bar->band("mnuEdit")->actions().at(0);
        QAction *onBar = w.bar->band("tbrFile")->actions().at(1);
        QWidget *button = w.placeOnBar("tbrFile", 1);

        del->setEnabled(false);
        QVERIFY(!inMenu->isEnabled());
        QVERIFY(!onBar->isEnabled());
        QVERIFY(!button->isEnabled());
        inMenu->trigger();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.size(), 0);

        del->setEnabled(true);
        del->setChecked(true);
        QVERIFY(inMenu->isChecked());
        QVERIFY(onBar->isChecked());
        // A click leaves the check to the window.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.size(), 1);
        QVERIFY(del->checked());
        QVERIFY(inMenu->isChecked());

        del->setVisible(false);
        QVERIFY(!inMenu->isVisible());
        QVERIFY(!onBar->isVisible());

        del->setTipText("Delete the selection");
        QCOMPARE(onBar->toolTip(), QStringLiteral("Delete the selection"));
        // The console's tips are its menu captions: their access letters are not shown.
        del->setTipText("&Admin Console Help");
        QCOMPARE(onBar->toolTip(), QStringLiteral("Admin Console Help"));

        del->setCaption("&Remove");
        QCOMPARE(w.texts("mnuEdit").at(0), QStringLiteral("&Remove"));
        QCOMPARE(onBar->text(), QStringLiteral("&Remove"));
    }

    void pictureWithATransparentColour()
    {
        Tool tool(1, "x");
        QImage image = bitmap(Qt::magenta);
        image.setPixelColor(5, 5, Qt::black);
        tool.setPicture(image, Qt::magenta);
        const QImage shown = tool.picture().pixmap(16, 16).toImage();
        QCOMPARE(shown.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::black));
        tool.setPicture(bitmap(Qt::magenta));
        QCOMPARE(tool.picture().pixmap(16, 16).toImage().pixelColor(0, 0), QColor(Qt::magenta));
    }

    void shortcutText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("Control+N") << "Control+N" << QKeySequence(Qt::CTRL | Qt::Key_N);
        QTest::newRow("Alt+F4") << "Alt+F4" << QKeySequence(Qt::ALT | Qt::Key_F4);
        QTest::newRow("F1") << "F1" << QKeySequence(Qt::Key_F1);
        QTest::newRow("F7") << "F7" << QKeySequence(Qt::Key_F7);
        QTest::newRow("no key") << "Control+" << QKeySequence();
        QTest::newRow("empty") << "" << QKeySequence();
    }
    void shortcutText()
    {
        QFETCH(QString, text);
        QTEST(keySequenceFromText(text), "key");
    }

    void menusShowTheirShortcut()
    {
        Window w;
        w.tool(130, "miFMailMessage", "Mail Message")->setShortcuts({"Control+N"});
        w.band("miFSNew", BandKind::Popup, {"miFMailMessage"});
        QCOMPARE(w.texts("miFSNew").at(0),
                 "Mail Message\t" +
                     QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText));
    }

    void displayStyleAndWidth()
    {
        Window w;
        Tool *reply = w.tool(912, "tbriReply", "Reply");
        reply->setPicture(bitmap(Qt::green));
        reply->setDisplayStyle(DisplayStyle::PictureAndCaption);
        reply->setCaptionPosition(Tool::CaptionBeside);
        reply->setWidth(1200);
        w.tool(902, "tbriOpen", "Open")->setPicture(bitmap(Qt::yellow));
        w.tool(3106, "tbrLabel", "3D%", ToolKind::Text);
        w.tool(2, "captionOnly", "Words")->setDisplayStyle(DisplayStyle::CaptionOnly);
        w.band("tbrFile", BandKind::Toolbar, {"tbriReply", "tbriOpen", "tbrLabel", "captionOnly"});
        w.window.show();
        auto *wide = qobject_cast<QToolButton *>(w.placeOnBar("tbrFile", 0));
        QCOMPARE(wide->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QCOMPARE(wide->width(), 80);
        QCOMPARE(qobject_cast<QToolButton *>(w.placeOnBar("tbrFile", 1))->toolButtonStyle(),
                 Qt::ToolButtonIconOnly);
        QCOMPARE(qobject_cast<QLabel *>(w.placeOnBar("tbrFile", 2))->text(), QStringLiteral("3D%"));
        QCOMPARE(qobject_cast<QToolButton *>(w.placeOnBar("tbrFile", 3))->toolButtonStyle(),
                 Qt::ToolButtonTextOnly);
    }

    void hostedControlIsLentNotOwned()
    {
        Window w;
        QPointer<QLabel> title = new QLabel("Inbox", &w.window);
        Tool *host = w.tool(1301, "tbrpiclabel", QString(), ToolKind::HostedControl);
        host->setHostedControl(title);
        host->setWidth(3000);
        Band *b = w.band("tbrsFile", BandKind::Toolbar, {"tbrpiclabel"});
        w.window.show();
        QCOMPARE(w.placeOnBar("tbrsFile", 0), title.data());
        QCOMPARE(title->width(), 200);
        b->clear();
        QCoreApplication::processEvents();
        QVERIFY(title);
        QVERIFY(!title->isVisible());
    }

    void bandsByNameAndKind()
    {
        Window w;
        Band *file = w.band("tbrFile", BandKind::Toolbar);
        QCOMPARE(w.bar->band("TBRFILE"), file);
        QVERIFY_THROWS_EXCEPTION(ComError, w.bar->band("tbrMissing"));
        try {
            w.bar->addBand("tbrfile", BandKind::Popup);
            QFAIL("no error");
        } catch (const ComError &e) {
            QCOMPARE(e.number(), 5L);
        }
        w.band("mnuMain", BandKind::MenuBar);
        QVERIFY_THROWS_EXCEPTION(ComError, w.bar->addBand("second", BandKind::MenuBar));
        QCOMPARE(w.window.menuBar(), w.bar->band("mnuMain")->widget());
        Band *status = w.band("StatusBar", BandKind::StatusBar);
        QCOMPARE(w.window.statusBar(), status->widget());
        file->setCaption("Standard");
        QCOMPARE(file->widget()->windowTitle(), QStringLiteral("Standard"));
    }

    void toolbarsDockInRows()
    {
        Window w;
        w.tool(1, "a", "A");
        Band *report = w.band("tbrReportBar", BandKind::Toolbar, {"a"});
        report->setDockRow(3);
        Band *advanced = w.band("tbrsFile", BandKind::Toolbar, {"a"});
        advanced->setDockRow(2);
        Band *standard = w.band("tbrFile", BandKind::Toolbar, {"a"});
        QSignalSpy layouts(w.bar, &CommandBar::layoutChanged);
        w.bar->recalcLayout();
        QVERIFY(layouts.size() >= 1);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        const int top = standard->widget()->y();
        QVERIFY(advanced->widget()->y() > top);
        QVERIFY(report->widget()->y() > advanced->widget()->y());
        QCOMPARE(standard->height(), style::toTwips(standard->widget()->height()));

        const QRect before = w.bar->clientArea();
        QCOMPARE(before, style::toTwips(w.bar->clientWidget()->geometry()));
        layouts.clear();
        advanced->setVisible(false);
        w.bar->recalcLayout();
        QVERIFY(!advanced->widget()->isVisible());
        QCOMPARE(advanced->height(), 0);
        QVERIFY(w.bar->clientArea().top() < before.top());
        QVERIFY(layouts.size() >= 1);
        advanced->setVisible(true);
        QVERIFY(advanced->widget()->isVisible());
    }

    void statusBandPanels()
    {
        Window w;
        w.tool(0, "Desc", "Inbox", ToolKind::Text);
        Tool *count = w.tool(1, "Count", "12 Items", ToolKind::Text);
        count->setWidth(style::toTwips(66));
        Band *status = w.band("StatusBar", BandKind::StatusBar, {"Desc", "Count"});
        w.window.show();
        QCOMPARE(qobject_cast<QLabel *>(w.placeOnBar("StatusBar", 1))->text(),
                 QStringLiteral("12 Items"));
        QCOMPARE(w.placeOnBar("StatusBar", 1)->width(), 66);
        // The panel without a width takes the rest of the bar.
        QVERIFY(w.placeOnBar("StatusBar", 0)->width() > w.window.width() / 2);
        count->setCaption("3 Items");
        QCOMPARE(qobject_cast<QLabel *>(w.placeOnBar("StatusBar", 1))->text(),
                 QStringLiteral("3 Items"));
        status->setVisible(false);
        QVERIFY(!w.window.statusBar()->isVisible());
    }

    // Captions and tips may come from mail and rows (attachment names, a view's
    // description): bars, panels and tips show them as they stand.
    void textsFromOutsideShowAsTheyStand()
    {
        const QString file = QStringLiteral("<img src=\"/dev/zero\">.pdf");
        const QString sender = QStringLiteral("\"A<b></b>\" <x@y>");
        Window w;
        w.tool(1001, "file", file);
        w.tool(1002, "tipped", "Open")->setTipText(sender);
        Tool *desc = w.tool(0, "Desc", sender, ToolKind::Text);
        desc->setTipText(file);
        w.band("tbrFiles", BandKind::Toolbar, {"file", "tipped"});
        w.band("StatusBar", BandKind::StatusBar, {"Desc"});
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QCOMPARE(testsupport::shownTipText(w.placeOnBar("tbrFiles", 0)), file);
        QCOMPARE(testsupport::shownTipText(w.placeOnBar("tbrFiles", 1)), sender);
        auto *panel = qobject_cast<QLabel *>(w.placeOnBar("StatusBar", 0));
        QCOMPARE(panel->textFormat(), Qt::PlainText);
        QCOMPARE(testsupport::shownText(panel), sender);
        QCOMPARE(testsupport::shownTipText(panel), file);
        // A caption Qt shows as plain anyway leaves the bar's own tip alone.
        w.bar->tool(QStringLiteral("file"))->setCaption(QStringLiteral("report.pdf"));
        QCOMPARE(w.bar->band("tbrFiles")->actions().at(0)->toolTip(), QStringLiteral("report.pdf"));
    }

    // Disabled menu text reads as disabled and can still be read: at least 3 to 1
    // against the menu colour, in the pop-up menus and on the menu bar.
    // A checked button of a disabled band (the report band's "3D") still shows its caption.
    void disabledCheckedButtonCanBeRead()
    {
        Window w;
        Tool *three = w.tool(3104, "tbrButton3D", "3D");
        three->setPicture(bitmap(Qt::darkGray));
        three->setDisplayStyle(DisplayStyle::PictureAndCaption);
        three->setWidth(1000);
        three->setChecked(true);
        three->setEnabled(false);
        w.band("tbrReportBar", BandKind::Toolbar, {"tbrButton3D"});
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QWidget *button = w.placeOnBar("tbrReportBar", 0);
        const QImage image = button->grab().toImage();
        QVERIFY(
            testsupport::saveScreenshot(image, QStringLiteral("commandbar-disabled-checked.png")));
        const QColor ground = image.pixelColor(image.width() - 4, image.height() / 2);
        // The caption stands right of the 16-pixel picture.
        const QRect caption(24, 2, image.width() - 28, image.height() - 4);
        const double readable = contrast(darkestIn(image, caption), ground);
        QVERIFY2(readable >= 3, qPrintable(QString::number(readable)));
    }

    void disabledMenuTextCanBeRead()
    {
        Window w;
        w.tool(101, "mnuFile", "&File")->setSubBand("mnuFile");
        w.tool(102, "mnuEdit", "&Edit")->setSubBand("mnuEdit");
        w.tool(201, "miFOpen", "&Open");
        w.tool(202, "miFSaveAs", "Save &As...")->setEnabled(false);
        w.tool(301, "miEUndo", "&Undo");
        w.band("mnuMain", BandKind::MenuBar, {"mnuFile", "mnuEdit"});
        w.band("mnuFile", BandKind::Popup, {"miFOpen", "miFSaveAs"});
        w.band("mnuEdit", BandKind::Popup, {"miEUndo"});
        w.bar->tool("mnuEdit")->setEnabled(false);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));

        QMenuBar *menuBar = w.window.menuBar();
        const QImage barImage = menuBar->grab().toImage();
        const QList<QAction *> heads = menuBar->actions();
        QCOMPARE(heads.size(), 2);
        const QRect file = menuBar->actionGeometry(heads.at(0));
        const QRect edit = menuBar->actionGeometry(heads.at(1));
        const QColor barGround = barImage.pixelColor(edit.right() - 1, edit.top() + 1);
        QCOMPARE(barGround, style::suiteColour());
        const double editContrast = contrast(darkestIn(barImage, edit), barGround);
        QVERIFY2(editContrast >= 3, qPrintable(QString::number(editContrast)));
        QVERIFY(editContrast < contrast(darkestIn(barImage, file), barGround));

        Band *band = w.bar->band("mnuFile");
        band->popupMenu(w.window.mapToGlobal(QPoint(10, 30)));
        auto *menu = static_cast<QMenu *>(band->widget());
        QVERIFY(menu->isVisible());
        const QImage image = menu->grab().toImage();
        QVERIFY(testsupport::saveScreenshot(image, QStringLiteral("commandbar-disabled.png")));
        const QRect open = menu->actionGeometry(menu->actions().at(0));
        const QRect saveAs = menu->actionGeometry(menu->actions().at(1));
        const QColor ground = image.pixelColor(saveAs.right() - 3, saveAs.center().y());
        QCOMPARE(ground, style::suiteColour());
        const double disabled = contrast(darkestIn(image, saveAs), ground);
        QVERIFY2(disabled >= 3, qPrintable(QString::number(disabled)));
        // Still plainly lighter than an enabled item.
        QVERIFY(disabled < contrast(darkestIn(image, open), ground) / 2);
        menu->close();
    }

    void screenshotInSuiteColours()
    {
        Window w;
        w.tool(101, "mnuFile", "&File")->setSubBand("mnuFile");
        w.tool(102, "mnuEdit", "&Edit")->setSubBand("mnuEdit");
        const QColor colours[] = {Qt::darkBlue, Qt::darkGreen, Qt::darkRed, Qt::darkCyan};
        const char *names[] = {"tbriNew", "tbriOpen", "tbriSave", "tbriPrint"};
        for (int i = 0; i < 4; ++i) {
            Tool *t = w.tool(901 + i, names[i], names[i] + 4);
            t->setPicture(bitmap(colours[i]));
        }
        w.tool(904, "tbribreak", QString(), ToolKind::Separator);
        Tool *reply = w.tool(912, "tbriReply", "Reply", ToolKind::DropDown);
        reply->setPicture(bitmap(Qt::darkMagenta));
        reply->setDisplayStyle(DisplayStyle::PictureAndCaption);
        reply->setWidth(1200);
        w.tool(0, "Desc", "Inbox", ToolKind::Text);
        w.tool(1, "Count", "12 Items", ToolKind::Text)->setWidth(990);
        w.band("mnuMain", BandKind::MenuBar, {"mnuFile", "mnuEdit"});
        w.tool(215, "miFClose", "Close")->setShortcuts({"Alt+F4"});
        w.band("mnuFile", BandKind::Popup,
               {"tbriNew", "tbriOpen", "tbriSave", "tbribreak", "miFClose"});
        w.bar->tool("tbriOpen")->setChecked(true);
        w.bar->tool("tbriSave")->setEnabled(false);
        w.band("tbrFile", BandKind::Toolbar,
               {"tbriNew", "tbriOpen", "tbriSave", "tbribreak", "tbriPrint", "tbribreak",
                "tbriReply"});
        w.band("StatusBar", BandKind::StatusBar, {"Desc", "Count"});
        style::setBackground(w.bar->clientWidget(), style::paneColour());
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));

        const QImage image = w.window.grab().toImage();
        QVERIFY(testsupport::saveScreenshot(image, QStringLiteral("commandbar.png")));

        const auto at = [&](QWidget *widget, QPoint p) {
            return image.pixelColor(widget->mapTo(&w.window, p));
        };
        QWidget *menuBar = w.window.menuBar();
        QCOMPARE(at(menuBar, QPoint(menuBar->width() - 5, menuBar->height() / 2)),
                 style::suiteColour());
        QWidget *toolbar = w.toolbar("tbrFile");
        QCOMPARE(at(toolbar, QPoint(toolbar->width() - 5, toolbar->height() / 2)),
                 style::suiteColour());
        QWidget *statusBar = w.window.statusBar();
        QCOMPARE(at(statusBar, QPoint(statusBar->width() / 2, statusBar->height() / 2)),
                 style::suiteColour());
        QWidget *client = w.bar->clientWidget();
        QCOMPARE(at(client, client->rect().center()), style::paneColour());

        Band *file = w.bar->band("mnuFile");
        file->popupMenu(w.window.mapToGlobal(QPoint(10, 30)));
        auto *menu = static_cast<QMenu *>(file->widget());
        QVERIFY(menu->isVisible());
        const QImage menuImage = menu->grab().toImage();
        QVERIFY(testsupport::saveScreenshot(menuImage, QStringLiteral("commandbar-menu.png")));
        const QRect save = menu->actionGeometry(menu->actions().at(2));
        QCOMPARE(menuImage.pixelColor(save.right() - 3, save.center().y()), style::suiteColour());
        menu->close();
    }
};

QTEST_MAIN(TestCommandBar)
#include "tst_commandbar.moc"
