#include "client/mainwindow/bandlayout.h"
#include "client/mainwindow/designbands.h"
#include "client/mainwindow/tooltable.h"
#include "controls/commandbar/commandbar.h"

#include <QMainWindow>
#include <QTest>

using commandbar::BandKind;
using commandbar::CommandBar;
using commandbar::Tool;

namespace {

// The tools in creation order, as "id name".
const char *const Table =
    "101 mnuFile|102 mnuEdit|103 mnuView|104 mnuAction|105 mnuTools|106 mnuHelp|"
    "120 miFNew|130 miFMailMessage|131 miFBreak|132 miFContact|133 miFFolder|201 miFNew|"
    "202 miFOpen|203 miFSave|204 miFSattach|205 miFBreak|206 miFPrint|207 miFPrintSetup|"
    "208 miFBreak1|209 miFImport|210 miFExport|211 miFArchive|212 miFBreak2|213 miFLogOff|"
    "214 miFLogIn|215 miFClose|"
    "303 miECut|301 miECopy|302 miEPaste|303 miFBreak|304 miEDelete|305 miESelectall|"
    "306 miFBreak1|320 miEFind|321 miEMessage|322 miEMsgfolder|307 miEFind|308 miERead|"
    "309 miEUnRead|"
    "420 miVCurrentView|421 miVThreads|422 miVMessage|401 miVCurrentView|402 miVColumns|"
    "403 miVSort|404 miVBreak|405 miVFolderlist|406 miVPreviewPane|407 miVBreak1|"
    "408 miVToolbars|409 miVStatusBar|"
    "501 miANewMailMessage|502 miABreak|503 miAReply|504 miAReplytoall|505 miAForward|"
    "601 miTContavo|602 miTCustDatabase|603 miTBreak|604 miTOptions|701 miHAbout|"
    "801 tbrFile|901 tbriNew|902 tbriOpen|903 tbriSave|904 tbribreak|906 tbriPrint|"
    "904 tbribreak1|907 tbriCut|908 tbriCopy|909 tbriPaste|904 tbribreak2|910 tbriDelete|"
    "911 tbriFind|904 tbribreak3|912 tbriReply|904 tbribreak4|913 tbriReplytoall|"
    "904 tbribreak5|914 tbriForward|904 tbribreak9|904 tbribreak6|915 tbriReports|"
    "904 tbribreak7|916 tbriContavo|917 tbriCustomerdatabase|904 tbribreak8|918 tbriHelp|"
    "1001 tbrsFile|1101 tbrsfolder|1102 tbrspreviewpane|1103 tbrsbreak|1104 tbrsthreads|"
    "1105 tbrsbreak1|1106 tbrsmessage|1107 tbrsbreak2|1108 tbrscolumns|1109 tbrsbreak3|"
    "1114 tbrsLorekeep|1301 tbrpiclabel|"
    "3100 tbrDropComboType|3502 Vertical|3503 Horizontal|3504 Pie|3505 Point|"
    "3101 tbrDropComboShape|3507 Rectangle|3508 Pyramid|3509 Inverted Pyramid|3510 Cylinder|"
    "3511 Ellipse|3512 Arrow|3104 tbrButton3D|3105 tbrButtonLegend|3106 tbrLabel3D|"
    "3107 tbrCombo3D|3108 tbrButtonSave|3109 tbrButtonPrint|3111 tbrLine|"
    "2001 Standard|2002 Advanced|2003 Reports|2005 ToolBarsSep|2005 StatusBar";

struct Bars
{
    QMainWindow window;
    CommandBar ab{&window};
    QWidget title;
    Bars()
    {
        mainwindow::CreateDesignBands(ab);
        mainwindow::CreateTools(ab, &title, 11400);
        mainwindow::BuildBands(ab);
        mainwindow::BuildPopupMenus(ab);
    }
    // The tool table's tools: the design's own lie below id 101.
    QList<Tool *> table() const
    {
        QList<Tool *> made;
        for (Tool *t : ab.tools())
            if (t->id() >= 101)
                made << t;
        return made;
    }
    QStringList bandTools(const QString &band) const
    {
        QStringList names;
        for (Tool *t : ab.band(band)->tools())
            names << t->name();
        return names;
    }
};

} // namespace

