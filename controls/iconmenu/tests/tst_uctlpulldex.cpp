// The icon menu control's keys, walk, hooking, window commands and bag.
#include "controls/iconmenu/iconmenustyle.h"
#include "controls/iconmenu/uctlpulldex.h"
#include "platform/core/propertybag.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using glyphory::clsMenuIcon;
using pulldex::MenuRecord;
using pulldex::MenuRecords;
using pulldex::uctlPulldex;

class TestUctlPulldex : public QObject
{
    Q_OBJECT
private slots:
    void captionKeys_data();
    void captionKeys();
    void walkReadsCaptionAndShortcut();
    void separatorGetsANewSeparatorRecord();
    void configuredRecordIsUsedAsStored();
    void columnBreaksFollowTheStyles();
    void eachSubmenuKeepsItsOwnCaption();
    void longTextsAreKeptWhole();
    void hookingTwiceChangesNothing();
    void modesWalkTheirMenus();
    void windowCommandsGetTheirGlyphs();
    void imageListName();
    void menuItemsIsMadeOnce();
    void bagRoundTrip();
    void duplicateCaptionKeyStopsTheReading();
    void keepsItsSize();
};

namespace {

QString keyOf(const QString &text)
{
    QString copy = text;
    return uctlPulldex::NumToString(copy);
}

MenuRecord recordOf(const uctlPulldex &control, QAction *action)
{
    return control.ccMenuId().Item(QString::number(uctlPulldex::menuItemId(action)));
}

} // namespace

void TestUctlPulldex::captionKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("abc") << "abc"
                         << "354A";
    QTest::newRow("ABC") << "ABC"
                         << "354A";
    QTest::newRow("empty") << ""
                           << "0A";
    QTest::newRow("s: 126.5 to the even 126") << "s"
                                              << "126A";
    QTest::newRow("i: 115.5 to the even 116") << "i"
                                              << "116A";
}

void TestUctlPulldex::captionKeys()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QString variable = text;
    QCOMPARE(uctlPulldex::NumToString(variable), key);
    QCOMPARE(variable, text.toLower());
}

void TestUctlPulldex::walkReadsCaptionAndShortcut()
{
    QMenu menu;
    QAction *open = menu.addAction(QStringLiteral("&Open\t  Ctrl+O"));
    QAction *save = menu.addAction(QStringLiteral("&Save"));
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    uctlPulldex control;
    control.MenuRecursion(&menu, 0);
    QCOMPARE(control.ccMenuId().Count(), 2);
    const MenuRecord first = recordOf(control, open);
    QCOMPARE(first->MenuName(), QStringLiteral("&Open"));
    QCOMPARE(first->ShortCut(), QStringLiteral("Ctrl+O"));
    QCOMPARE(recordOf(control, save)->ShortCut(),
             QKeySequence(QStringLiteral("Ctrl+S")).toString(QKeySequence::NativeText));
    QVERIFY(dynamic_cast<pulldex::IconMenuStyle *>(menu.style()));
}

void TestUctlPulldex::separatorGetsANewSeparatorRecord()
{
    QMenu menu;
    QAction *line = menu.addSeparator();
    QAction *blank = menu.addAction(QStringLiteral("   "));
    uctlPulldex control;
    control.MenuRecursion(&menu);
    for (QAction *action : {line, blank}) {
        const MenuRecord record = recordOf(control, action);
        QCOMPARE(record->MenuName(), QStringLiteral("Sep"));
        QCOMPARE(record->ShortCut(), QString());
        QCOMPARE(record->Height(), 20);
        QCOMPARE(record->Width(), 120);
    }
}

void TestUctlPulldex::configuredRecordIsUsedAsStored()
{
    auto configured = std::make_shared<clsMenuIcon>();
    configured->setMenuName(QStringLiteral("&Open"));
    configured->setShortCut(QStringLiteral("F3"));
    configured->setIndex(2);
    auto icons = std::make_shared<MenuRecords>();
    QVERIFY(icons->Add(configured, keyOf(QStringLiteral("&Open"))));

    QMenu menu;
    QAction *open = menu.addAction(QStringLiteral("&OPEN\tCtrl+O"));
    uctlPulldex control;
    control.setMenuItemsIcons(icons);
    control.MenuRecursion(&menu);
    QCOMPARE(recordOf(control, open), configured);
    QCOMPARE(configured->ShortCut(), QStringLiteral("F3"));
}

