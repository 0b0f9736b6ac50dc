#include "controls/flatlist/listviewctrl.h"
#include "dialogs/cdlg.h"
#include "dialogs/dialogstate.h"
#include "dialogs/fontwindow.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/core/comerror.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace pickwell;

namespace {

const QStringList Families{QStringLiteral("DejaVu Sans"),   QStringLiteral("Courier"),
                           QStringLiteral("Fixedsys"),      QStringLiteral("Terminal"),
                           QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Serif")};

QStringList numbers(std::initializer_list<int> sizes)
{
    QStringList out;
    for (int s : sizes)
        out.append(QString::number(s));
    return out;
}

} // namespace

class TestFontWindow : public QObject
{
    Q_OBJECT
private slots:
    void init() { dialogState() = DialogState{}; }

    void firstUseTakesTheFirstEntries()
    {
        FontWindow w(Families);
        w.load();
        QCOMPARE(w.faceBox()->text(), QString());
        QCOMPARE(w.entries(1), QStringList({"Regular", "Italic", "Bold", "Bold Italic"}));
        QCOMPARE(w.entries(2),
                 numbers({8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 78}));
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
        cdlg dlg;
        QCOMPARE(dlg.fonttype(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(dlg.fontstyle(), QStringLiteral("Regular"));
        QCOMPARE(dlg.fontsize(), short(8));
    }

    void sizeListsPerFace_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QStringList>("sizes");
        QTest::newRow("Courier") << "Courier" << numbers({10, 12, 15});
        QTest::newRow("Fixedsys") << "Fixedsys" << numbers({9});
        QTest::newRow("Terminal") << "Terminal" << numbers({5, 6, 9, 12, 14});
        QTest::newRow("MS Sans Serif") << "MS Sans Serif" << numbers({8, 10, 12, 14, 18});
        QTest::newRow("other") << "Liberation Serif"
                               << numbers({8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48,
                                           78});
    }
    void sizeListsPerFace()
    {
        QFETCH(QString, face);
        FontWindow w(Families);
        w.load();
        QVERIFY(w.choose(2, QStringLiteral("24")));
        QVERIFY(w.choose(0, QStringLiteral("Courier")));
        QVERIFY(w.choose(0, face));
        QTEST(w.entries(2), "sizes");
        QCOMPARE(w.selected(2), w.entries(2).first());
        QCOMPARE(w.sizeBox()->text(), QStringLiteral("24"));
        QCOMPARE(w.sample()->text(), QStringLiteral("AaBbYyZz"));
        QCOMPARE(w.sample()->font().family(), face);
    }

    void presetsSelectAndUnmatchedOnesKeepTheirValue()
    {
        cdlg dlg;
        dlg.fonttype(QStringLiteral("dejavu sans"));
        dlg.fontsize(13);
        dlg.fontstyle(QStringLiteral("bold"));
        FontWindow w(Families);
        w.load();
        QCOMPARE(w.faceBox()->text(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(w.selected(0), QStringLiteral("DejaVu Sans"));
        QCOMPARE(w.sizeBox()->text(), QString());
        QCOMPARE(w.styleBox()->text(), QString());
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
        QCOMPARE(dlg.fonttype(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(dlg.fontsize(), short(13));
        QCOMPARE(dlg.fontstyle(), QStringLiteral("bold"));
    }

    void typedBoxesSelect()
    {
        FontWindow w(Families);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.load();
        QTest::keyClicks(w.faceBox(), QStringLiteral("lib"));
        QCOMPARE(w.selected(0), QStringLiteral("Liberation Serif"));
        QTest::keyClicks(w.sizeBox(), QStringLiteral("36"));
        QCOMPARE(w.selected(2), QStringLiteral("36"));
        QTest::keyClicks(w.styleBox(), QStringLiteral("bold i"));
        QCOMPARE(w.selected(1), QStringLiteral("Bold Italic"));
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
        cdlg dlg;
        QCOMPARE(dlg.fonttype(), QStringLiteral("Liberation Serif"));
        QCOMPARE(dlg.fontsize(), short(36));
        QCOMPARE(dlg.fontstyle(), QStringLiteral("Bold Italic"));
        QVERIFY(dlg.bolditalic());
    }

    void effectsOnlyChangeTheSample()
    {
        FontWindow w(Families);
        w.load();
        w.underlineBox()->setChecked(true);
        w.strikeBox()->setChecked(true);
        QVERIFY(w.sample()->font().underline());
        QVERIFY(w.sample()->font().strikeOut());
        QVERIFY(w.choose(1, QStringLiteral("Bold")));
        QVERIFY(w.sample()->font().bold());
    }

    void cancelRestoresEverything()
    {
        cdlg dlg;
        dlg.fonttype(QStringLiteral("Courier"));
        dlg.fontsize(12);
        dlg.bold(true);
        FontWindow w(Families);
        w.load();
        QVERIFY(w.choose(0, QStringLiteral("Terminal")));
        QVERIFY(w.choose(1, QStringLiteral("Italic")));
        QVERIFY(w.choose(2, QStringLiteral("14")));
        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
        QCOMPARE(dlg.fonttype(), QStringLiteral("Courier"));
        QCOMPARE(dlg.fontsize(), short(12));
        QCOMPARE(dlg.fontstyle(), QStringLiteral("Bold"));
    }

    void showfontNeedsSetfont()
    {
        cdlg dlg;
        QVERIFY_THROWS_EXCEPTION(platform::ComError, dlg.showfont());
        dlg.setfont();
        dialogtesting::whenShown<FontWindow>(
            [](FontWindow *w) { QTest::keyClick(w, Qt::Key_Escape); });
        dlg.showfont();
        // Shown once: another dialog needs another setfont.
        QVERIFY_THROWS_EXCEPTION(platform::ComError, dlg.showfont());
    }

    void screenshot()
    {
        FontWindow w(Families);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.load();
        QVERIFY(w.choose(0, QStringLiteral("DejaVu Sans")));
        QVERIFY(w.choose(1, QStringLiteral("Bold")));
        QVERIFY(w.choose(2, QStringLiteral("14")));
        w.underlineBox()->setChecked(true);
        QVERIFY(dialogtesting::saveScreenshot(w, QStringLiteral("font.png")));
    }
};

QTEST_MAIN(TestFontWindow)
#include "tst_fontwindow.moc"
