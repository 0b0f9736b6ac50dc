#include "aids/spelling/engine.h"
#include "aids/spelling/frmsuggestion.h"
#include "aids/spelling/spellsession.h"
#include "aids/spelling/typingchecker.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/listviewctrl.h"
#include "platform/style/suitelook.h"
#include "spelltesting.h"
#include "tests/support/tempregistry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

using namespace lexaro;

// The same paths on the packaged en_US pair, found by the default setting.
class TestSpellCheckEnUs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::style::installSuiteLook(); }

    void fullCheckOnTheSystemDictionary()
    {
        testsupport::TempRegistry registry;
        QPlainTextEdit editor;
        editor.show();
        editor.setPlainText(QStringLiteral("Thank you for your message. We have recieved the "
                                           "invoice and will reply tomorow. Don't worry; see "
                                           "https://example.com or write to help@example.com."));
        EditorControl text(&editor);
        engine e;
        QStringList suggestions;
        const QStringList seen =
            spelltest::check(e, text,
                             {[&](frmSuggestion *w) {
                                  for (int i = 1; i <= w->list1()->ListItems().Count(); ++i)
                                      suggestions << w->list1()->ListItems().Item(i).Text();
                                  QTest::mouseClick(w->fbChange(), Qt::LeftButton);
                              },
                              [](frmSuggestion *w) {
                                  QCOMPARE(w->FlatTextBox1()->text(), QStringLiteral("tomorrow"));
                                  QTest::mouseClick(w->fbChange(), Qt::LeftButton);
                              }});
        QCOMPARE(seen, (QStringList{"recieved", "tomorow"}));
        QVERIFY2(suggestions.contains(QStringLiteral("received")),
                 qPrintable(suggestions.join(',')));
        QVERIFY(editor.toPlainText().contains(QStringLiteral("received the invoice")));
        QVERIFY(editor.toPlainText().contains(QStringLiteral("reply tomorrow.")));
    }

    void typingOnTheSystemDictionary()
    {
        testsupport::TempRegistry registry;
        QPlainTextEdit editor;
        editor.show();
        EditorControl text(&editor);
        engine e;
        e.checkfortypeerrors(&text, true, true);
        editor.setPlainText(QStringLiteral("Plese find the attachment."));
        const QList<WordSpan> wrong = e.typingChecker()->underlined(editor.document()->begin());
        QCOMPARE(wrong.size(), 1);
        QCOMPARE(wrong.first(), (WordSpan{0, 5}));
    }
};

QTEST_MAIN(TestSpellCheckEnUs)
#include "tst_spellcheck_en_us.moc"
