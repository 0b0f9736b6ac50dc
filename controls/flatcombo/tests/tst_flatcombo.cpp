// The flat combo on screen: its layout, the drop-down's opening and closing, choices and
// their events, the locked style, and rows painted in their own faces.
#include "controls/flatcombo/dropdowndelegate.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatdropdown.h"
#include "controls/flatcombo/flatitems.h"
#include "controls/imagelist/imagelist.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"
#include "tests/support/screenshots.h"

#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

using dropkin::FlatCombo;
using dropkin::FlatDropDown;
using dropkin::FlatItemRef;
using platform::style::toPixels;

namespace {

// Runs `action` once the drop-down is open; the combo's ShowDropDown returns when it
// has closed.
void whileOpen(FlatCombo &combo, std::function<void(FlatDropDown *)> action)
{
    QTimer::singleShot(0, &combo, [&combo, action] {
        FlatDropDown *drop = combo.dropDown();
        if (!QTest::qWaitForWindowExposed(drop)) {
            drop->DropDownClose();
            return;
        }
        action(drop);
        // Whatever the action did, the test goes on.
        if (drop->isVisible())
            QTimer::singleShot(0, drop, &FlatDropDown::DropDownClose);
    });
}

// Records the combo's events in order.
struct EventLog
{
    QStringList events;
    explicit EventLog(FlatCombo &combo)
    {
        QObject::connect(&combo, &FlatCombo::Change, [this] { events << "Change"; });
        QObject::connect(&combo, &FlatCombo::DropDown, [this] { events << "DropDown"; });
        QObject::connect(&combo, &FlatCombo::Click, [this] { events << "Click"; });
    }
};

QPixmap diskPicture()
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(QColor(170, 170, 190));
    painter.drawRect(1, 3, 13, 9);
    painter.setBrush(QColor(60, 200, 60));
    painter.drawRect(10, 9, 2, 1);
    return p;
}

} // namespace

class TestFlatCombo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { platform::style::installSuiteLook(); }
    void init();
    void cleanup();

    void layoutSnapsAndKeepsTheEditHeight();
    void dropDownSizesDefaultOnFirstShow();
    void downArrowOpensOtherKeysDoNot();
    void escapeAndOutsideClickChangeNothing_data();
    void escapeAndOutsideClickChangeNothing();
    void choosingRaisesChangeThenClick_data();
    void choosingRaisesChangeThenClick();
    void choosingTakesTheTextChangedAfterAdd();
    void lockedStyleRefusesTyping();
    void selectedItem();
    void disabledTakesTheButtonColour();
    void entryPaintedInItsOwnFace();
    void dropDownStaysOnScreen();
    void screenshot();

private:
    QWidget *m_host = nullptr;
    FlatCombo *m_combo = nullptr;
};

