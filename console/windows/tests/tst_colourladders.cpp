#include "console/windows/colourladders.h"
#include "console/windows/spinbuttons.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "dialogs/colourwindow.h"
#include "dialogs/customcolours.h"
#include "dialogs/dialogframe.h"
#include "dialogs/dialogstate.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "tests/support/testdatabase.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>

using dialogtesting::whenShown;
using wardell::ColourLadders;
using wardell::LadderRow;
using wardell::LadderRows;
namespace style = platform::style;

namespace {

// The section on a window of its own, as the settings window hosts it.
struct Host
{
    QDialog window;
    pickwell::DialogFrame frame{&window, QSize(7000, 1300)};
    testsupport::TestDatabase t;
    ColourLadders ladders{frame.client(), 60, t.shared()};

    Host()
    {
        ladders.fill(
            {{"Just Arrived", 32768, 0}, {"Non Critical", 41215, 90}, {"Critical", 255, 1440}},
            {{"Escalated", 0xFF00FF, 0}, {"Customer", 0x00FF00, 0}});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void pick(const QString &state)
    {
        dropkin::FlatCombo *age = ladders.fcAge();
        age->setSelectedItem(age->FlatItems()->Item(
            int(QStringList({"Just Arrived", "Non Critical", "Critical"}).indexOf(state)) + 1));
    }
    // Types into a box as a person does, then leaves it with Tab.
    void type(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    quint32 swatch(int index) const { return style::toBgr(ladders.fbColor(index)->BackColor()); }
};

void clickArrow(wardell::SpinButtons *spin, QStyle::SubControl arrow)
{
    QStyleOptionSlider option;
    option.initFrom(spin);
    option.orientation = Qt::Vertical;
    option.minimum = spin->minimum();
    option.maximum = spin->maximum();
    option.sliderPosition = spin->value();
    option.upsideDown = spin->invertedAppearance();
    option.rect = spin->rect();
    const QRect place = spin->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, spin);
    QTest::mouseClick(spin, Qt::LeftButton, {}, place.center());
}

} // namespace

class TestColourLadders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { style::installSuiteLook(); }
    void init() { pickwell::dialogState() = pickwell::DialogState{}; }

    void firstRowsAreShown()
    {
        Host h;
        QCOMPARE(h.ladders.fcAge()->Text(), QStringLiteral("Just Arrived"));
        QCOMPARE(h.ladders.fcFilter()->Text(), QStringLiteral("Escalated"));
        QCOMPARE(h.swatch(ColourLadders::AgeList), 32768u);
        QCOMPARE(h.swatch(ColourLadders::FilterList), 0xFF00FFu);
        QCOMPARE(h.ladders.txtAgefromHrs()->text(), QStringLiteral("0"));
        QCOMPARE(h.ladders.txtAgefromMin()->text(), QStringLiteral("0"));
        QVERIFY(dialogtesting::saveScreenshot(h.window, QStringLiteral("colourladders.png")));
    }

