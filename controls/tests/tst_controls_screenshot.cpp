// Renders the suite's controls together for a person to look at: a window with the
// gradient title bar, a flat list of 20 rows and a flat button in each state. The
// picture goes to QUORVEL_SCREENSHOT_DIR (build/screenshots).
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listdelegate.h"
#include "controls/gradient/gradient.h"
#include "controls/gradient/gradienttitlebar.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "tests/support/screenshots.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

using pressel::FlatButton;

namespace {

QPixmap folderPicture()
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(QColor(128, 96, 0));
    painter.setBrush(QColor(240, 200, 80));
    painter.drawRect(1, 4, 13, 10);
    painter.drawRect(1, 2, 6, 2);
    return p;
}

FlatButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new FlatButton(parent);
    b->setMinimumSize(96, 25);
    b->setText(caption);
    b->setAlign(pressel::acAlignCenter);
    b->setBackColor(platform::style::suiteColour());
    b->SetPicture(folderPicture());
    return b;
}

} // namespace

class TestControlsScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { platform::style::installSuiteLook(); }
    void screenshot();
};

void TestControlsScreenshot::screenshot()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quorvel - controls"));
    QPixmap icon(16, 16);
    icon.fill(QColor(221, 161, 17));
    window.setWindowIcon(QIcon(icon));
    auto *layout = new QVBoxLayout(&window);

    auto *flv = new rowlane::FListView;
    flv->setMinimumSize(520, 330);
    rowlane::ListViewCtrl *list = flv->ListViewCtrl();
    list->ColumnHeaders().Add(QStringLiteral("No"), QStringLiteral("No"), 900);
    list->ColumnHeaders().Add(QStringLiteral("Subject"), QStringLiteral("Subject"), 3600);
    list->ColumnHeaders().Add(QStringLiteral("Received"), QStringLiteral("Received"), 2800);
    list->ColumnHeaders().Item(1).setSortType(rowlane::SortType::Number);
    list->ColumnHeaders().Item(3).setSortType(rowlane::SortType::Date);
    for (int i = 1; i <= 20; ++i) {
        rowlane::ListItem item =
            list->ListItems().Add(QStringLiteral("%1A").arg(i), QString::number(i * 7 % 23));
        item.setSubItems(1, QStringLiteral("Order enquiry %1").arg(i));
        item.setSubItems(2, QStringLiteral("%1/03/2024 09:%2:00")
                                .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                .arg(i * 2, 2, 10, QLatin1Char('0')));
    }
    layout->addWidget(flv);

    auto *row = new QHBoxLayout;
    FlatButton *flat = button(QStringLiteral("&Flat"), &window);
    FlatButton *hover = button(QStringLiteral("&Hover"), &window);
    FlatButton *pressed = button(QStringLiteral("&Pressed"), &window);
    FlatButton *highlight = button(QStringLiteral("Highl&ight"), &window);
    FlatButton *disabled = button(QStringLiteral("&Disabled"), &window);
    for (FlatButton *b : {flat, hover, pressed, highlight, disabled})
        row->addWidget(b);
    layout->addLayout(row);

    gradient::Gradient painter;
    painter.sethWnd(&window);
    painter.setSubClass(true);
    window.resize(560, 440);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    flv->Refresh();
    QTRY_COMPARE(list->model()->rowCount(), 20);
    // Sorted by the number column, as a click on its header does.
    QTest::mouseClick(flv->headerButton(1), Qt::LeftButton, {}, QPoint(10, 5));
    QVERIFY(list->Sorted());
    hover->MouseMove(true);
    pressed->MouseMove(true);
    pressed->MouseDown();
    highlight->setHighlight(true);
    highlight->MouseMove(true);
    disabled->setEnabled(false);

    const QImage image = window.grab().toImage();
    QVERIFY(testsupport::saveScreenshot(image, QStringLiteral("controls.png")));

    // A few pixels in the suite's colours: the gradient's last band, the list header,
    // an even row, the button face.
    auto *bar = window.findChild<gradient::GradientTitleBar *>();
    QVERIFY(bar);
    // A copy: the layout comes by value, and its bands with it.
    const auto bands = bar->currentLayout().bands;
    const auto &last = bands.last();
    // Its top row: the caption buttons start two pixels lower.
    QCOMPARE(image.pixel(last.rect.left() + 1, last.rect.top()), last.colour.rgb());
    const QPoint header = flv->headerButton(2)->mapTo(&window, QPoint(60, 10));
    QCOMPARE(image.pixel(header), platform::style::paneColour().rgb());
    const QRect secondRow = list->visualRect(list->model()->index(2, 2));
    const QPoint rowPoint = list->viewport()->mapTo(&window, secondRow.topRight() + QPoint(-3, 2));
    QCOMPARE(image.pixel(rowPoint), rowlane::ListDelegate::evenRowColour().rgb());
    QCOMPARE(image.pixel(flat->mapTo(&window, QPoint(3, 3))), platform::style::suiteColour().rgb());
}

QTEST_MAIN(TestControlsScreenshot)
#include "tst_controls_screenshot.moc"
