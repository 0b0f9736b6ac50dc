#include "client/mainwindow/bandlayout.h"

#include "client/mainwindow/resourcestrings.h"
#include "controls/commandbar/commandbar.h"

#include <QStringList>
#include <variant>

namespace mainwindow {

namespace {

using commandbar::Band;
using commandbar::BandKind;

// A tool named in a band's list: by its name, or by the string that is its name.
using ToolName = std::variant<const char *, int>;

struct BandRow
{
    const char *name;
    BandKind kind;
    int caption = 0; // string number; 0: none
    int dockRow = 0; // 0: where the command bar puts new bands
    std::initializer_list<ToolName> tools = {};
};

const BandRow Bands[] = {
    {"mnuAttachments", BandKind::Popup},
    {"mnuFile",
     BandKind::Popup,
     0,
     0,
     {"miFNew", "miFOpen", "miFSave", "miFSattach", "miFBreak", "miFPrint", "miFPrintSetup",
      "miFBreak1", "miFImport", "miFExport", "miFArchive", "miFBreak2", "miFLogOff", "miFLogIn",
      "miFClose"}},
    {"mnuEdit",
     BandKind::Popup,
     0,
     0,
     {"miECut", "miECopy", "miEPaste", "miFBreak", "miEDelete", "miESelectall", "miFBreak1",
      "miEFind", "miERead", "miEUnRead"}},
    {"mnuView",
     BandKind::Popup,
     0,
     0,
     {"miVCurrentView", "miVColumns", "miVBreak", "miVFolderlist", "miVPreviewPane", "miVBreak1",
      "miVToolbars"}},
    {"mnuHelp", BandKind::Popup, 0, 0, {"miHAbout"}},
    {"mnuMain",
     BandKind::MenuBar,
     0,
     0,
     {"mnuFile", "mnuEdit", "mnuView", "mnuAction", "mnuTools", "mnuHelp"}},
    {"miFSNew", BandKind::Popup, 0, 0, {"miFMailMessage", "miFBreak", "miFContact", "miFFolder"}},
    {"miFSFind", BandKind::Popup, 0, 0, {"miEMessage"}},
    {"miVSCurrentView", BandKind::Popup, 0, 0, {"miVThreads", "miVMessage"}},
    {"mnuAction",
     BandKind::Popup,
     0,
     0,
     {"miANewMailMessage", "miABreak", "miAReply", "miAReplytoall", "miAForward"}},
    {"mnuTools", BandKind::Popup, 0, 0, {"miTContavo", "miTBreak", "miTOptions"}},
    {"tbrFile",
     BandKind::Toolbar,
     273,
     0,
     {"tbriNew",        "tbriOpen",   "tbriSave",    "tbribreak",  "tbriPrint",
      "tbribreak1",     "tbriCut",    "tbriCopy",    "tbriPaste",  "tbribreak2",
      "tbriDelete",     "tbriFind",   "tbribreak3",  "tbriReply",  "tbribreak4",
      "tbriReplytoall", "tbribreak5", "tbriForward", "tbribreak6", "tbribreak7",
      "tbriReports",    "tbribreak9", "tbriContavo", "tbribreak8", "tbriHelp"}},
    {"tbrsFile",
     BandKind::Toolbar,
     274,
     2,
     {"tbrsfolder", "tbrspreviewpane", "tbrsbreak", "tbrsthreads", "tbrsbreak1", "tbrsmessage",
      "tbrsbreak2", "tbrscolumns", "tbrsbreak3", "tbrsLorekeep"}},
    {"tbrReportBar",
     BandKind::Toolbar,
     275,
     3,
     {"tbrDropComboType", "tbrDropComboShape", "tbrLine", "tbrButton3D", "tbrButtonLegend",
      "tbrLine", "tbrCombo3D", "tbrLine", "tbrButtonSave", "tbrButtonPrint", "tbrLine"}},
    {"tbrTypeBand", BandKind::Popup, 0, 0, {502, 503, 504, 505}},
    {"tbrShapeBand", BandKind::Popup, 0, 0, {507, 508, 509, 510, 511, 512}},
    {"ToolBars", BandKind::Popup, 0, 0, {273, 274, 275, "ToolBarsSep", 277}},
};

QString nameOf(const ToolName &name)
{
    if (const int *id = std::get_if<int>(&name))
        return LoadResString(*id);
    return QString::fromLatin1(std::get<const char *>(name));
}

} // namespace

void BuildBands(commandbar::CommandBar &ab)
{
    for (const BandRow &row : Bands) {
        Band *band = ab.addBand(QString::fromLatin1(row.name), row.kind);
        if (row.caption)
            band->setCaption(LoadResString(row.caption));
        if (row.dockRow)
            band->setDockRow(row.dockRow);
        if (row.kind == BandKind::MenuBar) {
            for (const char *menu :
                 {"mnuFile", "mnuEdit", "mnuView", "mnuAction", "mnuTools", "mnuHelp"})
                ab.tool(QString::fromLatin1(menu))->setSubBand(QString::fromLatin1(menu));
        }
        for (const ToolName &name : row.tools)
            band->insertTool(band->count(), ab.tool(nameOf(name)));
        if (band->name() == QLatin1String("tbrReportBar")) {
            for (commandbar::Tool *t : ab.band(band->name())->tools())
                t->setEnabled(false);
        }
    }
    ab.recalcLayout();
    ab.refresh();
}

void ToggleBars(commandbar::CommandBar &ab, const QString &ToolName)
{
    if (ToolName == QLatin1String("miVToolbars")) {
        commandbar::Tool *t = ab.band(QStringLiteral("mnuView"))->tool(ToolName);
        t->setChecked(!t->checked());
        ab.band(QStringLiteral("tbrFile"))->setVisible(t->checked());
        ab.band(QStringLiteral("tbrsFile"))->setVisible(t->checked());
    }
    ab.recalcLayout();
}

} // namespace mainwindow
