#include "dialogs/cdlg.h"
#include "dialogs/dialogstate.h"
#include "dialogs/opensavewindow.h"
#include "dialogs/printwindow.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace pickwell;
using dialogtesting::whenShown;

namespace {

void choosePdf(PrintWindow *w)
{
    const int pdf = w->printerBox()->findText(PrintWindow::PdfPrinterName);
    QVERIFY(pdf >= 0);
    w->printerBox()->setCurrentIndex(pdf);
    emit w->printerBox()->activated(pdf);
}

} // namespace

class TestPrintWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void init() { dialogState() = DialogState{}; }

    void pdfPrinterCopiesOrientationAndPages()
    {
        cdlg dlg;
        const QString file = m_dir.filePath(QStringLiteral("out.pdf"));
        whenShown<PrintWindow>([&](PrintWindow *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Quorvel Print Dialog"));
            QCOMPARE(w->copiesBox()->text(), QStringLiteral("1"));
            QVERIFY(w->allOption()->isChecked());
            QVERIFY(!w->fromBox()->isEnabled());
            choosePdf(w);
            w->copiesBox()->setText(QStringLiteral("2"));
            QTest::mouseClick(w->landscapeOption(), Qt::LeftButton);
            QTest::mouseClick(w->pagesOption(), Qt::LeftButton);
            QVERIFY(w->fromBox()->isEnabled());
            w->fromBox()->setText(QStringLiteral("3"));
            w->toBox()->setText(QStringLiteral("7"));
            // OK asks for the file in the save window.
            whenShown<OpenSaveWindow>([&](OpenSaveWindow *save) {
                QCOMPARE(save->nameBox()->text(), QStringLiteral("Quorvel.pdf"));
                save->listFolder(m_dir.path());
                save->nameBox()->setText(QStringLiteral(" out "));
                QTest::mouseClick(save->saveButton(), Qt::LeftButton);
            });
            QTest::mouseClick(w->okButton(), Qt::LeftButton);
        });
        QPrinter *printer = dlg.showprinter();
        QVERIFY(printer);
        QCOMPARE(printer->outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer->outputFileName(), file);
        QCOMPARE(dlg.pendrelfile(), QString()); // the caller's own save outcome is kept
        QCOMPARE(printer->copyCount(), 2);
        QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(dlg.print_btnclick(), 1L);
        QCOMPARE(dlg.pagesfrom(), 3L);
        QCOMPARE(dlg.pagesto(), 7L);

        // The printer prints a PDF file.
        QPainter painter;
        QVERIFY(painter.begin(printer));
        painter.drawText(100, 100, QStringLiteral("Quorvel"));
        painter.end();
        QVERIFY(QFileInfo(file).size() > 0);
    }

    // An existing file is replaced only on Yes; a save window closed leaves the dialog open.
    void pdfFileIsNotOverwrittenUnasked()
    {
        cdlg dlg;
        const QString file = m_dir.filePath(QStringLiteral("kept.pdf"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        ScriptedAnswers answers;
        answers.enqueue(AnswerNo);
        bool stayed = false;
        whenShown<PrintWindow>([&](PrintWindow *w) {
            choosePdf(w);
            whenShown<OpenSaveWindow>([&](OpenSaveWindow *save) {
                save->listFolder(m_dir.path());
                save->nameBox()->setText(QStringLiteral("kept.pdf"));
                QTest::mouseClick(save->saveButton(), Qt::LeftButton);
                QVERIFY(save->isVisible());
                save->close();
            });
            QTest::mouseClick(w->okButton(), Qt::LeftButton);
            stayed = w->isVisible();
        });
        dlg.showprinter();
        QVERIFY(stayed);
        QCOMPARE(answers.texts(),
                 QStringList{QStringLiteral("File already exists.Do you want to replace it?")});
        QCOMPARE(dlg.print_btnclick(), 2L);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("kept"));
    }

    // Enter on the default OK runs the same checks as leaving the boxes.
    void enterOnOkChecksTheNumbers_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("2.5 in from") << "from"
                                     << "2.5"
                                     << "";
        QTest::newRow("letters in copies") << "copies"
                                           << "ab"
                                           << "1";
    }
    void enterOnOkChecksTheNumbers()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        cdlg dlg;
        bool stayed = false;
        QString shown;
        whenShown<PrintWindow>([&](PrintWindow *w) {
            QTest::mouseClick(w->pagesOption(), Qt::LeftButton);
            QLineEdit *edit = box == QLatin1String("from") ? w->fromBox() : w->copiesBox();
            edit->setText(typed);
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
            stayed = w->isVisible();
            shown = edit->text();
        });
        dlg.showprinter();
        QVERIFY(stayed);
        QCOMPARE(shown, left);
        QCOMPARE(dlg.print_btnclick(), 2L);
        QCOMPARE(dlg.pagesfrom(), 0L);
    }

    void wrongNumbersAreRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("2.5 in from") << "from"
                                     << "2.5"
                                     << "";
        QTest::newRow("0 in to") << "to"
                                 << "0"
                                 << "";
        QTest::newRow("letters in copies") << "copies"
                                           << "ab"
                                           << "1";
        QTest::newRow("2.5 in copies") << "copies"
                                       << "2.5"
                                       << "1";
    }
    void wrongNumbersAreRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QPrinter printer;
        PrintWindow w(printer);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.pagesOption(), Qt::LeftButton);
        QLineEdit *edit = box == QLatin1String("from") ? w.fromBox()
                          : box == QLatin1String("to") ? w.toBox()
                                                       : w.copiesBox();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->setText(typed);
        QTest::keyClick(edit, Qt::Key_Tab);
        QTEST(edit->text(), "left");
        QTRY_VERIFY(edit->hasFocus());
    }

    void fromAfterToIsRefused()
    {
        cdlg dlg;
        ScriptedAnswers answers;
        whenShown<PrintWindow>([&](PrintWindow *w) {
            QTest::mouseClick(w->pagesOption(), Qt::LeftButton);
            w->fromBox()->setText(QStringLiteral("7"));
            w->toBox()->setText(QStringLiteral("3"));
            QTest::mouseClick(w->okButton(), Qt::LeftButton);
            QVERIFY(w->isVisible());
            QCOMPARE(answers.count(), 1);
        });
        dlg.showprinter();
        QCOMPARE(dlg.print_btnclick(), 2L);
        QCOMPARE(dlg.pagesfrom(), 0L);
    }

    void cancelAndTheCloseBoxGiveTwoAndRestoreThePrinter_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelAndTheCloseBoxGiveTwoAndRestoreThePrinter()
    {
        QFETCH(int, how);
        cdlg dlg;
        auto &state = dialogState();
        state.printer = std::make_shared<QPrinter>();
        state.printer->setOutputFormat(QPrinter::PdfFormat);
        state.printOutcome = 1;
        // Another printer to pick, where the machine has one.
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        whenShown<PrintWindow>([&](PrintWindow *w) {
            if (!printers.isEmpty()) {
                const int other = w->printerBox()->findText(printers.first().printerName());
                w->printerBox()->setCurrentIndex(other);
                emit w->printerBox()->activated(other);
                QCOMPARE(state.printer->printerName(), printers.first().printerName());
            }
            if (how == 0)
                QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
            else if (how == 1)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                w->close();
        });
        QPrinter *printer = dlg.showprinter();
        QCOMPARE(dlg.print_btnclick(), 2L);
        QCOMPARE(printer->outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(dlg.pagesfrom(), 0L);
        QCOMPARE(dlg.pagesto(), 0L);
    }

    void screenshot()
    {
        QPrinter printer;
        PrintWindow w(printer);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.pagesOption(), Qt::LeftButton);
        w.fromBox()->setText(QStringLiteral("3"));
        w.toBox()->setText(QStringLiteral("7"));
        QVERIFY(dialogtesting::saveScreenshot(w, QStringLiteral("print.png")));
    }
};

QTEST_MAIN(TestPrintWindow)
#include "tst_printwindow.moc"
