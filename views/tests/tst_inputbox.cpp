#include "tests/support/showntext.h"
#include "views/view/parameterprompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

// The placeholder prompt on screen: the platform's input box.
class TestInputBox : public QObject
{
    Q_OBJECT

    // Answers the next input box that opens, or cancels it; looks for it for
    // a few seconds at most, so a box that never opens ends the search.
    // `shown` gets what the box's prompt draws.
    static void answerNextBox(const QString &text, bool accept, QString *title, QString *label,
                              QString *shown = nullptr, int triesLeft = 500)
    {
        QTimer::singleShot(triesLeft == 500 ? 0 : 10, [=] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QInputDialog *>(w); box && box->isVisible()) {
                    *title = box->windowTitle();
                    *label = box->labelText();
                    if (shown)
                        for (const QLabel *prompt : box->findChildren<QLabel *>())
                            *shown += testsupport::shownText(prompt);
                    box->setTextValue(text);
                    accept ? box->accept() : box->reject();
                    return;
                }
            }
            if (triesLeft > 1)
                answerNextBox(text, accept, title, label, shown, triesLeft - 1);
            else
                qWarning("No input box opened to answer");
        });
    }

private slots:
    void answered()
    {
        QString title, label;
        answerNextBox(QStringLiteral("42"), true, &title, &label);
        view::InputBoxPrompt prompt;
        QCOMPARE(prompt.ask(QStringLiteral("Enter Value for : Parameter1"),
                            QStringLiteral(" Parameter ... ")),
                 QStringLiteral("42"));
        QCOMPARE(title, QStringLiteral(" Parameter ... "));
        QCOMPARE(label, QStringLiteral("Enter Value for : Parameter1"));
    }

    // A placeholder's name comes from a stored view: its prompt is plain text.
    void promptIsPlainText()
    {
        QString title, label, shown;
        const QString prompt = QStringLiteral("Enter Value for : <img src=\"/dev/zero\"><b>x</b>");
        answerNextBox(QStringLiteral("1"), true, &title, &label, &shown);
        QCOMPARE(view::InputBoxPrompt().ask(prompt, QStringLiteral("<b>t</b>")),
                 QStringLiteral("1"));
        QCOMPARE(shown, prompt);
    }

    void cancelledGivesAnEmptyText()
    {
        QString title, label;
        answerNextBox(QStringLiteral("ignored"), false, &title, &label);
        QCOMPARE(view::InputBoxPrompt().ask(QStringLiteral("p"), QStringLiteral("t")), QString());
    }
};

QTEST_MAIN(TestInputBox)
#include "tst_inputbox.moc"