class TestToolTable : public QObject
{
    Q_OBJECT

private slots:
    void toolsWithRepeatedIdsAndNamesMatchTheirTable()
    {
        Bars b;
        QStringList made;
        for (Tool *t : b.table())
            made << QStringLiteral("%1 %2").arg(t->id()).arg(t->name());
        QCOMPARE(made.size(), 124);
        QCOMPARE(made, QString::fromLatin1(Table).split('|'));
        // Of two tools of one name, a lookup gives the one with the sub-band.
        QCOMPARE(b.ab.tool("miFNew")->id(), 120L);
        QCOMPARE(b.ab.tool("miEFind")->subBand(), QStringLiteral("miFSFind"));
        QCOMPARE(b.ab.tool("miVCurrentView")->caption(), QStringLiteral("&View"));
    }

    void startStatesCaptionsAndShortcuts()
    {
        Bars b;
        QVERIFY(!b.ab.tool("miFLogIn")->visible());
        QVERIFY(b.ab.tool("miFLogOff")->visible());
        for (const char *checked : {"tbrButton3D", "tbrButtonLegend", "Vertical", "Rectangle",
                                    "Standard", "Advanced", "StatusBar"})
            QVERIFY2(b.ab.tool(checked)->checked(), checked);
        for (const char *unchecked : {"Reports", "Horizontal", "Pyramid", "miVToolbars"})
            QVERIFY2(!b.ab.tool(unchecked)->checked(), unchecked);

        QCOMPARE(b.ab.tool("miFMailMessage")->shortcuts(), QStringList{"Control+N"});
        QCOMPARE(b.ab.tool("miFSattach")->shortcuts(), QStringList{"Alt+F4"});
        QCOMPARE(b.ab.tool("miHAbout")->shortcuts(), QStringList{"F1"});
        QCOMPARE(b.ab.tool("miEMessage")->shortcuts(), QStringList{"Control+F"});
        QVERIFY(b.ab.tool("miFClose")->shortcuts().isEmpty());
        QVERIFY(b.ab.tool("miEFind")->shortcuts().isEmpty());

        QCOMPARE(b.ab.tool("miHAbout")->caption(), QStringLiteral("&About Pendrel"));
        QCOMPARE(b.ab.tool("miFNew")->caption(), QStringLiteral("New"));
        QCOMPARE(b.ab.tool("tbriReply")->tipText(), QStringLiteral("Reply"));
        QCOMPARE(b.ab.tool("tbrDropComboType")->tipText(), QStringLiteral("Type"));
        QCOMPARE(b.ab.tool("tbriReply")->width(), 1200);
        QCOMPARE(b.ab.tool("tbrpiclabel")->width(), 11400);
        QCOMPARE(b.ab.tool("tbrpiclabel")->hostedControl(), &b.title);
        QVERIFY(!b.ab.tool("miFClose")->picture().isNull());
        QCOMPARE(b.ab.tool("miFClose")->picture().availableSizes().value(0), QSize(10, 9));

        Tool *percent = b.ab.tool("tbrCombo3D");
        QCOMPARE(percent->kind(), commandbar::ToolKind::List);
        QCOMPARE(percent->text(), QStringLiteral("15"));
        QStringList fives;
        for (int p = 5; p <= 100; p += 5)
            fives << QString::number(p);
        QCOMPARE(percent->items(), fives);
    }

    void bandOrdersMatchTheirTable()
    {
        Bars b;
        QCOMPARE(b.bandTools("mnuMain"), (QStringList{"mnuFile", "mnuEdit", "mnuView", "mnuAction",
                                                      "mnuTools", "mnuHelp"}));
        QCOMPARE(b.ab.band("mnuMain")->kind(), BandKind::MenuBar);
        QCOMPARE(b.bandTools("mnuFile"),
                 (QStringList{"miFNew", "miFOpen", "miFSave", "miFSattach", "miFBreak", "miFPrint",
                              "miFPrintSetup", "miFBreak1", "miFImport", "miFExport", "miFArchive",
                              "miFBreak2", "miFLogOff", "miFLogIn", "miFClose"}));
        QCOMPARE(b.bandTools("tbrFile").mid(17),
                 (QStringList{"tbriForward", "tbribreak6", "tbribreak7", "tbriReports",
                              "tbribreak9", "tbriContavo", "tbribreak8", "tbriHelp"}));
        QCOMPARE(b.bandTools("tbrReportBar").count("tbrLine"), 4);
        QCOMPARE(b.bandTools("ToolBars"),
                 (QStringList{"Standard", "Advanced", "Reports", "ToolBarsSep", "StatusBar"}));
        QCOMPARE(b.bandTools("tbrShapeBand").at(2), QStringLiteral("Inverted Pyramid"));
        QCOMPARE(b.ab.band("tbrFile")->caption(), QStringLiteral("Standard"));
        QCOMPARE(b.ab.band("tbrsFile")->dockRow(), 2);
        QCOMPARE(b.ab.band("tbrReportBar")->dockRow(), 3);
        for (Tool *t : b.ab.band("tbrReportBar")->tools())
            QVERIFY2(!t->enabled(), qPrintable(t->name()));
        QVERIFY(b.ab.band("mnuAttachments")->tools().isEmpty());
        QCOMPARE(b.ab.tool("mnuHelp")->subBand(), QStringLiteral("mnuHelp"));
    }

