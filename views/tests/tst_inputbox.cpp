#include "views/view/parameterprompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QTest>
#include <QTimer>

// The placeholder prompt on screen: the platform's input box.
class TestInputBox : public QObject
{
    Q_OBJECT

    // Answers the next input box that opens, or cancels it; looks for it for
    // a few seconds at most, so a box that never opens ends the search.
    static void answerNextBox(const QString &text, bool accept, QString *title, QString *label,
                              int triesLeft = 500)
    {
        QTimer::singleShot(triesLeft == 500 ? 0 : 10, [=] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QInputDialog *>(w); box && box->isVisible()) {
                    *title = box->windowTitle();
                    *label = box->labelText();
                    box->setTextValue(text);
                    accept ? box->accept() : box->reject();
                    return;
                }
            }
            if (triesLeft > 1)
                answerNextBox(text, accept, title, label, triesLeft - 1);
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

    void cancelledGivesAnEmptyText()
    {
        QString title, label;
        answerNextBox(QStringLiteral("ignored"), false, &title, &label);
        QCOMPARE(view::InputBoxPrompt().ask(QStringLiteral("p"), QStringLiteral("t")), QString());
    }
};

QTEST_MAIN(TestInputBox)
#include "tst_inputbox.moc"