// Style 1 starts a new column, 2 one after a line, 0 none; any other value keeps
// the flag of the item before it in the same menu (none for the first).
void TestUctlPulldex::columnBreaksFollowTheStyles()
{
    const QList<std::pair<const char *, int>> styles{{"Seven", 7}, {"One", 1}, {"Nine", 9},
                                                     {"Zero", 0},  {"Two", 2}, {"Minus", -1},
                                                     {"Plain", 0}};
    auto icons = std::make_shared<MenuRecords>();
    for (const auto &[caption, style] : styles) {
        auto record = std::make_shared<clsMenuIcon>();
        record->setMenuName(QString::fromLatin1(caption));
        record->setStyle(style);
        QVERIFY(icons->Add(record, keyOf(record->MenuName())));
    }
    QMenu menu;
    QList<QAction *> items;
    for (const auto &[caption, style] : styles) {
        items << menu.addAction(QString::fromLatin1(caption));
        if (QLatin1String(caption) == QLatin1String("One")) {
            // A submenu's items start again with no flag.
            QMenu *sub = menu.addMenu(QStringLiteral("More"));
            items << sub->menuAction();
            items << sub->addAction(QStringLiteral("Nine"));
        }
    }
    uctlPulldex control;
    control.setMenuItemsIcons(icons);
    control.MenuRecursion(&menu);
    QList<int> flags;
    for (QAction *a : items)
        flags << uctlPulldex::columnBreakOf(a);
    const int B = uctlPulldex::MenuBreak;
    const int L = uctlPulldex::MenuBarBreak;
    // Seven, One, More (no record: Style 0), its Nine, Nine, Zero, Two, Minus, Plain.
    QCOMPARE(flags, (QList<int>{0, B, 0, 0, 0, 0, L, L, 0}));
}

void TestUctlPulldex::eachSubmenuKeepsItsOwnCaption()
{
    QWidget host;
    auto *bar = new QMenuBar(&host);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    QMenu *recent = file->addMenu(QStringLiteral("&Recent"));
    QAction *one = recent->addAction(QStringLiteral("one.msg"));
    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("&Copy"));
    uctlPulldex control(&host);
    control.sethwnd(&host);
    control.setSubClass(true);
    QCOMPARE(recordOf(control, file->menuAction())->MenuName(), QStringLiteral("&File"));
    QCOMPARE(recordOf(control, recent->menuAction())->MenuName(), QStringLiteral("&Recent"));
    QCOMPARE(recordOf(control, edit->menuAction())->MenuName(), QStringLiteral("&Edit"));
    QCOMPARE(recordOf(control, one)->MenuName(), QStringLiteral("one.msg"));
    // Submenus are walked before the item that opens them.
    QCOMPARE(control.ccMenuId().Item(1)->MenuName(), QStringLiteral("one.msg"));
    QCOMPARE(control.ccMenuId().Count(), 5);
}

void TestUctlPulldex::longTextsAreKeptWhole()
{
    const QString caption =
        QStringLiteral("Reply to every sender of the selected threads ").repeated(4);
    QVERIFY(caption.size() > 150);
    QMenu menu;
    QAction *action = menu.addAction(caption + QStringLiteral("\tCtrl+R"));
    uctlPulldex control;
    control.MenuRecursion(&menu);
    QCOMPARE(recordOf(control, action)->MenuName(), caption);
    QCOMPARE(recordOf(control, action)->ShortCut(), QStringLiteral("Ctrl+R"));
}

void TestUctlPulldex::hookingTwiceChangesNothing()
{
    QWidget host;
    auto *menu = new QMenu(&host);
    QAction *copy = menu->addAction(QStringLiteral("&Copy\tCtrl+C"));
    menu->addSeparator();
    uctlPulldex control(&host);
    control.sethwnd(&host);
    control.setSysMenu(true);
    control.setSubClass(false); // not hooked: nothing
    QVERIFY(!control.SubClass());
    control.setSubClass(true);
    QVERIFY(control.SubClass());
    const MenuRecord record = recordOf(control, copy);
    control.setSubClass(true);
    QCOMPARE(control.ccMenuId().Count(), 2);
    QCOMPARE(recordOf(control, copy), record);

    // Unhooked, the menu has its usual look; hooked again, its texts are still there.
    control.setSubClass(false);
    QVERIFY(!control.SubClass());
    QVERIFY(!dynamic_cast<pulldex::IconMenuStyle *>(menu->style()));
    control.setSubClass(true);
    QCOMPARE(recordOf(control, copy)->MenuName(), QStringLiteral("&Copy"));
    QVERIFY(dynamic_cast<pulldex::IconMenuStyle *>(menu->style()));
}