    void designBandsAndCaptionsMatchTheirTable()
    {
        Bars b;
        QCOMPARE(b.ab.bands().first()->name(), QStringLiteral("StatusBar"));
        QCOMPARE(b.ab.band("StatusBar")->kind(), BandKind::StatusBar);
        QCOMPARE(b.bandTools("StatusBar"), (QStringList{"Desc", "Count", "Klaxo", "CAPS", "INS",
                                                        "SCRL", "NUM", "DATE", "TIME"}));
        Tool *klaxo = b.ab.band("StatusBar")->tool("Klaxo");
        QCOMPARE(klaxo->caption(), QStringLiteral("Alert"));
        QCOMPARE(klaxo->tipText(), QStringLiteral("Klaxo"));
        QCOMPARE(klaxo->id(), 38L);
        QVERIFY(!klaxo->picture().isNull());
        QVERIFY(!klaxo->enabled()); // until the client registers with the alert server
        QCOMPARE(b.bandTools("RtclkMsgHeader"),
                 (QStringList{"RtclkRead", "Rtclkbreak", "RtclkMsgAssign", "RtclkRapidReplyFrom",
                              "RtclkReply", "RtclkForward", "RtclkEscalate", "RtclkCategorise",
                              "Rtclkbreak1", "RtclkDeleteMsg", "RtclkUnDeleteMsg"}));
        QCOMPARE(b.ab.band("RtclkMsgHeader")->tool("RtclkRapidReplyFrom")->subBand(),
                 QStringLiteral("miARapidReply"));
        QCOMPARE(b.ab.band("RtclkMsgHeader")->tool("RtclkRapidReplyFrom")->caption(),
                 QStringLiteral("Reply From"));
        QCOMPARE(b.ab.band("RtclkThreadHeader")->tool("RtclkComment")->caption(),
                 QStringLiteral("Comment's"));
        QVERIFY(!b.ab.band("RtclkThreadHeader")->tool("RtclkThreadAssign")->visible());
        QVERIFY(b.ab.band("RtclkMsgHeader")->tool("RtclkMsgAssign")->visible());
        QCOMPARE(b.ab.band("RtclkCategory")->tool("RtclkCategoryDelete")->caption(),
                 QStringLiteral("Delete Category"));
        QVERIFY(b.ab.band("miARapidReply")->tools().isEmpty());
    }

    void toggleBarsFollowsItsCheck()
    {
        Bars b;
        b.window.show();
        mainwindow::ToggleBars(b.ab, "miVToolbars");
        QVERIFY(b.ab.tool("miVToolbars")->checked());
        QVERIFY(b.ab.band("tbrFile")->visible());
        mainwindow::ToggleBars(b.ab, "miVToolbars");
        QVERIFY(!b.ab.band("tbrFile")->visible());
        QVERIFY(!b.ab.band("tbrsFile")->visible());
        QVERIFY(b.ab.band("tbrReportBar")->visible()); // not touched
        QVERIFY(b.ab.tool("Standard")->checked());
        // Only the exact name toggles; any call lays the bars out again.
        mainwindow::ToggleBars(b.ab, "MIVTOOLBARS");
        QVERIFY(!b.ab.band("tbrFile")->visible());
    }
};

QTEST_MAIN(TestToolTable)
#include "tst_tooltable.moc"
