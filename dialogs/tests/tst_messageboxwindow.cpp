#include "controls/gradient/gradienttitlebar.h"
#include "controls/iconmenu/uctlpulldex.h"
#include "dialogs/cdlg.h"
#include "dialogs/messageboxwindow.h"
#include "dialogs/messageboxwindowpresenter.h"
#include "dialogs/messageicons.h"
#include "dialogs/scriptedanswers.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"
#include "tests/support/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

using namespace pickwell;
namespace style = platform::style;

namespace {

MessageBoxRequest request(const QString &text, int buttons = PendrelOkOnly, int icon = 5,
                          int focus = 0)
{
    MessageBoxRequest r = cdlg::normalise(text, QString(), buttons, icon);
    r.focus = focus;
    return r;
}

// Runs `act` on the message box that showdialog opens, once it is up. A box
// that `act` leaves open is closed without an answer, so a failing test ends.
void whenShown(std::function<void(MessageBoxWindow *)> act)
{
    QTimer::singleShot(0, [act] {
        auto *window = qobject_cast<MessageBoxWindow *>(QApplication::activeModalWidget());
        QVERIFY(window);
        act(window);
        if (window->isVisible())
            window->done(0);
    });
}

void key(MessageBoxWindow &window, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(window.focusWidget(), k, mods);
}

gradient::GradientTitleBar *titleBarOf(MessageBoxWindow &window)
{
    return window.findChild<gradient::GradientTitleBar *>();
}

// The box of a text, shown and painted.
struct ShownBox
{
    MessageBoxWindow window;
    QImage image;
    explicit ShownBox(const MessageBoxRequest &r) : window(r)
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        image = window.grab().toImage();
    }
    QRect inWindow(QWidget *w) const { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); }
};

} // namespace

class TestMessageBoxWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        style::installSuiteLook();
        QVERIFY(installMessageBoxWindow());
    }
    void cleanupTestCase() { cdlg::setPresenter(nullptr); }

    void layoutInPixels_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QSize>("outerTwips");
        QTest::addColumn<QList<int>>("leftsTwips");
        QTest::addColumn<int>("topTwips");
        QTest::addColumn<int>("labelHeightTwips");
        QTest::newRow("short text")
            << "Saved" << 0 << QSize(2265, 1690) << QList<int>{582} << 880 << 615;
        // Narrow letters, so that the table's width holds in our font too.
        QTest::newRow("Yes No") << QString(25, 'i') << 2 << QSize(3365, 1690)
                                << QList<int>{432, 1832} << 880 << 615;
        QTest::newRow("Yes No Cancel") << QString(25, 'i') << 3 << QSize(4200, 1690)
                                       << QList<int>{150, 1550, 2950} << 880 << 615;
        // One word of 400 letters: it breaks anywhere, so its lines fill the label.
        QTest::newRow("long text")
            << QString(400, 'w') << 0 << QSize(6465, 3490) << QList<int>{2682} << 2680 << 2215;
        QTest::newRow("CR LF") << "abcdefgh\r\nijklmnop" << 1 << QSize(6465, 1890)
                               << QList<int>{1982, 3382} << 1080 << 615;
    }
    void layoutInPixels()
    {
        QFETCH(QString, text);
        QFETCH(int, buttons);
        QFETCH(QSize, outerTwips);
        QFETCH(QList<int>, leftsTwips);
        QFETCH(int, topTwips);
        QFETCH(int, labelHeightTwips);
        MessageBoxWindow window(request(text, buttons));
        QCOMPARE(window.boxLayout().outer(), outerTwips);
        const QSize client = style::toPixels(outerTwips - QSize(90, 375));
        QCOMPARE(window.clientArea()->size(), client);
        // The window grows by the painted strip and border.
        QCOMPARE(window.size(), client.grownBy(window.contentsMargins()));
        QCOMPARE(window.settingfocus(), leftsTwips.size());
        for (int i = 0; i < leftsTwips.size(); ++i)
            QCOMPARE(window.button(i)->geometry(),
                     style::toPixels(QRect(leftsTwips.at(i), topTwips, 1095, 345)));
        // The label ends 270 twips before the client area's right edge.
        QCOMPARE(
            window.textLabel()->geometry(),
            style::toPixels(QRect(870, 225, outerTwips.width() - 90 - 1140, labelHeightTwips)));
        QVERIFY(!window.textLabel()->text().contains(QLatin1Char('\r')));
    }

    void iconMenuOnTheWindow()
    {
        auto window = std::make_unique<MessageBoxWindow>(request(QStringLiteral("x")));
        auto *menus = window->findChild<pulldex::uctlPulldex *>();
        QVERIFY(menus);
        QVERIFY(menus->SubClass());
        QVERIFY(menus->SysMenu());
        QCOMPARE(menus->BackColor(), qint32(0xCDD9DD));
        QCOMPARE(menus->hwnd(), window.get());
        QVERIFY(!menus->isVisible());
    }

    void captionAndFallbacks()
    {
        MessageBoxWindow window(cdlg::normalise(QStringLiteral("x"), QString(), 9, 0));
        QCOMPARE(window.windowTitle(), QStringLiteral(" Quorvel Says"));
        QCOMPARE(window.settingfocus(), 1);
        QCOMPARE(window.button(0)->text(), QStringLiteral("&OK"));
        QCOMPARE(window.pictureNumber(), 121);
        QVERIFY(!window.pictureLabel()->pixmap().isNull());
        QCOMPARE(window.pictureLabel()->size(), QSize(32, 32));
    }

    void pictures_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("picture");
        const int pictures[] = {121, 113, 121, 121, 118, 121, 120, 121, 122, 123, 124, 121};
        for (int icon = 0; icon <= 11; ++icon)
            QTest::addRow("icon %d", icon) << icon << pictures[icon];
    }
    void pictures()
    {
        QFETCH(int, icon);
        MessageBoxWindow window(cdlg::normalise(QStringLiteral("x"), QStringLiteral("c"), 0, icon));
        QTEST(window.pictureNumber(), "picture");
    }

    void clickedButtonAnswers_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("index");
        QTest::addColumn<long>("answer");
        QTest::newRow("OK") << 0 << 0 << long(AnswerOk);
        QTest::newRow("OK of OK Cancel") << 1 << 0 << long(AnswerOk);
        QTest::newRow("Cancel") << 1 << 1 << long(AnswerCancel);
        QTest::newRow("Yes") << 2 << 0 << long(AnswerYes);
        QTest::newRow("No") << 2 << 1 << long(AnswerNo);
        QTest::newRow("Cancel of three") << 3 << 2 << long(AnswerCancel);
        QTest::newRow("Abort") << 4 << 0 << long(AnswerAbort);
        QTest::newRow("Retry") << 4 << 1 << long(AnswerRetry);
        QTest::newRow("Ignore") << 4 << 2 << long(AnswerIgnore);
    }
    void clickedButtonAnswers()
    {
        QFETCH(int, buttons);
        QFETCH(int, index);
        whenShown(
            [index](MessageBoxWindow *w) { QTest::mouseClick(w->button(index), Qt::LeftButton); });
        QTEST(dialogs().showdialog(QStringLiteral("Choose"), QString(), buttons), "answer");
    }

    // The close box answers Cancel for every set, the single OK button too.
    void escapeAndCloseBox_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<long>("escape"); // 0: Escape leaves the box open
        QTest::newRow("OK") << 0 << 0L;
        QTest::newRow("OK Cancel") << 1 << long(AnswerCancel);
        QTest::newRow("Yes No") << 2 << long(AnswerNo);
        QTest::newRow("Yes No Cancel") << 3 << long(AnswerCancel);
        QTest::newRow("Abort Retry Ignore") << 4 << long(AnswerIgnore);
    }
    void escapeAndCloseBox()
    {
        QFETCH(int, buttons);
        QFETCH(long, escape);
        {
            MessageBoxWindow window(request(QStringLiteral("Escape"), buttons));
            window.show();
            key(window, Qt::Key_Escape);
            QCOMPARE(window.isVisible(), escape == 0);
            if (escape != 0)
                QCOMPARE(long(window.result()), escape);
        }
        whenShown([](MessageBoxWindow *w) { w->windowHandle()->close(); });
        QCOMPARE(dialogs().showdialog(QStringLiteral("Close me"), QString(), buttons),
                 long(AnswerCancel));
    }

    void showingPressesNothing()
    {
        MessageBoxWindow window(request(QStringLiteral("Wait"), PendrelYesNo));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QVERIFY(window.isVisible());
        QCOMPARE(window.result(), 0);
        key(window, Qt::Key_A);
        QVERIFY(window.isVisible());
    }

    void focusChoice_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("focused");
        QTest::newRow("none") << 2 << 0 << 0;
        QTest::newRow("2 on Yes No") << 2 << 2 << 1;
        QTest::newRow("1 on Yes No") << 2 << 1 << 1;
        QTest::newRow("3 on Yes No falls back") << 2 << 3 << 0;
        QTest::newRow("3 on Yes No Cancel") << 3 << 3 << 2;
        QTest::newRow("2 on OK falls back") << 0 << 2 << 0;
    }
    void focusChoice()
    {
        QFETCH(int, buttons);
        QFETCH(int, choice);
        QFETCH(int, focused);
        MessageBoxWindow window(request(QStringLiteral("Focus"), buttons, 5, choice));
        window.show();
        QCOMPARE(window.focusWidget(), window.button(focused));
    }

    void arrowsMoveOnRelease_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<Qt::Key>("arrow");
        QTest::addColumn<QList<int>>("path");
        QTest::newRow("two, right") << 2 << Qt::Key_Right << QList<int>{1, 0};
        QTest::newRow("two, left") << 2 << Qt::Key_Left << QList<int>{1, 0};
        QTest::newRow("three, right") << 3 << Qt::Key_Right << QList<int>{1, 2, 0};
        QTest::newRow("three, left") << 3 << Qt::Key_Left << QList<int>{2, 1, 0};
        QTest::newRow("one") << 0 << Qt::Key_Right << QList<int>{0};
    }
    void arrowsMoveOnRelease()
    {
        QFETCH(int, buttons);
        QFETCH(Qt::Key, arrow);
        QFETCH(QList<int>, path);
        MessageBoxWindow window(request(QStringLiteral("Arrows"), buttons));
        window.show();
        QTest::keyPress(window.focusWidget(), arrow);
        QCOMPARE(window.focusWidget(), window.button(0));
        QTest::keyRelease(window.focusWidget(), arrow);
        QCOMPARE(window.focusWidget(), window.button(path.at(0)));
        for (qsizetype i = 1; i < path.size(); ++i) {
            key(window, arrow);
            QCOMPARE(window.focusWidget(), window.button(path.at(i)));
        }
        QVERIFY(window.isVisible());
    }

    void spaceAndEnterChooseTheFocusedButton_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Space") << Qt::Key_Space;
        QTest::newRow("Enter") << Qt::Key_Return;
    }
    void spaceAndEnterChooseTheFocusedButton()
    {
        QFETCH(Qt::Key, key);
        MessageBoxWindow window(request(QStringLiteral("Keys"), PendrelYesNoCancel));
        window.show();
        ::key(window, Qt::Key_Right);
        ::key(window, key);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(AnswerNo));
    }

    void accessLetterChooses()
    {
        whenShown([](MessageBoxWindow *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
            // The access key presses the button as a click the eye can see.
            QTRY_VERIFY(!w->isVisible());
        });
        QCOMPARE(dialogs().showdialog(QStringLiteral("Again?"), QString(), PendrelAbortRetryIgnore),
                 long(AnswerRetry));
    }

    void scriptStillWinsOverTheWindow()
    {
        ScriptedAnswers script;
        script.enqueue(AnswerYes);
        QCOMPARE(dialogs().showdialog(QStringLiteral("Scripted"), QString(), PendrelYesNo),
                 long(AnswerYes));
        QCOMPARE(script.last().text, QStringLiteral("Scripted"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The painter's strip is at the top and the parts start below it: every
    // band shows its own colour, the picture shows whole.
    void gradientStripAboveTheParts()
    {
        ShownBox box(request(QStringLiteral("Do you want to save the changes to this message?"),
                             PendrelYesNoCancel, Pendrelquestion));
        QVERIFY(!box.image.isNull());
        QVERIFY(box.image.save(testsupport::screenshotPath(QStringLiteral("messagebox.png"))));
        MessageBoxWindow &w = box.window;
        auto *bar = titleBarOf(w);
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        QVERIFY(w.property(gradient::Gradient::OldMeProc).isValid());
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(bar->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(bar->width(), w.width());
        const QMargins strip = w.contentsMargins();
        QCOMPARE(bar->height(), strip.top());
        QCOMPARE(w.clientArea()->geometry(), w.rect().marginsRemoved(strip));
        for (QWidget *part : w.clientArea()->findChildren<QWidget *>())
            QVERIFY2(w.clientArea()->rect().contains(part->geometry()),
                     qPrintable(part->metaObject()->className()));

        const auto layout = bar->currentLayout();
        QVERIFY(layout.bands.size() > 20);
        for (const auto &band : layout.bands)
            QCOMPARE(box.image.pixelColor(band.rect.center().x(), band.rect.bottom()), band.colour);
        QCOMPARE(box.image.pixelColor(strip.left() + 2, strip.top() + 2), style::suiteColour());
        QCOMPARE(
            box.image.pixelColor(w.width() - strip.right() - 3, w.height() - strip.bottom() - 3),
            style::suiteColour());
        const QRect label = box.inWindow(w.textLabel());
        QCOMPARE(box.image.pixelColor(label.left() + 2, label.bottom() - 2), style::suiteColour());
        const QRect yes = box.inWindow(w.button(0));
        QCOMPARE(box.image.pixelColor(yes.left() + 3, yes.top() + 3), style::suiteColour());
        const QRect picture = box.inWindow(w.pictureLabel());
        QVERIFY(picture.top() >= bar->height());
        // The picture as it looks on the box's colour, nothing drawn over it.
        QImage drawn(picture.size(), box.image.format());
        drawn.fill(style::suiteColour());
        QPainter(&drawn).drawPixmap(0, 0, w.pictureLabel()->pixmap());
        QCOMPARE(box.image.copy(picture), drawn);
    }

    void plainAccessLetters_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<Qt::Key>("letter");
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<long>("answer"); // 0: the box stays open
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("O") << 0 << Qt::Key_O << none << long(AnswerOk);
        QTest::newRow("C of OK Cancel") << 1 << Qt::Key_C << none << long(AnswerCancel);
        QTest::newRow("Y") << 2 << Qt::Key_Y << none << long(AnswerYes);
        QTest::newRow("N") << 2 << Qt::Key_N << none << long(AnswerNo);
        QTest::newRow("Shift N") << 2 << Qt::Key_N << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << long(AnswerNo);
        QTest::newRow("C of three") << 3 << Qt::Key_C << none << long(AnswerCancel);
        QTest::newRow("A") << 4 << Qt::Key_A << none << long(AnswerAbort);
        QTest::newRow("R") << 4 << Qt::Key_R << none << long(AnswerRetry);
        QTest::newRow("I") << 4 << Qt::Key_I << none << long(AnswerIgnore);
        QTest::newRow("letter of no button") << 2 << Qt::Key_C << none << 0L;
        QTest::newRow("Ctrl Y") << 2 << Qt::Key_Y << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << 0L;
    }
    void plainAccessLetters()
    {
        QFETCH(int, buttons);
        QFETCH(Qt::Key, letter);
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(long, answer);
        // The focus on the last button: the letter chooses its own button, not the focused one.
        MessageBoxWindow window(request(QStringLiteral("Letters"), buttons, 5, 3));
        window.show();
        QVERIFY(qobject_cast<QPushButton *>(window.focusWidget()));
        key(window, letter, mods);
        QCOMPARE(window.isVisible(), answer == 0);
        if (answer != 0)
            QCOMPARE(long(window.result()), answer);
    }

    // A longer text wraps in the designed width; in our font it needs more lines
    // than the measure allows for, and the window grows until none is cut below.
    void longTextNotCutBelow_data()
    {
        QTest::addColumn<QString>("text");
        const QString sentence = QStringLiteral("The mailbox of the support team could not be "
                                                "reached; try again later, please. ");
        for (int length : {100, 150, 200, 210, 300, 600})
            QTest::addRow("%d characters", length) << sentence.repeated(10).left(length);
        // A word wider than the label breaks anywhere rather than being cut at the right.
        const QString path = QStringLiteral("/srv/quorvel/attachments/received/2026/12/29/") +
                             QStringLiteral("customer-support-archive-").repeated(6) +
                             QStringLiteral("final.pdf");
        QTest::newRow("a long path")
            << QStringLiteral("The file ") + path + QStringLiteral(" could not be read.");
        QTest::newRow("a long address")
            << QStringLiteral("No mail reached ") + QStringLiteral("support.").repeated(12) +
                   QStringLiteral("example.com@mail.example.com; try again later, please.");
        QTest::newRow("four lines, the last long")
            << QStringLiteral("Account: support\r\nServer: mail\r\nReason:\r\n") +
                   sentence.repeated(3);
    }
    void longTextNotCutBelow()
    {
        QFETCH(QString, text);
        ShownBox box(request(text, PendrelYesNo));
        MessageBoxWindow &w = box.window;
        QLabel *label = w.textLabel();
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
        const QRect shown = box.inWindow(label);
        int inkBottom = -1;
        for (int y = shown.top(); y <= shown.bottom(); ++y)
            for (int x = shown.left(); x <= shown.right(); ++x)
                if (box.image.pixelColor(x, y) != style::suiteColour())
                    inkBottom = y;
        QVERIFY(inkBottom > shown.top());
        int inkRight = -1;
        const int clientRight = box.inWindow(w.clientArea()).right();
        for (int y = shown.top(); y <= shown.bottom(); ++y)
            for (int x = shown.left(); x <= clientRight; ++x)
                if (box.image.pixelColor(x, y) != style::suiteColour())
                    inkRight = std::max(inkRight, x);
        QVERIFY2(
            inkRight < shown.right(),
            qPrintable(QStringLiteral("ink to %1, label to %2").arg(inkRight).arg(shown.right())));
        QVERIFY2(inkBottom < shown.bottom() - 1,
                 qPrintable(
                     QStringLiteral("ink to %1, label to %2").arg(inkBottom).arg(shown.bottom())));
        QVERIFY(shown.bottom() < box.inWindow(w.button(0)).top());
        QCOMPARE(w.height(), w.clientArea()->height() + w.contentsMargins().top() +
                                 w.contentsMargins().bottom());
        if (QTest::currentDataTag() == QByteArray("200 characters"))
            QVERIFY(
                box.image.save(testsupport::screenshotPath(QStringLiteral("messagebox-long.png"))));
        if (QTest::currentDataTag() == QByteArray("a long path"))
            QVERIFY(box.image.save(
                testsupport::screenshotPath(QStringLiteral("messagebox-longword.png"))));
    }

    // At every step of the width table the longest one-line text of the step
    // stands on one line inside the window, in the font that draws it: its
    // ink lies within one line's height and ends before the label's right
    // edge, which lies inside the window.
    void widthStepsKeepOneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("buttons");
        const QString sentence = QStringLiteral(
            "The mailbox of the support team could not be reached; try again later, please.");
        const QString capitals = QStringLiteral("MWQ OMWD HMWG ").repeated(6);
        for (int step = 10; step <= 70; step += 10) {
            QTest::addRow("sentence %d", step) << sentence.left(step) << int(PendrelOkOnly);
            QTest::addRow("capitals %d", step)
                << capitals.left(step - 1).trimmed() + QLatin1Char('W') << int(PendrelYesNo);
        }
    }
    void widthStepsKeepOneLine()
    {
        QFETCH(QString, text);
        QFETCH(int, buttons);
        ShownBox box(request(text, buttons));
        MessageBoxWindow &w = box.window;
        QVERIFY(MessageBoxLayout::textMeasure(text) <= 70);
        const QRect label = box.inWindow(w.textLabel());
        const QRect client = box.inWindow(w.clientArea());
        QVERIFY(client.contains(label));
        QCOMPARE(client.right() - label.right(), style::toPixels(270));

        const QColor background = style::suiteColour();
        QRect ink;
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= client.right(); ++x)
                if (box.image.pixelColor(x, y) != background)
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(ink.isValid());
        const QFontMetrics metrics(w.textLabel()->font());
        QVERIFY2(ink.height() <= metrics.height(),
                 qPrintable(QStringLiteral("%1 rows of ink").arg(ink.height())));
        QVERIFY2(ink.right() < label.right(),
                 qPrintable(
                     QStringLiteral("ink to %1, label to %2").arg(ink.right()).arg(label.right())));
        // The whole line is drawn, not a part of it.
        QVERIFY(ink.right() >= label.left() + metrics.horizontalAdvance(text) - 3);
        QVERIFY(label.bottom() < box.inWindow(w.button(0)).top());
        if (QTest::currentDataTag() == QByteArray("capitals 70"))
            QVERIFY(
                box.image.save(testsupport::screenshotPath(QStringLiteral("messagebox-wide.png"))));
    }
};

QTEST_MAIN(TestMessageBoxWindow)
#include "tst_messageboxwindow.moc"
