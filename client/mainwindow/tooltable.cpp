#include "client/mainwindow/tooltable.h"

#include "client/mainwindow/resourcepictures.h"
#include "client/mainwindow/resourcestrings.h"
#include "controls/commandbar/commandbar.h"

namespace mainwindow {

namespace {

using commandbar::DisplayStyle;
using commandbar::Tool;
using commandbar::ToolKind;

// One row of the tool table. Captions and tooltips are string numbers; a
// literal caption stands where the table has no number. Unset fields keep the
// command bar's defaults.
struct ToolRow
{
    long id;
    const char *name; // null: the name is the caption's text
    const char *category;
    int caption = 0;
    const char *literal = nullptr;
    bool tip = false; // the tooltip is the caption
    int tipId = 0;
    int picture = 0;
    const char *shortcut = nullptr;
    const char *subBand = nullptr;
    int kind = -1;
    int style = -1;
    int width = 0;
    bool checked = false;
    bool unchecked = false;
    bool hidden = false;
};

constexpr int Separator = 5;
constexpr int Wide = 3;

// The tables up to the report band, in creation order.
const ToolRow FirstRows[] = {
    // The menu bar.
    {.id = 101, .name = "mnuFile", .category = "Menus", .caption = 101, .subBand = "mnuFile"},
    {.id = 102, .name = "mnuEdit", .category = "Menus", .caption = 117, .subBand = "mnuEdit"},
    {.id = 103, .name = "mnuView", .category = "Menus", .caption = 129, .subBand = "mnuView"},
    {.id = 104, .name = "mnuAction", .category = "Menus", .caption = 139, .subBand = "mnuAction"},
    {.id = 105, .name = "mnuTools", .category = "Menus", .caption = 144, .subBand = "mnuTools"},
    {.id = 106, .name = "mnuHelp", .category = "Menus", .caption = 148, .subBand = "mnuHelp"},
    // File, with its "New" sub-menu.
    {.id = 120, .name = "miFNew", .category = "SMenus", .literal = "New", .subBand = "miFSNew"},
    {.id = 130,
     .name = "miFMailMessage",
     .category = "New",
     .caption = 103,
     .picture = 113,
     .shortcut = "Control+N"},
    {.id = 131, .name = "miFBreak", .category = "New", .literal = "", .kind = Separator},
    {.id = 132, .name = "miFContact", .category = "New", .caption = 104, .picture = 114},
    {.id = 133, .name = "miFFolder", .category = "New", .caption = 105},
    {.id = 201, .name = "miFNew", .category = "File", .caption = 102, .picture = 101},
    {.id = 202,
     .name = "miFOpen",
     .category = "File",
     .caption = 106,
     .picture = 102,
     .shortcut = "Control+O"},
    {.id = 203,
     .name = "miFSave",
     .category = "File",
     .caption = 107,
     .picture = 103,
     .shortcut = "Control+S"},
    {.id = 204, .name = "miFSattach", .category = "File", .caption = 108, .shortcut = "Alt+F4"},
    {.id = 205, .name = "miFBreak", .category = "File", .literal = "", .kind = Separator},
    {.id = 206, .name = "miFPrint", .category = "File", .caption = 109, .picture = 104},
    {.id = 207, .name = "miFPrintSetup", .category = "File", .caption = 110},
    {.id = 208, .name = "miFBreak1", .category = "File", .literal = "", .kind = Separator},
    {.id = 209, .name = "miFImport", .category = "File", .caption = 111, .picture = 111},
    {.id = 210, .name = "miFExport", .category = "File", .caption = 112, .picture = 110},
    {.id = 211, .name = "miFArchive", .category = "File", .caption = 113},
    {.id = 212, .name = "miFBreak2", .category = "File", .literal = "", .kind = Separator},
    {.id = 213, .name = "miFLogOff", .category = "File", .caption = 114, .shortcut = "Control+K"},
    {.id = 214,
     .name = "miFLogIn",
     .category = "File",
     .caption = 115,
     .shortcut = "Control+L",
     .hidden = true},
    {.id = 215, .name = "miFClose", .category = "File", .caption = 116, .picture = 112},
    // Edit, with its "Find" sub-menu.
    {.id = 303,
     .name = "miECut",
     .category = "Edit",
     .caption = 118,
     .picture = 105,
     .shortcut = "Control+X"},
    {.id = 301,
     .name = "miECopy",
     .category = "Edit",
     .caption = 119,
     .picture = 106,
     .shortcut = "Control+C"},
    {.id = 302,
     .name = "miEPaste",
     .category = "Edit",
     .caption = 120,
     .picture = 107,
     .shortcut = "Control+V"},
    {.id = 303, .name = "miFBreak", .category = "Edit", .literal = "", .kind = Separator},
    {.id = 304, .name = "miEDelete", .category = "Edit", .caption = 121, .picture = 108},
    {.id = 305,
     .name = "miESelectall",
     .category = "Edit",
     .caption = 122,
     .shortcut = "Control+A"},
    {.id = 306, .name = "miFBreak1", .category = "Edit", .literal = "", .kind = Separator},
    {.id = 320, .name = "miEFind", .category = "EMenus", .caption = 123, .subBand = "miFSFind"},
    {.id = 321,
     .name = "miEMessage",
     .category = "Find",
     .caption = 124,
     .picture = 109,
     .shortcut = "Control+F"},
    {.id = 322, .name = "miEMsgfolder", .category = "Find", .caption = 125, .picture = 117},
    {.id = 307, .name = "miEFind", .category = "Edit", .caption = 123},
    {.id = 308, .name = "miERead", .category = "Edit", .caption = 126, .picture = 115},
    {.id = 309, .name = "miEUnRead", .category = "Edit", .caption = 127, .picture = 116},
    // View, with its "Current View" sub-menu.
    {.id = 420,
     .name = "miVCurrentView",
     .category = "VMenus",
     .caption = 129,
     .subBand = "miVSCurrentView"},
    {.id = 421, .name = "miVThreads", .category = "View", .caption = 131, .picture = 123},
    {.id = 422, .name = "miVMessage", .category = "View", .caption = 132, .picture = 121},
    {.id = 401, .name = "miVCurrentView", .category = "View", .caption = 130},
    {.id = 402, .name = "miVColumns", .category = "View", .caption = 133, .picture = 119},
    {.id = 403, .name = "miVSort", .category = "View", .caption = 134},
    {.id = 404, .name = "miVBreak", .category = "View", .literal = "", .kind = Separator},
    {.id = 405, .name = "miVFolderlist", .category = "View", .caption = 135, .picture = 120},
    {.id = 406, .name = "miVPreviewPane", .category = "View", .caption = 136, .picture = 122},
    {.id = 407, .name = "miVBreak1", .category = "View", .literal = "", .kind = Separator},
    {.id = 408, .name = "miVToolbars", .category = "View", .caption = 137, .subBand = "ToolBars"},
    {.id = 409, .name = "miVStatusBar", .category = "View", .caption = 138},
    // Action, Tools and Help.
    {.id = 501, .name = "miANewMailMessage", .category = "Action", .caption = 140, .picture = 127},
    {.id = 502, .name = "miABreak", .category = "Action", .literal = "", .kind = Separator},
    {.id = 503, .name = "miAReply", .category = "Action", .caption = 141, .picture = 124},
    {.id = 504, .name = "miAReplytoall", .category = "Action", .caption = 142, .picture = 125},
    {.id = 505, .name = "miAForward", .category = "Action", .caption = 143, .picture = 126},
    {.id = 601, .name = "miTContavo", .category = "Tools", .caption = 145, .picture = 128},
    {.id = 602, .name = "miTCustDatabase", .category = "Tools", .caption = 146, .picture = 129},
    {.id = 603, .name = "miTBreak", .category = "Tools", .literal = "", .kind = Separator},
    {.id = 604, .name = "miTOptions", .category = "Tools", .caption = 147},
    {.id = 701,
     .name = "miHAbout",
     .category = "Help",
     .literal = "&About Pendrel",
     .picture = 130,
     .shortcut = "F1"},
    // The main toolbar.
    {.id = 801, .name = "tbrFile", .category = "ToolBar", .subBand = "tbrFile"},
    {.id = 901,
     .name = "tbriNew",
     .category = "tbrFile",
     .caption = 102,
     .tip = true,
     .picture = 101,
     .subBand = "miFSNew",
     .kind = 1},
    {.id = 902,
     .name = "tbriOpen",
     .category = "tbrFile",
     .caption = 106,
     .tip = true,
     .picture = 102},
    {.id = 903,
     .name = "tbriSave",
     .category = "tbrFile",
     .caption = 107,
     .tip = true,
     .picture = 103},
    {.id = 904, .name = "tbribreak", .category = "tbrFile", .kind = Separator},
    {.id = 906,
     .name = "tbriPrint",
     .category = "tbrFile",
     .caption = 168,
     .tip = true,
     .picture = 104},
    {.id = 904, .name = "tbribreak1", .category = "tbrFile", .kind = Separator},
    {.id = 907,
     .name = "tbriCut",
     .category = "tbrFile",
     .caption = 169,
     .tip = true,
     .picture = 105},
    {.id = 908,
     .name = "tbriCopy",
     .category = "tbrFile",
     .caption = 170,
     .tip = true,
     .picture = 106},
    {.id = 909,
     .name = "tbriPaste",
     .category = "tbrFile",
     .caption = 171,
     .tip = true,
     .picture = 107},
    {.id = 904, .name = "tbribreak2", .category = "tbrFile", .kind = Separator},
    {.id = 910,
     .name = "tbriDelete",
     .category = "tbrFile",
     .caption = 172,
     .tip = true,
     .picture = 108},
    {.id = 911,
     .name = "tbriFind",
     .category = "tbrFile",
     .caption = 123,
     .tip = true,
     .picture = 109},
    {.id = 904, .name = "tbribreak3", .category = "tbrFile", .kind = Separator},
    {.id = 912,
     .name = "tbriReply",
     .category = "tbrFile",
     .caption = 141,
     .tip = true,
     .picture = 124,
     .subBand = "miARapidReply",
     .kind = 1,
     .style = Wide,
     .width = 1200},
    {.id = 904, .name = "tbribreak4", .category = "tbrFile", .kind = Separator},
    {.id = 913,
     .name = "tbriReplytoall",
     .category = "tbrFile",
     .caption = 142,
     .tip = true,
     .picture = 125,
     .kind = 0,
     .style = Wide,
     .width = 800},
    {.id = 904, .name = "tbribreak5", .category = "tbrFile", .kind = Separator},
    {.id = 914,
     .name = "tbriForward",
     .category = "tbrFile",
     .caption = 143,
     .tip = true,
     .picture = 126,
     .kind = 0,
     .style = Wide,
     .width = 1140},
    {.id = 904, .name = "tbribreak9", .category = "tbrFile", .kind = Separator},
    {.id = 904, .name = "tbribreak6", .category = "tbrFile", .kind = Separator},
    {.id = 915,
     .name = "tbriReports",
     .category = "tbrFile",
     .caption = 167,
     .tip = true,
     .picture = 131,
     .kind = 0,
     .style = Wide,
     .width = 1140},
    {.id = 904, .name = "tbribreak7", .category = "tbrFile", .kind = Separator},
    {.id = 916,
     .name = "tbriContavo",
     .category = "tbrFile",
     .caption = 145,
     .tip = true,
     .picture = 128},
    {.id = 917,
     .name = "tbriCustomerdatabase",
     .category = "tbrFile",
     .caption = 146,
     .tip = true,
     .picture = 129},
    {.id = 904, .name = "tbribreak8", .category = "tbrFile", .kind = Separator},
    {.id = 918,
     .name = "tbriHelp",
     .category = "tbrFile",
     .caption = 149,
     .tip = true,
     .picture = 130},
    // The second toolbar.
    {.id = 1001, .name = "tbrsFile", .category = "ToolBar", .subBand = "tbrsFile"},
    {.id = 1101,
     .name = "tbrsfolder",
     .category = "tbrsFile",
     .caption = 135,
     .tip = true,
     .picture = 120},
    {.id = 1102,
     .name = "tbrspreviewpane",
     .category = "tbrsFile",
     .caption = 136,
     .tip = true,
     .picture = 122},
    {.id = 1103, .name = "tbrsbreak", .category = "tbrsFile", .kind = Separator},
    {.id = 1104,
     .name = "tbrsthreads",
     .category = "tbrsFile",
     .caption = 131,
     .tip = true,
     .picture = 123,
     .kind = 0,
     .style = Wide,
     .width = 1140},
    {.id = 1105, .name = "tbrsbreak1", .category = "tbrsFile", .kind = Separator},
    {.id = 1106,
     .name = "tbrsmessage",
     .category = "tbrsFile",
     .caption = 132,
     .tip = true,
     .picture = 121,
     .kind = 0,
     .style = Wide,
     .width = 1200},
    {.id = 1107, .name = "tbrsbreak2", .category = "tbrsFile", .kind = Separator},
    {.id = 1108,
     .name = "tbrscolumns",
     .category = "tbrsFile",
     .caption = 173,
     .tip = true,
     .picture = 119},
    {.id = 1109, .name = "tbrsbreak3", .category = "tbrsFile", .kind = Separator},
    {.id = 1114,
     .name = "tbrsLorekeep",
     .category = "tbrFile",
     .caption = 174,
     .tip = true,
     .picture = 132,
     .kind = 0,
     .style = Wide,
     .width = 1750},
};

// The report band's own tools after its two opener rows; the items of the
// openers' bands are made in loops between them.
const ToolRow TypeOpener = {.id = 3100,
                            .name = "tbrDropComboType",
                            .category = "tbrReportBar",
                            .caption = 501,
                            .tipId = 501,
                            .picture = 151,
                            .subBand = "tbrTypeBand",
                            .kind = 1,
                            .style = 3};
const ToolRow ShapeOpener = {.id = 3101,
                             .name = "tbrDropComboShape",
                             .category = "tbrShapeBand",
                             .caption = 506,
                             .tipId = 506,
                             .picture = 152,
                             .subBand = "tbrShapeBand",
                             .kind = 1,
                             .style = 3};
const ToolRow ReportRows[] = {
    {.id = 3104,
     .name = "tbrButton3D",
     .category = "tbrReportBar",
     .caption = 513,
     .tipId = 513,
     .picture = 153,
     .kind = 0,
     .style = 3,
     .width = 1000,
     .checked = true},
    {.id = 3105,
     .name = "tbrButtonLegend",
     .category = "tbrReportBar",
     .caption = 514,
     .tipId = 514,
     .picture = 154,
     .kind = 0,
     .style = 3,
     .width = 1000,
     .checked = true},
    {.id = 3106,
     .name = "tbrLabel3D",
     .category = "tbrReportBar",
     .caption = 517,
     .tipId = 517,
     .kind = 4,
     .style = 1},
};
const ToolRow ReportButtons[] = {
    {.id = 3108,
     .name = "tbrButtonSave",
     .category = "tbrReportBar",
     .caption = 515,
     .picture = 103,
     .kind = 0,
     .style = 3},
    {.id = 3109,
     .name = "tbrButtonPrint",
     .category = "tbrReportBar",
     .caption = 516,
     .picture = 104,
     .kind = 0,
     .style = 3},
    {.id = 3111, .name = "tbrLine", .category = "tbrReportBar", .kind = Separator},
};

// The list of toolbars; names are the captions' texts.
const ToolRow ToolbarRows[] = {
    {.id = 2001, .name = nullptr, .category = "ToolBars", .caption = 273, .checked = true},
    {.id = 2002, .name = nullptr, .category = "ToolBars", .caption = 274, .checked = true},
    {.id = 2003, .name = nullptr, .category = "ToolBars", .caption = 275, .unchecked = true},
    {.id = 2005, .name = "ToolBarsSep", .category = "ToolBars", .kind = Separator},
    {.id = 2005, .name = nullptr, .category = "ToolBars", .caption = 277, .checked = true},
};

Tool *make(commandbar::CommandBar &ab, const ToolRow &row)
{
    const QString name = row.name ? QString::fromLatin1(row.name) : LoadResString(row.caption);
    Tool *t = ab.addTool(row.id, name);
    if (row.kind >= 0)
        t->setKind(ToolKind(row.kind));
    if (row.literal)
        t->setCaption(QString::fromLatin1(row.literal));
    else if (row.caption)
        t->setCaption(LoadResString(row.caption));
    if (row.tip)
        t->setTipText(t->caption());
    else if (row.tipId)
        t->setTipText(LoadResString(row.tipId));
    t->setCategory(QString::fromLatin1(row.category));
    if (row.subBand)
        t->setSubBand(QString::fromLatin1(row.subBand));
    if (row.style >= 0)
        t->setDisplayStyle(DisplayStyle(row.style));
    if (row.width)
        t->setWidth(row.width);
    if (row.style == Wide && row.width)
        t->setCaptionPosition(Tool::CaptionBeside);
    if (row.checked || row.unchecked)
        t->setChecked(row.checked);
    if (row.hidden)
        t->setVisible(false);
    if (row.shortcut)
        t->setShortcuts({QString::fromLatin1(row.shortcut)});
    if (row.picture)
        t->setPicture(LoadResPicture(row.picture));
    return t;
}

// The items of a drop-down band of the report band, named by their strings.
void graphItems(commandbar::CommandBar &ab, int first, int last, const QString &band)
{
    for (int n = first; n <= last; ++n) {
        const QString text = LoadResString(n);
        Tool *t = ab.addTool(3000 + n, text);
        t->setCaption(text);
        t->setCategory(band);
        if (n == first)
            t->setChecked(true);
    }
}

} // namespace

void CreateTools(commandbar::CommandBar &ab, QWidget *picTitle, int widthTwips)
{
    for (const ToolRow &row : FirstRows)
        make(ab, row);
    Tool *title = ab.addTool(1301, QStringLiteral("tbrpiclabel"));
    title->setCategory(QStringLiteral("tbrFile"));
    title->setKind(ToolKind::HostedControl);
    title->setSubBand(QStringLiteral("tbrlabel"));
    title->setHostedControl(picTitle);
    title->setWidth(widthTwips);

    make(ab, TypeOpener);
    graphItems(ab, 502, 505, QStringLiteral("tbrTypeBand"));
    make(ab, ShapeOpener);
    graphItems(ab, 507, 512, QStringLiteral("tbrShapeBand"));
    for (const ToolRow &row : ReportRows)
        make(ab, row);
    Tool *percent = ab.addTool(3107, QStringLiteral("tbrCombo3D"));
    percent->setCategory(QStringLiteral("tbrReportBar"));
    percent->setKind(ToolKind::List);
    percent->setDisplayStyle(DisplayStyle::PictureAndCaption);
    percent->setCaption(LoadResString(518));
    percent->setText(QStringLiteral("15"));
    for (int p = 5; p <= 100; p += 5)
        percent->addItem(QString::number(p));
    for (const ToolRow &row : ReportButtons)
        make(ab, row);
    for (const ToolRow &row : ToolbarRows)
        make(ab, row);
}

} // namespace mainwindow