void TestUctlPulldex::modesWalkTheirMenus()
{
    QWidget host;
    auto *bar = new QMenuBar(&host);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    QAction *open = file->addAction(QStringLiteral("&Open"));
    auto *context = new QMenu(&host);
    QAction *paste = context->addAction(QStringLiteral("&Paste"));

    uctlPulldex barOnly(&host);
    barOnly.sethwnd(&host);
    barOnly.setSubClass(true);
    QVERIFY(recordOf(barOnly, open));
    QVERIFY(!recordOf(barOnly, paste));

    uctlPulldex window(&host);
    window.sethwnd(&host);
    window.setSysMenu(true);
    window.setSubClass(true);
    QVERIFY(recordOf(window, open));
    QVERIFY(recordOf(window, paste));

    // No window: nothing to walk, and no failure.
    uctlPulldex none;
    none.setSubClass(true);
    QVERIFY(none.SubClass());
    QCOMPARE(none.ccMenuId().Count(), 0);
}

void TestUctlPulldex::windowCommandsGetTheirGlyphs()
{
    QWidget host;
    auto *menu = new QMenu(&host);
    QList<QAction *> items;
    for (const char *caption : {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize"})
        items << menu->addAction(QString::fromLatin1(caption));
    items << menu->addSeparator();
    items << menu->addAction(QStringLiteral("&Close\tAlt+F4"));
    uctlPulldex::markWindowMenu(menu);
    // A File menu's Close and Size are the file's: no glyph, their own width.
    auto *file = new QMenu(&host);
    QAction *fileMove = file->addAction(QStringLiteral("&Move..."));
    file->addSeparator();
    QAction *fileClose = file->addAction(QStringLiteral("&Close"));
    QAction *fileSize = file->addAction(QStringLiteral("Size"));
    uctlPulldex control(&host);
    control.sethwnd(&host);
    control.setSysMenu(true);
    control.setSubClass(true);
    QCOMPARE(control.ccMenuId().Count(), 11);
    for (QAction *action : {fileMove, fileClose, fileSize}) {
        const MenuRecord record = recordOf(control, action);
        QVERIFY(clsMenuIcon::isNoImage(record->Index()));
        QVERIFY(record->Width() != 75);
    }
    QVERIFY(recordOf(control, file->actions().at(1))->Height() != 10);
    const QVariantList index = {
        QStringLiteral("Restore"), 0, 0, QStringLiteral("Minimize"), QStringLiteral("Maximize"), 0,
        QStringLiteral("Close")};
    for (int i = 0; i < 7; ++i) {
        const MenuRecord record = recordOf(control, items.at(i));
        QCOMPARE(record->Width(), 75);
        QCOMPARE(record->Height(), i == 5 ? 10 : 20);
        if (index.at(i).typeId() == QMetaType::QString)
            QCOMPARE(record->Index(), index.at(i));
        else
            QVERIFY(clsMenuIcon::isNoImage(record->Index()));
    }
    QCOMPARE(recordOf(control, items.at(6))->ShortCut(), QStringLiteral("Alt+F4"));
}

void TestUctlPulldex::imageListName()
{
    QWidget host;
    auto *list = new controls::ImageList(&host);
    list->setObjectName(QStringLiteral("imlMenu"));
    uctlPulldex control(&host);
    control.sethwnd(&host);
    QCOMPARE(control.ImageLists().size(), 1);
    QVERIFY(control.setImageListString(QStringLiteral("IMLMENU")));
    QCOMPARE(control.ImageListString(), QStringLiteral("IMLMENU"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid ImageList")));
    QVERIFY(!control.setImageListString(QStringLiteral("imlOther")));
    QCOMPARE(control.ImageListString(), QStringLiteral("IMLMENU"));
    QVERIFY(control.setImageListString(QStringLiteral("   ")));
    QCOMPARE(control.ImageListString(), QStringLiteral("   "));
}

void TestUctlPulldex::menuItemsIsMadeOnce()
{
    QWidget host;
    auto *menu = new QMenu(&host);
    menu->addAction(QStringLiteral("&Open"));
    menu->addAction(QStringLiteral("&open")); // the same caption key
    // Actions in no menu are no menu items: the window's own shortcut, an
    // action made for a tool, an editor's.
    auto *shortcut = new QAction(QStringLiteral("Find"), &host);
    host.addAction(shortcut);
    new QAction(QStringLiteral("Loose"), &host);
    auto *edit = new QLineEdit(&host);
    edit->addAction(new QAction(QStringLiteral("Clear"), edit), QLineEdit::TrailingPosition);
    auto *bar = new QMenuBar(&host);
    bar->addAction(QStringLiteral("&Help"));
    uctlPulldex control(&host);
    control.sethwnd(&host);
    const auto first = control.MenuItems();
    QCOMPARE(first->Count(), 2);
    QCOMPARE(first->Item(1)->MenuName(), QStringLiteral("&Open"));
    QCOMPARE(first->Item(2)->MenuName(), QStringLiteral("&Help"));
    menu->addAction(QStringLiteral("&Print"));
    QCOMPARE(control.MenuItems(), first);
    QCOMPARE(first->Count(), 2);
    control.Refresh();
    QCOMPARE(control.MenuItemsIcons(), first);
}

void TestUctlPulldex::bagRoundTrip()
{
    QWidget host;
    auto *list = new controls::ImageList(&host);
    list->setObjectName(QStringLiteral("imlMenu"));
    auto icons = std::make_shared<MenuRecords>();
    for (const char *caption : {"&Open", "&Print"}) {
        auto record = std::make_shared<clsMenuIcon>();
        record->setMenuName(QString::fromLatin1(caption));
        record->setIndex(QVariant::fromValue<qint16>(icons->Count() + 1));
        record->setStyle(1);
        icons->Add(record, keyOf(record->MenuName()));
    }
    uctlPulldex control(&host);
    control.sethwnd(&host);
    control.setMenuItemsIcons(icons);
    QVERIFY(control.setImageListString(QStringLiteral("imlMenu")));
    platform::PropertyBag bag;
    control.WriteProperties(bag);
    QStringList names;
    for (const auto &e : bag.entries())
        names << e.name;
    QCOMPARE(names, (QStringList{"clsMI1", "clsMI2", "Count", "ImageList"}));

    // Read back on a window without that image list: the name is taken as stored.
    uctlPulldex back;
    back.ReadProperties(bag);
    QCOMPARE(back.MenuItemsIcons()->Count(), 2);
    const MenuRecord print = back.MenuItemsIcons()->Item(keyOf(QStringLiteral("&Print")));
    QVERIFY(print);
    QCOMPARE(print->Index(), QVariant::fromValue<qint16>(2));
    QCOMPARE(print->Style(), 1);
    QCOMPARE(back.ImageListString(), QStringLiteral("imlMenu"));

    // A control never configured writes an empty set.
    platform::PropertyBag empty;
    uctlPulldex fresh;
    fresh.WriteProperties(empty);
    QCOMPARE(empty.integer(QStringLiteral("Count")), 0);
}

void TestUctlPulldex::duplicateCaptionKeyStopsTheReading()
{
    platform::PropertyBag bag;
    for (int i = 1; i <= 3; ++i) {
        clsMenuIcon record;
        // The second has the first one's caption key.
        record.setMenuName(QStringLiteral("&Open%1").arg(i == 2 ? 1 : i).toUpper());
        platform::PropertyBag nested;
        record.WriteProperties(nested);
        bag.WriteProperty(QStringLiteral("clsMI%1").arg(i), QVariant::fromValue(nested));
    }
    bag.WriteProperty(QStringLiteral("Count"), 3);
    bag.WriteProperty(QStringLiteral("ImageList"), QStringLiteral("imlMenu"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("stopped")));
    uctlPulldex control;
    control.ReadProperties(bag);
    QCOMPARE(control.MenuItemsIcons()->Count(), 1);
    QCOMPARE(control.ImageListString(), QString());
}

void TestUctlPulldex::keepsItsSize()
{
    uctlPulldex control;
    control.resize(200, 10);
    QCOMPARE(control.size(), QSize(37, 37));
    QVERIFY(!control.isVisible());
}

QTEST_MAIN(TestUctlPulldex)
#include "tst_uctlpulldex.moc"