void TestFlatCombo::init()
{
    m_host = new QWidget;
    m_host->resize(320, 220);
    platform::style::setBackground(m_host, platform::style::suiteColour());
    m_combo = new FlatCombo(m_host);
    m_combo->move(20, 20);
    for (const char *name : {"Arial", "Courier", "Tahoma", "Verdana"})
        m_combo->FlatItems()->Add({}, QString::fromLatin1(name));
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void TestFlatCombo::cleanup()
{
    delete m_host;
    m_host = nullptr;
    m_combo = nullptr;
}

void TestFlatCombo::layoutSnapsAndKeepsTheEditHeight()
{
    QCOMPARE(m_combo->size(), toPixels(QSize(FlatCombo::DesignWidth, FlatCombo::DesignHeight)));
    m_combo->resize(20, 40);
    QCOMPARE(m_combo->width(), toPixels(500));
    QCOMPARE(m_combo->height(), toPixels(FlatCombo::DesignHeight));
    m_combo->resize(150, 30);
    QCOMPARE(m_combo->height(), toPixels(FlatCombo::DesignHeight));
    // The button ends at the container's right edge and overlaps the edit part.
    QWidget *button = m_combo->dropButton();
    QCOMPARE(m_combo->hwnd()->width(), 149);
    QCOMPARE(button->geometry().right() + 1, m_combo->hwnd()->width() - 1);
    QVERIFY(button->x() < m_combo->editPart()->geometry().right() + 1);
}

void TestFlatCombo::dropDownSizesDefaultOnFirstShow()
{
    QCOMPARE(m_combo->DropDownHeight(), 2000);
    QCOMPARE(m_combo->DropDownWidth(), FlatCombo::DesignWidth - 10);

    // A host that sets a size before the first show keeps it.
    FlatCombo own(m_host);
    own.setDropDownHeight(900);
    own.show();
    QCOMPARE(own.DropDownHeight(), 900);
    QCOMPARE(own.DropDownWidth(), FlatCombo::DesignWidth - 10);
}

void TestFlatCombo::downArrowOpensOtherKeysDoNot()
{
    EventLog log(*m_combo);
    QTest::keyClick(m_combo->editPart(), Qt::Key_Up);
    QTest::keyClick(m_combo->editPart(), Qt::Key_PageDown);
    QVERIFY(log.events.isEmpty());

    bool sawOpen = false;
    whileOpen(*m_combo, [&](FlatDropDown *drop) {
        sawOpen = drop->isVisible() && !drop->blnHidden();
        QTest::keyClick(drop->lstDropDown(), Qt::Key_Escape);
    });
    QTest::keyClick(m_combo->editPart(), Qt::Key_Down);
    QVERIFY(sawOpen);
    QVERIFY(!m_combo->dropDown()->isVisible());
    QVERIFY(m_combo->dropDown()->blnHidden());
    QCOMPARE(log.events, QStringList{"DropDown"});
}

void TestFlatCombo::escapeAndOutsideClickChangeNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("escape") << true;
    QTest::newRow("click outside") << false;
}

void TestFlatCombo::escapeAndOutsideClickChangeNothing()
{
    QFETCH(bool, escape);
    m_combo->setText(QStringLiteral("Start"));
    EventLog log(*m_combo);
    whileOpen(*m_combo, [&](FlatDropDown *drop) {
        QListView *list = drop->lstDropDown();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        if (escape)
            QTest::keyClick(list, Qt::Key_Escape);
        else
            QTest::mouseClick(m_host, Qt::LeftButton, {}, QPoint(300, 200));
    });
    m_combo->ShowDropDown();
    QVERIFY(!m_combo->dropDown()->isVisible());
    QCOMPARE(m_combo->Text(), QStringLiteral("Start"));
    QCOMPARE(log.events, QStringList{"DropDown"});
}

void TestFlatCombo::choosingRaisesChangeThenClick_data()
{
    QTest::addColumn<bool>("mouse");
    QTest::newRow("button released on a row") << true;
    QTest::newRow("enter") << false;
}

void TestFlatCombo::choosingRaisesChangeThenClick()
{
    QFETCH(bool, mouse);
    EventLog log(*m_combo);
    whileOpen(*m_combo, [&](FlatDropDown *drop) {
        QListView *list = drop->lstDropDown();
        if (mouse) {
            const QPoint row = list->visualRect(list->model()->index(2, 0)).center();
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, row);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, row);
        } else {
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        }
    });
    m_combo->ShowDropDown();
    QVERIFY(!m_combo->dropDown()->isVisible());
    QCOMPARE(m_combo->Text(), QStringLiteral("Tahoma"));
    QCOMPARE(log.events, (QStringList{"DropDown", "Change", "Click"}));
    QCOMPARE(m_combo->SelectedItem()->Text(), QStringLiteral("Tahoma"));
}

