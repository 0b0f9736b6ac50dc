#include "client/mainwindow/designbands.h"

#include "client/mainwindow/resourcepictures.h"
#include "client/mainwindow/resourcestrings.h"
#include "controls/commandbar/commandbar.h"

namespace mainwindow {

namespace {

using commandbar::Band;
using commandbar::BandKind;
using commandbar::Tool;
using commandbar::ToolKind;

struct DesignTool
{
    const char *name;
    long id;
    ToolKind kind = ToolKind::Button;
    const char *subBand = nullptr;
    int width = 0; // pixels
};

struct DesignBand
{
    const char *name;
    BandKind kind;
    const char *caption;
    std::initializer_list<DesignTool> tools;
};

constexpr ToolKind Break = ToolKind::Separator;
constexpr ToolKind Panel = ToolKind::Text;

const DesignBand Design[] = {
    {"StatusBar",
     BandKind::StatusBar,
     "Statusbar",
     {{"Desc", 0, Panel},
      {"Count", 1, Panel, nullptr, 66},
      {"Klaxo", 38, Panel, nullptr, 26},
      {"CAPS", 2, Panel, nullptr, 66},
      {"INS", 3, Panel, nullptr, 66},
      {"SCRL", 4, Panel, nullptr, 66},
      {"NUM", 5, Panel, nullptr, 66},
      {"DATE", 6, Panel, nullptr, 66},
      {"TIME", 7, Panel, nullptr, 66}}},
    {"RtclkViews",
     BandKind::Popup,
     "",
     {{"RtclkAddView", 8},
      {"Rtclkbreak", 9, Break},
      {"RtclkEditView", 10},
      {"RtclkDeleteView", 11},
      {"RtclkRename", 12},
      {"RtclkMove", 13}}},
    {"RtclkUsers", BandKind::Popup, "", {{"Rtclkassign", 14}}},
    {"RtclkMsgHeader",
     BandKind::Popup,
     "",
     {{"RtclkRead", 15},
      {"Rtclkbreak", 18, Break},
      {"RtclkMsgAssign", 19},
      {"RtclkRapidReplyFrom", 36, ToolKind::Button, "miARapidReply"},
      {"RtclkReply", 20},
      {"RtclkForward", 21},
      {"RtclkEscalate", 22},
      {"RtclkCategorise", 23},
      {"Rtclkbreak1", 24, Break},
      {"RtclkDeleteMsg", 25},
      {"RtclkUnDeleteMsg", 40}}},
    {"RtclkColumns",
     BandKind::Popup,
     "",
     {{"RtclkCols", 26},
      {"Rtclkbreak", 27, Break},
      {"RtclkAscending", 28},
      {"RtclkDescending", 29}}},
    {"RtclkThreadHeader",
     BandKind::Popup,
     "Band6",
     {{"RtclkThreadAssign", 30},
      {"RtclkThreadClose", 31},
      {"RtclkComment", 34},
      {"RtclkBreak", 32, Break},
      {"RtclkDeleteThread", 33},
      {"RtclkUnDeleteThread", 39}}},
    {"miARapidReply", BandKind::Popup, "", {}},
    {"RtclkCategory",
     BandKind::Popup,
     "",
     {{"RtclkCategoryAdd", 41},
      {"RtclkCategoryEdit", 42},
      {"RtclkCategoryBreak", 44, Break},
      {"RtclkCategoryDelete", 43}}},
};

Tool *toolOf(commandbar::CommandBar &ab, const char *band, const char *tool)
{
    return ab.band(QString::fromLatin1(band))->tool(QString::fromLatin1(tool));
}

void caption(commandbar::CommandBar &ab, const char *band, const char *tool, int string)
{
    toolOf(ab, band, tool)->setCaption(LoadResString(string));
}

void picture(commandbar::CommandBar &ab, const char *band, const char *tool, int bitmap)
{
    toolOf(ab, band, tool)->setPicture(LoadResPicture(bitmap));
}

} // namespace

void CreateDesignBands(commandbar::CommandBar &ab)
{
    for (const DesignBand &row : Design) {
        Band *band = ab.addBand(QString::fromLatin1(row.name), row.kind);
        band->setCaption(QString::fromLatin1(row.caption));
        for (const DesignTool &d : row.tools) {
            // The design's own copy of each tool: two bands may hold tools of one
            // name ("Rtclkbreak"), each with its own id.
            Tool *t = ab.addTool(d.id, QString::fromLatin1(d.name));
            t->setKind(d.kind);
            if (d.subBand)
                t->setSubBand(QString::fromLatin1(d.subBand));
            if (d.width)
                t->setWidth(d.width * 15);
            band->insertTool(band->count(), t);
        }
    }
    // The lock states cannot be read portably: their panels stay, hidden.
    for (const char *indicator : {"CAPS", "INS", "SCRL", "NUM"}) {
        Tool *t = toolOf(ab, "StatusBar", indicator);
        t->setCaption(QString::fromLatin1(indicator));
        t->setVisible(false);
    }
}

void BuildPopupMenus(commandbar::CommandBar &ab)
{
    caption(ab, "RtclkViews", "RtclkAddView", 198);
    caption(ab, "RtclkViews", "RtclkEditView", 199);
    caption(ab, "RtclkViews", "RtclkDeleteView", 200);
    caption(ab, "RtclkViews", "RtclkRename", 201);
    caption(ab, "RtclkViews", "RtclkMove", 202);

    caption(ab, "RtclkColumns", "RtclkCols", 133);
    picture(ab, "RtclkColumns", "RtclkCols", 119);
    caption(ab, "RtclkColumns", "RtclkAscending", 203);
    caption(ab, "RtclkColumns", "RtclkDescending", 204);

    caption(ab, "RtclkMsgHeader", "RtclkRead", 205);
    caption(ab, "RtclkMsgHeader", "RtclkMsgAssign", 206);

    caption(ab, "RtclkThreadHeader", "RtclkThreadAssign", 206);
    toolOf(ab, "RtclkThreadHeader", "RtclkThreadAssign")->setVisible(false);

    caption(ab, "RtclkMsgHeader", "RtclkReply", 141);
    picture(ab, "RtclkMsgHeader", "RtclkReply", 124);
    caption(ab, "RtclkMsgHeader", "RtclkForward", 143);
    picture(ab, "RtclkMsgHeader", "RtclkForward", 126);
    caption(ab, "RtclkMsgHeader", "RtclkEscalate", 207);
    caption(ab, "RtclkMsgHeader", "RtclkCategorise", 208);
    caption(ab, "RtclkMsgHeader", "RtclkDeleteMsg", 121);
    picture(ab, "RtclkMsgHeader", "RtclkDeleteMsg", 108);
    caption(ab, "RtclkMsgHeader", "RtclkUnDeleteMsg", 265);
    caption(ab, "RtclkMsgHeader", "RtclkRapidReplyFrom", 254);

    caption(ab, "RtclkThreadHeader", "RtclkDeleteThread", 121);
    picture(ab, "RtclkThreadHeader", "RtclkDeleteThread", 108);
    caption(ab, "RtclkThreadHeader", "RtclkUnDeleteThread", 265);
    caption(ab, "RtclkThreadHeader", "RtclkThreadClose", 116);
    caption(ab, "RtclkThreadHeader", "RtclkComment", 253);
    picture(ab, "RtclkThreadHeader", "RtclkComment", 149);

    caption(ab, "RtclkUsers", "Rtclkassign", 206);

    picture(ab, "StatusBar", "Klaxo", 155);
    toolOf(ab, "StatusBar", "Klaxo")->setTipText(LoadResString(263));
    caption(ab, "StatusBar", "Klaxo", 264);
    // Shown as connected only once a registration with the alert server succeeds.
    toolOf(ab, "StatusBar", "Klaxo")->setEnabled(false);

    caption(ab, "RtclkCategory", "RtclkCategoryAdd", 266);
    caption(ab, "RtclkCategory", "RtclkCategoryEdit", 267);
    caption(ab, "RtclkCategory", "RtclkCategoryDelete", 268);
}

} // namespace mainwindow
