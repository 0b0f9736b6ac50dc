#include "controls/flatbutton/flatbutton.h"
#include "dialogs/cdlg.h"
#include "dialogs/colourwindow.h"
#include "dialogs/customcolours.h"
#include "dialogs/dialogstate.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/style/colours.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace pickwell;
using dialogtesting::whenShown;
namespace style = platform::style;

namespace {

quint32 shown(ColourWindow *w, int index)
{
    return style::toBgr(w->colourButton(index)->BackColor());
}

} // namespace

class TestColourWindow : public QObject
{
    Q_OBJECT
private slots:
    void init() { dialogState() = DialogState{}; }

    void addStoresACustomColourTheNextDialogShows()
    {
        testsupport::TestDatabase t;
        cdlg dlg;
        dlg.Connection(t.shared());
        whenShown<ColourWindow>([](ColourWindow *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Quorvel Color Dialog"));
            QCOMPARE(shown(w, 50), 0xE0E0E0u);
            QVERIFY(!w->addButton()->isEnabled());
            QTest::mouseClick(w->colourButton(50), Qt::LeftButton);
            QTest::mouseClick(w->customButton(), Qt::LeftButton);
            QVERIFY(w->widened());
            QVERIFY(!w->customButton()->isEnabled());
            w->mixer(0)->setValue(200);
            w->mixer(1)->setValue(100);
            w->mixer(2)->setValue(50);
            QCOMPARE(w->preview(), 200u + 256u * 100u + 65536u * 50u);
            QTest::mouseClick(w->addButton(), Qt::LeftButton);
            QCOMPARE(shown(w, 50), 200u + 256u * 100u + 65536u * 50u);
            QVERIFY(w->customButton()->isEnabled());
            QTest::mouseClick(w->okButton(), Qt::LeftButton);
        });
        dlg.showcolor();
        QCOMPARE(dlg.color(), long(200 + 256 * 100 + 65536 * 50));
        QCOMPARE(CustomColours(t.db()).read().value(50), 200u + 256u * 100u + 65536u * 50u);

        // Updated in place: a second add to the slot keeps one row.
        whenShown<ColourWindow>([](ColourWindow *w) {
            QCOMPARE(shown(w, 50), 200u + 256u * 100u + 65536u * 50u);
            QTest::mouseClick(w->colourButton(50), Qt::LeftButton);
            QTest::mouseClick(w->colourButton(16), Qt::LeftButton); // pure red, slot stays 50
            QTest::mouseClick(w->customButton(), Qt::LeftButton);
            QTest::mouseClick(w->addButton(), Qt::LeftButton);
            QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
        });
        dlg.showcolor();
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM color")).toInt(), 1);
        QCOMPARE(CustomColours(t.db()).read().value(50), 0x0000FFu);
        // Cancel leaves the earlier colour.
        QCOMPARE(dlg.color(), long(200 + 256 * 100 + 65536 * 50));
    }

    // OK without a pick gives the colour the dialog opened with; white mixed is white.
    void okWithoutAPickKeepsTheColour()
    {
        cdlg dlg;
        dialogState().chosenColour = 0x123456;
        whenShown<ColourWindow>([](ColourWindow *w) {
            QCOMPARE(w->preview(), 0x123456u);
            QTest::mouseClick(w->okButton(), Qt::LeftButton);
        });
        QVERIFY(dlg.showcolor());
        QCOMPARE(dlg.color(), 0x123456L);
        whenShown<ColourWindow>([](ColourWindow *w) {
            QTest::mouseClick(w->customButton(), Qt::LeftButton);
            for (int i = 0; i < 3; ++i)
                w->mixer(i)->setValue(255);
            QTest::mouseClick(w->okButton(), Qt::LeftButton);
        });
        QVERIFY(dlg.showcolor());
        QCOMPARE(dlg.color(), long(0xFFFFFF));
        // Cancel is told apart from a chosen colour.
        whenShown<ColourWindow>(
            [](ColourWindow *w) { QTest::mouseClick(w->cancelButton(), Qt::LeftButton); });
        QVERIFY(!dlg.showcolor());
    }

    void withoutAConnectionPickingStillWorks()
    {
        cdlg dlg;
        ScriptedAnswers answers;
        whenShown<ColourWindow>([](ColourWindow *w) {
            QTest::mouseClick(w->colourButton(55), Qt::LeftButton);
            QTest::mouseClick(w->customButton(), Qt::LeftButton);
            QTest::mouseClick(w->addButton(), Qt::LeftButton);
            QVERIFY(w->customButton()->isEnabled());
            QTest::mouseClick(w->colourButton(7), Qt::LeftButton);
            QTest::mouseClick(w->okButton(), Qt::LeftButton);
        });
        dlg.showcolor();
        QCOMPARE(dlg.color(), 32896L);
        QCOMPARE(answers.count(), 0);
    }

    void aFailedSaveIsToldAndKeepsTheSlot()
    {
        testsupport::TestDatabase t;
        t.db().execute(QStringLiteral("DROP TABLE color"));
        cdlg dlg;
        dlg.Connection(t.shared());
        ScriptedAnswers answers;
        whenShown<ColourWindow>([](ColourWindow *w) {
            QTest::mouseClick(w->colourButton(60), Qt::LeftButton);
            QTest::mouseClick(w->customButton(), Qt::LeftButton);
            QTest::mouseClick(w->colourButton(0), Qt::LeftButton);
            QTest::mouseClick(w->addButton(), Qt::LeftButton);
            QCOMPARE(shown(w, 60), 0xE0E0E0u);
            QVERIFY(w->addButton()->isEnabled());
        });
        dlg.showcolor();
        QCOMPARE(answers.count(), 1);
        QVERIFY(answers.last().text.startsWith(QStringLiteral("The custom colour could not")));
    }

    void screenshot()
    {
        testsupport::TestDatabase t;
        CustomColours(t.db()).store(48, 0x3366CC);
        CustomColours(t.db()).store(49, 0x00A0FF);
        cdlg().Connection(t.shared());
        ColourWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.colourButton(48), Qt::LeftButton);
        QTest::mouseClick(w.customButton(), Qt::LeftButton);
        w.mixer(0)->setValue(120);
        QVERIFY(dialogtesting::saveScreenshot(w, QStringLiteral("colour.png")));
        cdlg().DisConnect();
    }
};

QTEST_MAIN(TestColourWindow)
#include "tst_colourwindow.moc"