void TestFlatCombo::choosingTakesTheTextChangedAfterAdd()
{
    m_combo->FlatItems()->Item(1)->setText(QStringLiteral("Arial Black"));
    whileOpen(*m_combo, [](FlatDropDown *drop) {
        QTest::keyClick(drop->lstDropDown(), Qt::Key_Down);
        QTest::keyClick(drop->lstDropDown(), Qt::Key_Return);
    });
    m_combo->ShowDropDown();
    QCOMPARE(m_combo->ListIndex(), 0);
    QCOMPARE(m_combo->Text(), QStringLiteral("Arial Black"));
}

void TestFlatCombo::lockedStyleRefusesTyping()
{
    QLineEdit *edit = m_combo->editPart();
    m_combo->setStyle(dropkin::fcscDropDown);
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QCOMPARE(m_combo->Text(), QString());
    QSignalSpy change(m_combo, &FlatCombo::Change);
    m_combo->setText(QStringLiteral("Network"));
    QCOMPARE(m_combo->Text(), QStringLiteral("Network"));
    QCOMPARE(change.count(), 1);

    m_combo->setStyle(dropkin::fcscSimple);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("X"));
    QCOMPARE(m_combo->Text(), QStringLiteral("NetworkX"));
    QCOMPARE(change.count(), 2);
    // Any other value is only kept.
    m_combo->setStyle(7);
    QCOMPARE(m_combo->Style(), 7);
    QVERIFY(!edit->isReadOnly());
}

void TestFlatCombo::selectedItem()
{
    FlatCombo empty(m_host);
    QVERIFY(!empty.SelectedItem());

    QCOMPARE(m_combo->ListIndex(), -1);
    QCOMPARE(m_combo->SelectedItem()->Text(), QStringLiteral("Arial"));
    QCOMPARE(m_combo->ListIndex(), 0);

    EventLog log(*m_combo);
    m_combo->setSelectedItem(m_combo->FlatItems()->Item(3));
    QCOMPARE(m_combo->ListIndex(), 2);
    QCOMPARE(m_combo->Text(), QStringLiteral("Tahoma"));
    QCOMPARE(log.events, QStringList{"Change"});
    // An entry that is no longer in the list selects nothing.
    const FlatItemRef gone = m_combo->FlatItems()->Item(4);
    m_combo->FlatItems()->Remove(4);
    m_combo->setSelectedItem(gone);
    QCOMPARE(m_combo->ListIndex(), 2);
}

void TestFlatCombo::disabledTakesTheButtonColour()
{
    m_combo->setEnabled(false);
    QVERIFY(!m_combo->editPart()->isEnabled());
    QVERIFY(!m_combo->dropButton()->isEnabled());
    QVERIFY(!m_combo->Enabled());
    const QColor button = platform::style::fromBgr(0xCDD9DD);
    QCOMPARE(m_combo->grab().toImage().pixelColor(5, 5), button);
    m_combo->setEnabled(true);
    QCOMPARE(m_combo->grab().toImage().pixelColor(5, 5), QColor(Qt::white));
    // A disabled combo does not open.
    QSignalSpy drop(m_combo, &FlatCombo::DropDown);
    m_combo->setEnabled(false);
    m_combo->ShowDropDown();
    QCOMPARE(drop.count(), 0);
}

