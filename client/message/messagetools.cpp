#include "client/message/messagetools.h"

#include "client/core/clientstate.h"
#include "client/core/colourpalette.h"
#include "client/mainwindow/resourcepictures.h"
#include "client/mainwindow/resourcestrings.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/commandbar/toolrows.h"
#include "platform/style/colours.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace message {

using commandbar::Band;
using commandbar::BandKind;
using commandbar::CommandBar;
using commandbar::Tool;
using commandbar::ToolKind;
using mainwindow::LoadResPicture;
using mainwindow::LoadResString;

namespace {

enum Kind
{
    Button,
    Separator,
    DropDown,
    Hosted
};

// One tool as it is made: a caption from the string table (`text`) or a
// literal, a picture number, and the few settings that differ from the defaults.
struct Row
{
    long id;
    const char *name;
    int text = 0;
    const char *literal = nullptr;
    int picture = 0;
    Kind kind = Button;
    const char *category = nullptr; // where it differs from its group's
    const char *opens = nullptr;
    const char *key = nullptr;
};

struct Group
{
    const char *category;
    bool toolbar; // toolbar tools carry their caption as tip text
    std::initializer_list<Row> rows;
};

const Group MenuTitles{"Menus",
                       false,
                       {
                           {101, "mnuFile", 101, nullptr, 0, Button, nullptr, "mnuFile"},
                           {102, "mnuEdit", 117, nullptr, 0, Button, nullptr, "mnuEdit"},
                           {103, "mnuView", 129, nullptr, 0, Button, nullptr, "mnuView"},
                           {104, "mnuInsert", 162, nullptr, 0, Button, nullptr, "mnuInsert"},
                           {104, "mnuFormat", 195, nullptr, 0, Button, nullptr, "mnuFormat"},
                           {105, "mnuTools", 144, nullptr, 0, Button, nullptr, "mnuTools"},
                           {106, "mnuHelp", 148, nullptr, 0, Button, nullptr, "mnuHelp"},
                       }};

const Group NewMenu{
    "New",
    false,
    {
        {120, "miFNew", 0, "New", 0, Button, "SMenus", "miFSNew"},
        {130, "miFMailMessage", 103, nullptr, 113, Button, nullptr, nullptr, "Control+N"},
        {131, "miFBreak", 0, nullptr, 0, Separator},
        {132, "miFContact", 104, nullptr, 114},
        {133, "miFFolder", 105},
    }};

const Group FileMenu{"File",
                     false,
                     {
                         {201, "miFNew", 102, nullptr, 101},
                         {202, "miFSend", 150, nullptr, 133},
                         {203, "miFSendclose", 151},
                         {204, "miFBreak", 0, nullptr, 0, Separator},
                         {205, "miFSave", 107, nullptr, 103},
                         {206, "miFSattach", 108},
                         {207, "miFDelete", 121, nullptr, 108},
                         {208, "miFBreak1", 0, nullptr, 0, Separator},
                         {209, "miFPrint", 109, nullptr, 104},
                         {210, "miFPrintSetup", 110},
                         {211, "miFBreak2", 0, nullptr, 0, Separator},
                         {212, "miFClose", 116, nullptr, 112},
                     }};

const Group EditMenu{
    "Edit",
    false,
    {
        {301, "miEUndo", 152, nullptr, 111},
        {302, "miERedo", 153, nullptr, 110},
        {303, "miFBreak", 0, nullptr, 0, Separator},
        {304, "miECut", 118, nullptr, 105, Button, nullptr, nullptr, "Control+X"},
        {305, "miECopy", 119, nullptr, 106, Button, nullptr, nullptr, "Control+C"},
        {306, "miEPaste", 120, nullptr, 107, Button, nullptr, nullptr, "Control+V"},
        {307, "miFBreak1", 0, nullptr, 0, Separator},
        {308, "miEClear", 154},
        {309, "miESelectall", 122, nullptr, 0, Button, nullptr, nullptr, "Control+A"},
        {310, "miFBreak2", 0, nullptr, 0, Separator},
        {320, "miEFind", 123, nullptr, 0, Button, "EMenus", "miFSFind"},
        {321, "miEMessage", 124, nullptr, 109, Button, "Find"},
        {322, "miEMsgtxt", 155, nullptr, 117, Button, "Find", nullptr, "Control+F"},
        {311, "miEFind", 123},
    }};

const Group ViewMenu{"View",
                     false,
                     {
                         {420, "miVItem", 156, nullptr, 0, Button, "VMenus", "miVSItem"},
                         {421, "miVNext", 157},
                         {422, "miVPrevious", 158},
                         {423, "miVBreak", 0, nullptr, 0, Separator},
                         {424, "miVNextUnread", 159},
                         {425, "miVPrevUnread", 160},
                         {401, "miVItem", 156},
                         {402, "miVBreak", 0, nullptr, 0, Separator},
                         {404, "miVBreak1", 0, nullptr, 0, Separator},
                         {405, "miVOptions", 147},
                         {406, "miVBreak2", 0, nullptr, 0, Separator},
                         {407, "miVToolbar", 137, nullptr, 0, Button, nullptr, "ToolBars"},
                         {408, "miVStatusbar", 138},
                     }};

const Group InsertMenu{"Insert",
                       false,
                       {
                           {501, "miIFile", 163},
                           {502, "miIObject", 164},
                       }};

// The colour palette comes between these two.
const Group FormatMenuHead{"Format",
                           false,
                           {
                               {601, "miFStyle", 175},
                               {602, "miFFont", 176},
                               {603, "miFParagraph", 177},
                               {604, "miFBreak", 0, nullptr, 0, Separator},
                           }};

const Group FormatMenuTail{
    "Format",
    false,
    {
        {650, "miFBackground", 178, nullptr, 0, Button, "VFormat", "miFSFormat"},
        {605, "miFBackground", 178},
        {606, "miFBreak1", 0, nullptr, 0, Separator},
        {607, "miFNormaltxt", 179},
        {608, "miFRichtxt", 180},
    }};

const Group ToolsMenu{
    "Tools",
    false,
    {
        {701, "miTSpelling", 181, nullptr, 147, Button, nullptr, nullptr, "F7"},
        {702, "miTChkNames", 182, nullptr, 150, Button, nullptr, "miTCheckSpell"},
        {703, "miTBreak", 0, nullptr, 0, Separator},
        {704, "miTAddBook", 145, nullptr, 128},
        {705, "miTCustDatabase", 146, nullptr, 129},
        {801, "miHAbout", 0, "&About Pendrel", 130, Button, "Help", nullptr, "F1"},
    }};

// tbriSend is made on its own (its caption and looks differ); it comes after tbrFile.
const Group StandardBarHead{"tbrFile",
                            true,
                            {
                                {801, "tbrFile", 0, nullptr, 0, Button, "ToolBar", "tbrFile"},
                            }};

const Group StandardBar{
    "tbrFile",
    true,
    {
        {902, "tbribreak", 0, nullptr, 0, Separator},
        {903, "tbriCut", 169, nullptr, 105},
        {904, "tbriCopy", 170, nullptr, 106},
        {905, "tbriPaste", 171, nullptr, 107},
        {906, "tbribreak1", 0, nullptr, 0, Separator},
        {907, "tbriUndo", 152, nullptr, 111},
        {908, "tbriRedo", 153, nullptr, 110},
        {909, "tbribreak2", 0, nullptr, 0, Separator},
        {910, "tbriCheck", 182, nullptr, 150, DropDown, nullptr, "miTCheckSpell"},
        {1000, "tbriCheckMenu", 261},
        {1100, "tbriCheckNoMenu", 262},
        {911, "tbriAddress", 145, nullptr, 128},
        {912, "tbribreak3", 0, nullptr, 0, Separator},
        {913, "tbriAttach", 183, nullptr, 135},
        {914, "tbriSave", 107, nullptr, 103},
        {915, "tbriHelp", 149, nullptr, 130},
    }};

const Group FormatBar{"tbrsFile",
                      true,
                      {
                          {1001, "tbrsFile", 0, nullptr, 0, Button, "ToolBar", "tbrsFile"},
                          {1101, "tbrsfontname", 196, nullptr, 0, Hosted},
                          {1101, "tbrsfontsize1", 197, nullptr, 0, Hosted},
                          {1103, "tbrsforecolor", 184, nullptr, 146},
                          {1104, "tbrsbreak", 0, nullptr, 0, Separator},
                          {1105, "tbrsbold", 185, nullptr, 137},
                          {1106, "tbrsitalic", 186, nullptr, 136},
                          {1107, "tbrsunderline", 187, nullptr, 138},
                          {1108, "tbrsbreak1", 0, nullptr, 0, Separator},
                          {1109, "tbrsalignleft", 188, nullptr, 141},
                          {1110, "tbrsaligncenter", 189, nullptr, 142},
                          {1111, "tbrsalignright", 190, nullptr, 143},
                          {1112, "tbrsbreak2", 0, nullptr, 0, Separator},
                          {1113, "tbrsbullets", 191, nullptr, 145},
                          {1114, "tbrsnumbering", 192, nullptr, 144},
                          {1115, "tbrsleftindent", 193, nullptr, 140},
                          {1116, "tbrsrightindent", 194, nullptr, 139},
                      }};

// The client's bitmaps, but for 110 and 111, which the message window shows
// as redo and undo (the main window's pictures of these numbers are its
// export and import).
QImage picture(int id)
{
    if (id != 110 && id != 111)
        return LoadResPicture(id);
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (id == 110) // redo: mirrored
        p.setTransform(QTransform(-1, 0, 0, 1, 16, 0));
    const QColor blue(0x2A, 0x5C, 0xB0);
    p.setPen(QPen(blue, 2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath curve;
    curve.moveTo(13, 13);
    curve.cubicTo(14, 6, 9, 4, 4, 6);
    p.drawPath(curve);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPolygon(QPolygonF({QPointF(1, 6.5), QPointF(6, 2.5), QPointF(6.5, 10)}));
    return image;
}

void make(CommandBar &ab, const Group &group)
{
    for (const Row &row : group.rows) {
        Tool *tool = ab.addTool(row.id, QString::fromLatin1(row.name));
        tool->setCategory(QString::fromLatin1(row.category ? row.category : group.category));
        switch (row.kind) {
        case Separator:
            tool->setKind(ToolKind::Separator);
            if (!group.toolbar)
                tool->setCaption(QString());
            continue;
        case DropDown:
            tool->setKind(ToolKind::DropDown);
            break;
        case Hosted:
            tool->setKind(ToolKind::HostedControl);
            break;
        case Button:
            break;
        }
        const QString caption = row.literal ? QString::fromLatin1(row.literal)
                                : row.text  ? LoadResString(row.text)
                                            : QString();
        if (!caption.isEmpty()) {
            tool->setCaption(caption);
            if (group.toolbar && row.kind != Hosted)
                tool->setTipText(caption);
        }
        if (row.opens)
            tool->setSubBand(QString::fromLatin1(row.opens));
        if (row.picture)
            tool->setPicture(picture(row.picture));
        if (row.key)
            tool->setShortcuts({QString::fromLatin1(row.key)});
    }
}

void place(CommandBar &ab, Band *band, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        band->insertTool(band->count(), ab.tool(QString::fromLatin1(name)));
}

Band *popup(CommandBar &ab, const char *name, std::initializer_list<const char *> names)
{
    Band *band = ab.addBand(QString::fromLatin1(name), BandKind::Popup);
    place(ab, band, names);
    return band;
}

} // namespace

void CreateDesignBands(CommandBar &ab)
{
    commandbar::addNamedTools(&ab, QStringLiteral("RtclkToccbcc"), BandKind::Popup,
                              {"RtclkSelectAll", "Rtclkbreak", "RtclkProperties"});
    ab.tool(QStringLiteral("Rtclkbreak"))->setKind(ToolKind::Separator);
    ab.addTool(long(ab.tools().size()) + 1, QStringLiteral("RtclkCopyAddress"))->setVisible(false);
    commandbar::addNamedTools(&ab, QStringLiteral("RtclkAttachments"), BandKind::Popup,
                              {"RtclkAdd", "RtclkDeletefile"});
    // The bar's customise pop-up, which the window fills each time it opens.
    ab.addBand(QStringLiteral("SysCustomize"), BandKind::Popup);
}

void BuildContextBands(CommandBar &ab)
{
    // These two bands come with the window's design; only their captions are set here.
    struct Caption
    {
        const char *band;
        const char *tool;
        int text;
    };
    for (const Caption &c : {Caption{"RtclkToccbcc", "RtclkSelectAll", 122},
                             Caption{"RtclkToccbcc", "RtclkProperties", 210},
                             Caption{"RtclkAttachments", "RtclkAdd", 211},
                             Caption{"RtclkAttachments", "RtclkDeletefile", 212}})
        ab.band(QString::fromLatin1(c.band))
            ->tool(QString::fromLatin1(c.tool))
            ->setCaption(LoadResString(c.text));
}

void BuildMessageBands(CommandBar &ab, const std::function<void()> &palette)
{
    for (const Group *group :
         {&MenuTitles, &NewMenu, &FileMenu, &EditMenu, &ViewMenu, &InsertMenu, &FormatMenuHead})
        make(ab, *group);
    pendrel::InitColourPalette();
    if (palette)
        palette();
    make(ab, FormatMenuTail);
    make(ab, ToolsMenu);
    make(ab, StandardBarHead);
    Tool *send = ab.addTool(901, QStringLiteral("tbriSend"));
    send->setCategory(QStringLiteral("tbrFile"));
    send->setCaption(LoadResString(150).trimmed());
    send->setTipText(LoadResString(150));
    send->setPicture(LoadResPicture(133));
    send->setDisplayStyle(commandbar::DisplayStyle::PictureAndCaption);
    send->setCaptionPosition(Tool::CaptionBeside);
    send->setWidth(800);
    make(ab, StandardBar);
    make(ab, FormatBar);
    for (const auto &[id, text] : {std::pair{1501L, 273}, std::pair{1502L, 276}}) {
        Tool *toggle = ab.addTool(id, LoadResString(text));
        toggle->setCategory(QStringLiteral("ToolBars"));
        toggle->setCaption(LoadResString(text));
        toggle->setChecked(true);
    }
}

void RefreshMessageBands(CommandBar &ab)
{
    popup(ab, "mnuFile",
          {"miFNew", "miFSend", "miFSendclose", "miFBreak", "miFSave", "miFSattach", "miFDelete",
           "miFBreak1", "miFPrint", "miFPrintSetup", "miFBreak2", "miFClose"});
    popup(ab, "mnuEdit",
          {"miEUndo", "miERedo", "miFBreak", "miECut", "miECopy", "miEPaste", "miFBreak1",
           "miEClear", "miESelectall", "miFBreak2", "miEFind"});
    popup(ab, "mnuView", {"miVOptions", "miVBreak2", "miVToolbar"});
    popup(ab, "mnuInsert", {"miIFile", "miIObject"});
    popup(ab, "miTCheckSpell", {"tbriCheckMenu", "tbriCheckNoMenu"});
    popup(ab, "mnuFormat",
          {"miFFont", "miFBreak", "miFBackground", "miFBreak1", "miFNormaltxt", "miFRichtxt"});
    popup(ab, "mnuHelp", {"miHAbout"});
    Band *menuBar = ab.addBand(QStringLiteral("mnuMain"), BandKind::MenuBar);
    for (const char *title :
         {"mnuFile", "mnuEdit", "mnuView", "mnuInsert", "mnuFormat", "mnuTools", "mnuHelp"})
        ab.tool(QString::fromLatin1(title))->setSubBand(QString::fromLatin1(title));
    place(ab, menuBar,
          {"mnuFile", "mnuEdit", "mnuView", "mnuInsert", "mnuFormat", "mnuTools", "mnuHelp"});
    popup(ab, "miFSNew", {"miFMailMessage", "miFBreak", "miFContact", "miFFolder"});
    popup(ab, "miFSFind", {"miEMsgtxt"});
    popup(ab, "miVSItem", {"miVNext", "miVPrevious", "miVBreak", "miVNextUnread", "miVPrevUnread"});
    popup(ab, "mnuTools",
          {"miTSpelling", "miTChkNames", "miTBreak", "miTAddBook", "miTCustDatabase"});
    Band *standard = ab.addBand(QStringLiteral("tbrFile"), BandKind::Toolbar);
    standard->setCaption(LoadResString(273));
    place(ab, standard,
          {"tbriSend", "tbribreak", "tbriCut", "tbriCopy", "tbriPaste", "tbribreak1", "tbriUndo",
           "tbriRedo", "tbribreak2", "tbriCheck", "tbriAddress", "tbribreak3", "tbriAttach",
           "tbriSave", "tbriHelp"});
    Band *format = ab.addBand(QStringLiteral("tbrsFile"), BandKind::Toolbar);
    format->setCaption(LoadResString(276));
    format->setDockRow(2);
    place(ab, format,
          {"tbrsfontname", "tbrsfontsize1", "tbrsforecolor", "tbrsbreak", "tbrsbold", "tbrsitalic",
           "tbrsunderline", "tbrsbreak1", "tbrsalignleft", "tbrsaligncenter", "tbrsalignright",
           "tbrsbreak2", "tbrsbullets", "tbrsleftindent", "tbrsrightindent"});
    Band *toolbars = ab.addBand(QStringLiteral("ToolBars"), BandKind::Popup);
    toolbars->insertTool(0, ab.tool(LoadResString(273)));
    toolbars->insertTool(1, ab.tool(LoadResString(276)));
    ab.recalcLayout();
    ab.refresh();
}

QImage PaintBackGround(const QColor &colour)
{
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setPen(QApplication::palette().color(QPalette::Shadow));
    p.drawRect(0, 0, 11, 11);
    return image;
}

void CreatePopupBand(CommandBar &ab)
{
    Band *background = ab.addBand(QStringLiteral("miFSFormat"), BandKind::Popup);
    Tool *colours = ab.addTool(100, QStringLiteral("tBackgroundColor"));
    colours->setCaption(QStringLiteral("Background Colors"));
    colours->setKind(ToolKind::DropDown);
    colours->setPicture(LoadResPicture(148));
    colours->setSubBand(QStringLiteral("popColors"));
    background->insertTool(background->count(), colours);
    // A drop-down: as a toolbar it would dock in the window.
    Band *palette = ab.addBand(QStringLiteral("popColors"), BandKind::Popup);
    palette->setCaption(QStringLiteral("Colors Popup Band"));
    const auto &table = pendrel::client().ColourPalette;
    long id = 2000;
    // The table's last entry is not offered.
    for (int n = 1; n < int(table.size()); ++n, ++id) {
        Tool *swatch = ab.addTool(id, QString::number(n));
        swatch->setCaption(QStringLiteral("Color %1").arg(n));
        swatch->setKind(ToolKind::Button);
        swatch->setDisplayStyle(commandbar::DisplayStyle::PictureOnly);
        // No transparent colour: a swatch of the button face must still show.
        swatch->setPicture(PaintBackGround(platform::style::fromBgr(table[n - 1])));
        palette->insertTool(palette->count(), swatch);
    }
}

} // namespace message
