#include "dialogs/cdlg.h"
#include "dialogs/messageboxwindow.h"
#include "dialogs/messageboxwindowpresenter.h"
#include "dialogs/messageicons.h"
#include "dialogs/scriptedanswers.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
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
        QTest::newRow("Yes No") << QString(25, 'q') << 2 << QSize(3365, 1690)
                                << QList<int>{432, 1832} << 880 << 615;
        QTest::newRow("Yes No Cancel") << QString(25, 'q') << 3 << QSize(4200, 1690)
                                       << QList<int>{150, 1550, 2950} << 880 << 615;
        QTest::newRow("long text")
            << QString(400, 'w') << 0 << QSize(6465, 2490) << QList<int>{2682} << 1680 << 1215;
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
        QCOMPARE(window.size(), style::toPixels(outerTwips - QSize(90, 375)));
        QCOMPARE(window.settingfocus(), leftsTwips.size());
        for (int i = 0; i < leftsTwips.size(); ++i)
            QCOMPARE(window.button(i)->geometry(),
                     style::toPixels(QRect(leftsTwips.at(i), topTwips, 1095, 345)));
        QCOMPARE(window.textLabel()->geometry(),
                 style::toPixels(QRect(870, 225, 5235, labelHeightTwips)));
        QVERIFY(!window.textLabel()->text().contains(QLatin1Char('\r')));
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

    void screenshotInSuiteColours()
    {
        MessageBoxWindow window(request(QStringLiteral("Do you want to save the changes to this "
                                                       "message?"),
                                        PendrelYesNoCancel, Pendrelquestion));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = window.grab().toImage();
        const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR", QDir::tempPath());
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(image.save(QDir(dir).filePath(QStringLiteral("messagebox.png"))));

        QCOMPARE(image.pixelColor(2, 2), style::suiteColour());
        QCOMPARE(image.pixelColor(image.width() - 3, image.height() - 3), style::suiteColour());
        const QRect label = window.textLabel()->geometry();
        QCOMPARE(image.pixelColor(label.left() + 2, label.bottom() - 2), style::suiteColour());
        const QRect yes = window.button(0)->geometry();
        QCOMPARE(image.pixelColor(yes.left() + 3, yes.top() + 3), style::suiteColour());
        QVERIFY(image.pixelColor(window.pictureLabel()->geometry().center()) !=
                style::suiteColour());
    }
};

QTEST_MAIN(TestMessageBoxWindow)
#include "tst_messageboxwindow.moc"