    void thresholdsShowAsHoursAndMinutes_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("rest");
        QTest::newRow("90") << 90 << "1"
                            << "30";
        QTest::newRow("120") << 120 << "2"
                             << "0";
        QTest::newRow("45") << 45 << "0"
                            << "45";
        QTest::newRow("beyond the hours spin") << 3000 << "50"
                                               << "0";
    }
    void thresholdsShowAsHoursAndMinutes()
    {
        QFETCH(int, minutes);
        QFETCH(QString, hours);
        QFETCH(QString, rest);
        Host h;
        h.ladders.fill({{"Only", 1, minutes}}, {});
        QCOMPARE(h.ladders.txtAgefromHrs()->text(), hours);
        QCOMPARE(h.ladders.txtAgefromMin()->text(), rest);
        QCOMPARE(h.ladders.fsAgefromHrs()->value(), qMin(hours.toInt(), 48));
        // Showing leaves the threshold as it was.
        QCOMPARE(h.ladders.ageRows().at(0).ageFrom, minutes);
    }

    void leavingTheBoxesHoldsThemInRange()
    {
        Host h;
        pickwell::ScriptedAnswers boxes;
        h.pick("Non Critical"); // 1 h 30
        h.type(h.ladders.txtAgefromHrs(), "50");
        QCOMPARE(h.ladders.txtAgefromHrs()->text(), QStringLiteral("48"));
        QCOMPARE(h.ladders.ageRows().at(1).ageFrom, 48 * 60 + 30);
        // The minutes run down to 0: a rung can start on the hour.
        h.type(h.ladders.txtAgefromMin(), "0");
        QCOMPARE(h.ladders.txtAgefromMin()->text(), QStringLiteral("0"));
        QCOMPARE(h.ladders.ageRows().at(1).ageFrom, 48 * 60);
        h.type(h.ladders.txtAgefromMin(), "75");
        QCOMPARE(h.ladders.txtAgefromMin()->text(), QStringLiteral("59"));
        h.type(h.ladders.txtAgefromMin(), "-3");
        QCOMPARE(h.ladders.txtAgefromMin()->text(), QStringLiteral("0"));
        QCOMPARE(boxes.count(), 0);
        // Decimal hours count as typed.
        h.type(h.ladders.txtAgefromHrs(), "1.5");
        QCOMPARE(h.ladders.ageRows().at(1).ageFrom, 90);
        // Letters are refused and replaced.
        h.type(h.ladders.txtAgefromHrs(), "abc");
        QCOMPARE(h.ladders.txtAgefromHrs()->text(), QStringLiteral("0"));
        h.type(h.ladders.txtAgefromMin(), "x");
        QCOMPARE(h.ladders.txtAgefromMin()->text(), QStringLiteral("59"));
        QCOMPARE(boxes.texts(), QStringList({"Invalid Data", "Invalid Data"}));
        QCOMPARE(h.ladders.ageRows().at(1).ageFrom, 59);
    }

    void spinsWriteTheirBoxes()
    {
        Host h;
        h.pick("Non Critical");
        clickArrow(h.ladders.fsAgefromHrs(), QStyle::SC_ScrollBarAddLine);
        clickArrow(h.ladders.fsAgefromHrs(), QStyle::SC_ScrollBarAddLine);
        QCOMPARE(h.ladders.fsAgefromHrs()->value(), 3);
        QCOMPARE(h.ladders.txtAgefromHrs()->text(), QStringLiteral("3"));
        clickArrow(h.ladders.fsAgefromMin(), QStyle::SC_ScrollBarSubLine);
        QCOMPARE(h.ladders.txtAgefromMin()->text(), QStringLiteral("29"));
        QCOMPARE(h.ladders.ageRows().at(1).ageFrom, 3 * 60 + 29);
    }

    void switchingStatesKeepsEveryEdit()
    {
        Host h;
        h.pick("Non Critical");
        h.type(h.ladders.txtAgefromHrs(), "5");
        h.pick("Critical");
        QCOMPARE(h.ladders.txtAgefromHrs()->text(), QStringLiteral("24"));
        h.type(h.ladders.txtAgefromMin(), "15");
        h.pick("Non Critical");
        QCOMPARE(h.ladders.txtAgefromHrs()->text(), QStringLiteral("5"));
        QCOMPARE(h.ladders.txtAgefromMin()->text(), QStringLiteral("30"));
        const LadderRows rows = h.ladders.ageRows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).name, QStringLiteral("Just Arrived"));
        QCOMPARE(rows.at(0).ageFrom, 0);
        QCOMPARE(rows.at(1).ageFrom, 330);
        QCOMPARE(rows.at(2).ageFrom, 24 * 60 + 15);
        QCOMPARE(rows.at(2).colour, 255u);
    }

    void typingAStateSelectsIt()
    {
        Host h;
        QLineEdit *edit = h.ladders.fcAge()->editPart();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "Critical");
        QCOMPARE(h.ladders.selectedRow(ColourLadders::AgeList), 2);
        QCOMPARE(h.ladders.txtAgefromHrs()->text(), QStringLiteral("24"));
        QCOMPARE(h.swatch(ColourLadders::AgeList), 255u);
    }

    void aChosenColourPaintsTheSwatchAndIsHandedOver()
    {
        Host h;
        dropkin::FlatCombo *filter = h.ladders.fcFilter();
        filter->setSelectedItem(filter->FlatItems()->Item(2));
        QCOMPARE(h.swatch(ColourLadders::FilterList), 0x00FF00u);
        whenShown<pickwell::ColourWindow>([](pickwell::ColourWindow *w) {
            QTest::mouseClick(w->colourButton(40), Qt::LeftButton);
            QTest::mouseClick(w->okButton(), Qt::LeftButton);
        });
        const quint32 chosen = pickwell::ColourWindow::basicColour(40);
        QTest::mouseClick(h.ladders.fbColor(ColourLadders::FilterList), Qt::LeftButton);
        QCOMPARE(h.swatch(ColourLadders::FilterList), chosen);
        QCOMPARE(h.ladders.filterRows().at(1).colour, chosen);
        QCOMPARE(h.ladders.filterRows().at(0).colour, 0xFF00FFu);

        // Black is a colour like any other, here a custom colour kept in the
        // database; OK without a pick gives back the colour the dialog opened with.
        pickwell::CustomColours(h.t.db()).store(48, 0x000000);
        whenShown<pickwell::ColourWindow>([](pickwell::ColourWindow *w) {
            QTest::mouseClick(w->colourButton(48), Qt::LeftButton);
            QTest::mouseClick(w->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(h.ladders.fbColor(ColourLadders::AgeList), Qt::LeftButton);
        QCOMPARE(h.swatch(ColourLadders::AgeList), 0u);
        QCOMPARE(h.ladders.ageRows().at(0).colour, 0u);
        whenShown<pickwell::ColourWindow>(
            [](pickwell::ColourWindow *w) { QTest::mouseClick(w->okButton(), Qt::LeftButton); });
        QTest::mouseClick(h.ladders.fbColor(ColourLadders::AgeList), Qt::LeftButton);
        QCOMPARE(h.ladders.ageRows().at(0).colour, 0u);

        // Cancel changes nothing.
        whenShown<pickwell::ColourWindow>([](pickwell::ColourWindow *w) {
            QTest::mouseClick(w->colourButton(3), Qt::LeftButton);
            QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
        });
        QTest::mouseClick(h.ladders.fbColor(ColourLadders::FilterList), Qt::LeftButton);
        QCOMPARE(h.ladders.filterRows().at(1).colour, chosen);
        QCOMPARE(h.swatch(ColourLadders::FilterList), chosen);
    }

    void sameNamesCannotBeHandedOver()
    {
        Host h;
        h.ladders.fill({{"Open", 1, 0}, {"OPEN", 2, 10}}, {});
        QVERIFY_THROWS_EXCEPTION(platform::ComError, h.ladders.ageRows());
        // A filter and a state of one name are separate lists.
        h.ladders.fill({{"Open", 1, 0}}, {{"Open", 2, 0}});
        QCOMPARE(h.ladders.ageRows().at(0).colour, 1u);
        QCOMPARE(h.ladders.filterRows().at(0).colour, 2u);
    }

    void anEmptyLadderTakesNoThreshold()
    {
        Host h;
        h.ladders.fill({}, {});
        QVERIFY(!h.ladders.txtAgefromHrs()->isEnabled());
        QVERIFY(!h.ladders.fbColor(ColourLadders::FilterList)->isEnabled());
        QVERIFY(h.ladders.ageRows().isEmpty());
    }
};

QTEST_MAIN(TestColourLadders)
#include "tst_colourladders.moc"
