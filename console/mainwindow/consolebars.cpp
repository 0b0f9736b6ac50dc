#include "console/mainwindow/consolebars.h"

#include "console/mainwindow/consolepictures.h"
#include "console/records/consoletexts.h"
#include "controls/commandbar/commandbar.h"

namespace wardell::ConsoleBars {

using commandbar::Band;
using commandbar::BandKind;
using commandbar::CommandBar;
using commandbar::Tool;
using commandbar::ToolKind;

namespace {

struct ToolRow
{
    const char *name;
    long id;
    const char *subBand = nullptr;
};

struct BandRow
{
    const char *name;
    BandKind kind;
    const char *caption;
    QList<ToolRow> tools;
};

// The design: bands in order, each with its tools in order. Separators are
// the tools named ...Line... (and tiline4).
const QList<BandRow> &design()
{
    static const QList<BandRow> bands{
        {"MnuMainBar",
         BandKind::MenuBar,
         "MainBar",
         {{"mnuFile", 40, "popFile"},
          {"mnuAction", 3, "popAction"},
          {"mnuView", 53, "popView"},
          {"mnuWindows", 15, "popWindows"},
          {"mnuHelp", 5, "popHelp"}}},
        {"tbrMain",
         BandKind::Toolbar,
         "",
         {{"tiConnect", 48},
          {"tiLine1", 49},
          {"tiNew", 50},
          {"tiRemove", 51},
          {"tiLine2", 33},
          {"tiProperties", 32},
          {"tiLine3", 35},
          {"tiRefresh", 39},
          {"tiline4", 37},
          {"tiHelp", 34},
          {"tiLine5", 36},
          {"tiExit", 38}}},
        {"tbrAction",
         BandKind::Toolbar,
         "",
         {{"tiAccount", 57},
          {"tiLine1", 58},
          {"tiUserMonitor", 59},
          {"tiUserManager", 60},
          {"tiLine2", 63},
          {"tiConsole", 62}}},
        {"popFile",
         BandKind::Popup,
         "&File",
         {{"miConnect", 41},
          {"miLine1", 42},
          {"miNew", 43},
          {"miRemove", 45},
          {"miLine2", 44},
          {"miExit", 47}}},
        {"popAction",
         BandKind::Popup,
         "Action",
         {{"miAccount", 2},
          {"miLine1", 10},
          {"miUserManager", 0},
          {"miUserMonitor", 1},
          {"miLine2", 11},
          {"miConsole", 61}}},
        {"popView",
         BandKind::Popup,
         "&View",
         {{"miProperties", 54},
          {"tiLine1", 55},
          {"miRefresh", 56},
          {"tiLine2", 64},
          {"miToolBar", 65, "popToolBar"}}},
        {"popToolBar", BandKind::Popup, "", {{"miActionTool", 66}, {"miMainTool", 67}}},
        {"popWindows",
         BandKind::Popup,
         "",
         {{"miTileHorizontal", 16},
          {"miTileVertical", 17},
          {"miCascade", 18},
          {"miArrangeIcons", 19}}},
        {"popHelp", BandKind::Popup, "Help", {{"miHelp", 6}, {"miLine1", 7}, {"miAbout", 8}}},
        {"strAdmin",
         BandKind::StatusBar,
         "statusbar",
         {{"siStrechPane", 24},
          {"siAlerts", 70},
          {"siInsert", 25},
          {"siCaps", 26},
          {"siNum", 27},
          {"siDate", 30},
          {"siTime", 31}}},
    };
    return bands;
}

struct TextRow
{
    const char *name;
    int text;
    int picture; // 0: none
};

// Captions of the menu tools, in the order they are set.
const QList<TextRow> &menuTexts()
{
    static const QList<TextRow> texts{
        {"mnuFile", 101, 0},          {"mnuAction", 107, 0},       {"mnuView", 111, 0},
        {"mnuWindows", 114, 0},       {"mnuHelp", 3, 0},           {"miConnect", 102, 102},
        {"miNew", 103, 103},          {"miRemove", 104, 104},      {"miExit", 106, 109},
        {"miAccount", 108, 112},      {"miUserManager", 109, 111}, {"miUserMonitor", 110, 110},
        {"miConsole", 123, 114},      {"miProperties", 112, 113},  {"miRefresh", 113, 107},
        {"miToolBar", 124, 0},        {"miActionTool", 126, 0},    {"miMainTool", 125, 0},
        {"miTileHorizontal", 115, 0}, {"miTileVertical", 116, 0},  {"miCascade", 117, 0},
        {"miArrangeIcons", 118, 0},   {"miHelp", 120, 108},        {"miAbout", 121, 0},
    };
    return texts;
}

// Tooltips (and pictures) of the toolbar buttons, tbrMain then tbrAction.
const QList<TextRow> &buttonTexts()
{
    static const QList<TextRow> texts{
        {"tiConnect", 102, 102},     {"tiNew", 103, 103},     {"tiRemove", 104, 104},
        {"tiProperties", 112, 113},  {"tiRefresh", 113, 107}, {"tiHelp", 120, 108},
        {"tiExit", 106, 109},        {"tiAccount", 108, 112}, {"tiUserMonitor", 110, 110},
        {"tiUserManager", 109, 111}, {"tiConsole", 123, 114},
    };
    return texts;
}

const char *const EditGroup[] = {"miNew", "miRemove", "miRefresh", "miProperties",
                                 "tiNew", "tiRemove", "tiRefresh", "tiProperties"};
const char *const WindowTools[] = {"miAccount", "miUserManager", "miUserMonitor", "miConsole",
                                   "tiAccount", "tiUserManager", "tiUserMonitor", "tiConsole"};

Tool *named(CommandBar &bar, const char *name)
{
    return bar.tool(QLatin1String(name));
}

bool isSeparator(const QString &name)
{
    return name.contains(QLatin1String("Line")) || name == QLatin1String("tiline4");
}

} // namespace

void build(CommandBar &bar)
{
    for (const BandRow &spec : design()) {
        Band *band = bar.addBand(QLatin1String(spec.name), spec.kind);
        band->setCaption(QLatin1String(spec.caption));
        if (spec.kind == BandKind::Toolbar)
            band->setDockRow(QLatin1String(spec.name) == QLatin1String("tbrMain") ? 0 : 1);
        for (const ToolRow &t : spec.tools) {
            Tool *tool = bar.addTool(t.id, QLatin1String(t.name));
            if (isSeparator(tool->name()))
                tool->setKind(ToolKind::Separator);
            if (t.subBand)
                tool->setSubBand(QLatin1String(t.subBand));
            if (spec.kind == BandKind::StatusBar)
                tool->setKind(ToolKind::Text);
            band->insertTool(band->count(), tool);
        }
    }
    for (const char *menu : {"mnuFile", "mnuAction", "mnuView", "mnuWindows", "mnuHelp"})
        named(bar, menu)->setCategory(QStringLiteral("Menus"));
    for (const char *action : {"miAccount", "miUserManager", "miUserMonitor"})
        named(bar, action)->setCategory(QStringLiteral("Action"));
    // The status panes: the first takes the free width.
    named(bar, "siAlerts")->setCaption(QStringLiteral(" Alert"));
    named(bar, "siAlerts")->setWidth(900);
    named(bar, "siDate")->setWidth(1300);
    named(bar, "siTime")->setWidth(1100);
    // The lock states cannot be read portably: their panes stay hidden.
    for (const char *lock : {"siInsert", "siCaps", "siNum"})
        named(bar, lock)->setVisible(false);
    named(bar, "siInsert")->setCaption(QStringLiteral("  Ins  "));
    named(bar, "siCaps")->setCaption(QStringLiteral("  Caps  "));
    named(bar, "siNum")->setCaption(QStringLiteral("  Num  "));
}

void LoadToolTexts(CommandBar &bar)
{
    for (const TextRow &t : menuTexts())
        named(bar, t.name)->setCaption(LoadResString(t.text));
    for (const TextRow &t : menuTexts())
        if (t.picture)
            named(bar, t.name)->setPicture(consoleBitmap(t.picture));
    for (const TextRow &t : buttonTexts())
        named(bar, t.name)->setPicture(consoleBitmap(t.picture));
    for (const TextRow &t : buttonTexts())
        named(bar, t.name)->setTipText(LoadResString(t.text));
    named(bar, "tiConnect")->setCaption(LoadResString(texts::Connect));
}

void EnableEditTools(CommandBar &bar, bool flag)
{
    for (const char *name : EditGroup)
        named(bar, name)->setEnabled(flag);
}

void SetConnectedTools(CommandBar &bar, bool flag)
{
    EnableEditTools(bar, flag);
    for (const char *name : WindowTools)
        named(bar, name)->setEnabled(flag);
}

void showConnected(CommandBar &bar, bool connected)
{
    const QString caption = LoadResString(connected ? texts::Disconnect : texts::Connect);
    const QImage picture = consoleBitmap(connected ? 101 : 102);
    for (const char *name : {"miConnect", "tiConnect"}) {
        named(bar, name)->setCaption(caption);
        named(bar, name)->setPicture(picture);
    }
    named(bar, "tiConnect")->setTipText(caption);
}

} // namespace wardell::ConsoleBars
