#include "views/view/parameterprompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QTest>
#include <QTimer>

// The placeholder prompt on screen: the platform's input box.
class TestInputBox : public QObject
{
    Q_OBJECT

    // Answers the next input box that opens, or cancels it.
    static void answerNextBox(const QString &text, bool accept, QString *title, QString *label)
    {
        QTimer::singleShot(0, [=] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QInputDialog *>(w); box && box->isVisible()) {
                    *title = box->windowTitle();
                    *label = box->labelText();
                    box->setTextValue(text);
                    accept ? box->accept() : box->reject();
                    return;
                }
            }
            answerNextBox(text, accept, title, label);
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