void TestFlatCombo::entryPaintedInItsOwnFace()
{
    m_combo->FlatItems()->Clear();
    m_combo->setGridColor(false);
    const QString text = QStringLiteral("Quorvel");
    const FlatItemRef serif = m_combo->FlatItems()->Add({}, text);
    serif->setFont(QStringLiteral("DejaVu Serif"));
    serif->setFontSize(20);
    const FlatItemRef sans = m_combo->FlatItems()->Add({}, text);
    sans->setFont(QStringLiteral("DejaVu Sans"));
    sans->setFontSize(20);

    QImage rows[2];
    QFont listFont;
    whileOpen(*m_combo, [&](FlatDropDown *drop) {
        QListView *list = drop->lstDropDown();
        listFont = list->font();
        const QImage shot = list->viewport()->grab().toImage();
        for (int r = 0; r < 2; ++r)
            rows[r] = shot.copy(list->visualRect(list->model()->index(r, 0)));
    });
    m_combo->ShowDropDown();
    QCOMPARE(rows[0].height(), dropkin::DropDownDelegate::RowHeight);
    QVERIFY(listFont.bold());

    // What a row of each face looks like: white, text from 19 pixels, at the top.
    const auto expected = [&](const QString &face) {
        QImage image(rows[0].size(), rows[0].format());
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.setFont(dropkin::DropDownDelegate::entryFont(listFont, face, 20));
        painter.drawText(QRect(19, 0, image.width() - 19, image.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        return image;
    };
    const QImage serifRow = expected(QStringLiteral("DejaVu Serif"));
    const QImage sansRow = expected(QStringLiteral("DejaVu Sans"));
    QVERIFY(serifRow != sansRow);
    QCOMPARE(rows[0], serifRow);
    QCOMPARE(rows[1], sansRow);
    // Nothing is drawn left of the text area without a picture.
    for (int x = 0; x < 19; ++x)
        QCOMPARE(rows[0].pixelColor(x, 10), QColor(Qt::white));
}

void TestFlatCombo::dropDownStaysOnScreen()
{
    const QRect area = m_host->screen()->availableGeometry();
    m_host->move(area.right() - 120, area.bottom() - 60);
    QTRY_VERIFY(m_host->geometry().bottom() > area.bottom() - 80);
    QRect placed;
    whileOpen(*m_combo, [&](FlatDropDown *drop) { placed = drop->geometry(); });
    m_combo->ShowDropDown();
    QVERIFY2(area.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                   .arg(placed.x())
                                                   .arg(placed.y())
                                                   .arg(placed.width())
                                                   .arg(placed.height())));
    // Above the control when there is no room below it.
    QVERIFY(placed.bottom() < m_combo->mapToGlobal(QPoint(0, 0)).y());
}

void TestFlatCombo::screenshot()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quorvel - flat combo"));
    platform::style::setBackground(&window, platform::style::suiteColour());
    auto *layout = new QVBoxLayout(&window);
    auto *images = new controls::ImageList(&window);
    images->Add(diskPicture(), QStringLiteral("disk"));

    auto *faces = new FlatCombo;
    faces->setImageList(images);
    faces->setDropDownHeight(2400);
    const struct
    {
        const char *face;
        int size;
    } entries[] = {{"DejaVu Sans", 13}, {"DejaVu Serif", 14},    {"DejaVu Sans Mono", 13},
                   {"Lato", 16},        {"DejaVu Serif", 20},    {"DejaVu Sans", 11},
                   {"Lato", 13},        {"DejaVu Sans Mono", 16}};
    for (const auto &e : entries) {
        const FlatItemRef item = faces->FlatItems()->Add(
            {}, QStringLiteral("%1 %2").arg(QLatin1String(e.face)).arg(e.size),
            QStringLiteral("disk"));
        item->setFont(QLatin1String(e.face));
        item->setFontSize(e.size);
    }
    auto *drives = new FlatCombo;
    drives->setStyle(dropkin::fcscDropDown);
    drives->setText(QStringLiteral("/home"));
    auto *disabled = new FlatCombo;
    disabled->setText(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    layout->addWidget(drives);
    layout->addWidget(disabled);
    layout->addWidget(faces);
    layout->addStretch();
    window.resize(300, 280);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QImage shot;
    whileOpen(*faces, [&](FlatDropDown *drop) {
        QTest::keyClick(drop->lstDropDown(), Qt::Key_Down);
        QTest::keyClick(drop->lstDropDown(), Qt::Key_Down);
        shot = window.grab().toImage();
        QPainter painter(&shot);
        painter.drawPixmap(window.mapFromGlobal(drop->pos()), drop->grab());
    });
    faces->ShowDropDown();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveScreenshot(shot, QStringLiteral("flatcombo.png")));
}

QTEST_MAIN(TestFlatCombo)
#include "tst_flatcombo.moc"
