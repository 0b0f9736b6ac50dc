#include "client/core/message.h"
#include "client/core/tests/clientfixture.h"
#include "client/dialogs/frmaddcategory.h"
#include "client/dialogs/frmcategory.h"
#include "client/dialogs/tests/dialogtesting.h"
#include "controls/flatbutton/flatbutton.h"
#include "dialogs/messageboxrequest.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using clientdialogs::frmAddCategory;
using clientdialogs::frmCategory;
using dialogtest::RecordingBrowser;

namespace {

// Categories 1 Urgent, 2 Billing, 3 Spam; thread 9 carries 1 and 2, thread 10 carries 2.
struct Store
{
    clienttest::Fixture f;
    RecordingBrowser browser;
    pendrel::Message message;

    Store()
    {
        f.addThread(9, 1);
        f.addThread(10, 1);
        const QStringList names{"Urgent", "Billing", "Spam"};
        for (int i = 0; i < names.size(); ++i)
            f.db().execute(QStringLiteral("INSERT INTO tCategory (nCategoryId, sCategoryType, "
                                          "nLastUserId) VALUES (?, ?, 0)"),
                           {i + 1, names[i]});
        for (auto [thread, category] : {std::pair{9, 1}, {9, 2}, {10, 2}})
            f.db().execute(QStringLiteral("INSERT INTO tThreadCategories (nThreadId, "
                                          "nCategoryId, nLastUserId) VALUES (?, ?, 0)"),
                           {thread, category});
        message.SetThreadId(9);
        browser.message = &message;
    }

    QList<int> links(qint32 thread)
    {
        QList<int> ids;
        for (int id = 1; id <= 10; ++id)
            if (f.count(QStringLiteral("SELECT COUNT(*) FROM tThreadCategories WHERE nThreadId = "
                                       "? AND nCategoryId = ?"),
                        {thread, id}))
                ids << id;
        return ids;
    }
    QStringList names()
    {
        QStringList list;
        for (int id = 1; id <= 10; ++id) {
            const QVariant name = f.value(
                QStringLiteral("SELECT sCategoryType FROM tCategory WHERE nCategoryId = ?"), {id});
            if (name.isValid() && !name.isNull())
                list << QStringLiteral("%1:%2").arg(id).arg(name.toString());
        }
        return list;
    }
};

QStringList listed(const frmCategory &dialog)
{
    QStringList texts;
    for (int i = 1; i <= dialog.lstCategory()->ListItems().Count(); ++i) {
        const auto item = dialog.lstCategory()->ListItems().Item(i);
        texts << (item.Checked() ? QStringLiteral("[x] ") : QString()) + item.Text();
    }
    return texts;
}

void show(QWidget &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// Types the name into the add dialog that AddCategory or EditCategory opens, and confirms.
void answerAddDialog(const QString &name, bool *seen)
{
    QTimer::singleShot(0, [name, seen] {
        auto *dialog = qobject_cast<frmAddCategory *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        *seen = true;
        dialog->ftCategory()->selectAll();
        QTest::keyClicks(dialog->ftCategory(), name);
        QTest::keyClick(dialog->ftCategory(), Qt::Key_Return);
    });
}

} // namespace

class TestCategory : public QObject
{
    Q_OBJECT
private slots:
    void listsAndChecksTheThreadsCategories();
    void oneSaveLinksAndUnlinks();
    void withoutMessageNoChecksAndNoWrites();
    void addAndRename();
    void duplicateNameAndBlankName();
    void deleteRemovesItsLinks();
    void rightClickPopsTheBand();
};

void TestCategory::listsAndChecksTheThreadsCategories()
{
    Store s;
    frmCategory dialog(s.browser);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Category"));
    QCOMPARE(listed(dialog), (QStringList{"[x] Urgent", "[x] Billing", "Spam"}));
    QCOMPARE(dialog.lstCategory()->ListItems().Item(QStringLiteral("2A")).Tag().toInt(), 2);
    QVERIFY(!dialog.lstCategory()->ListItems().Item(QStringLiteral("3A")).Tag().isValid());
    show(dialog);
    dialogtest::saveScreenshot(&dialog, QStringLiteral("client_category.png"));
}

void TestCategory::oneSaveLinksAndUnlinks()
{
    Store s;
    frmCategory dialog(s.browser);
    show(dialog);
    dialogtest::clickCheck(dialog.lstCategory(), 0); // unlink Urgent
    dialogtest::clickCheck(dialog.lstCategory(), 2); // link Spam
    QCOMPARE(s.links(9), (QList<int>{1, 2}));        // nothing written before OK
    QTest::mouseClick(dialog.fbOk(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(s.links(9), (QList<int>{2, 3}));
    QCOMPARE(s.links(10), (QList<int>{2}));
    QCOMPARE(s.f.value(QStringLiteral("SELECT nLastUserId FROM tThreadCategories WHERE "
                                      "nThreadId = 9 AND nCategoryId = 3"))
                 .toInt(),
             s.f.userId());

    // Two unlinks and a link in one Save; Cancel writes nothing.
    frmCategory again(s.browser);
    show(again);
    dialogtest::clickCheck(again.lstCategory(), 1);
    dialogtest::clickCheck(again.lstCategory(), 2);
    dialogtest::clickCheck(again.lstCategory(), 0);
    QTest::mouseClick(again.fbCancel(), Qt::LeftButton);
    QCOMPARE(s.links(9), (QList<int>{2, 3}));
    frmCategory third(s.browser);
    show(third);
    dialogtest::clickCheck(third.lstCategory(), 1);
    dialogtest::clickCheck(third.lstCategory(), 2);
    dialogtest::clickCheck(third.lstCategory(), 0);
    QTest::keyClick(third.lstCategory(), Qt::Key_Return);
    QCOMPARE(s.links(9), (QList<int>{1}));
}

void TestCategory::withoutMessageNoChecksAndNoWrites()
{
    Store s;
    s.browser.message = nullptr;
    frmCategory dialog(s.browser);
    QVERIFY(!dialog.lstCategory()->Checkboxes());
    QCOMPARE(listed(dialog), (QStringList{"Urgent", "Billing", "Spam"}));
    show(dialog);
    QTest::mouseClick(dialog.fbOk(), Qt::LeftButton);
    QCOMPARE(s.links(9), (QList<int>{1, 2}));
}

void TestCategory::addAndRename()
{
    Store s;
    frmCategory dialog(s.browser);
    show(dialog);
    bool seen = false;
    answerAddDialog(QStringLiteral("  O'Brien & Sons "), &seen);
    dialog.AddCategory();
    QVERIFY(seen);
    QCOMPARE(s.names().last(), QStringLiteral("4:O'Brien & Sons"));
    QCOMPARE(dialog.lstCategory()->ListItems().Item(QStringLiteral("4A")).Text(),
             QStringLiteral("O'Brien & Sons"));

    // Rename to another category's name: allowed.
    dialog.lstCategory()->setSelectedItem(dialog.lstCategory()->ListItems().Item(2));
    seen = false;
    answerAddDialog(QStringLiteral("Spam"), &seen);
    dialog.EditCategory();
    QVERIFY(seen);
    QCOMPARE(s.names(), (QStringList{"1:Urgent", "2:Spam", "3:Spam", "4:O'Brien & Sons"}));
    QCOMPARE(dialog.lstCategory()->ListItems().Item(2).Text(), QStringLiteral("Spam"));

    frmAddCategory rename(dialog, false);
    QCOMPARE(rename.ftCategory()->text(), QStringLiteral("Spam")); // the selected item's name
    QCOMPARE(rename.flCategory()->text(), QStringLiteral("Category"));
    show(rename);
    dialogtest::saveScreenshot(&rename, QStringLiteral("client_addcategory.png"));
    QVERIFY(s.f.boxes().texts().isEmpty());
}

void TestCategory::duplicateNameAndBlankName()
{
    Store s;
    frmCategory dialog(s.browser);
    frmAddCategory add(dialog, true);
    show(add);
    QTest::keyClicks(add.ftCategory(), QStringLiteral("billing"));
    QTest::mouseClick(add.fbOk(), Qt::LeftButton);
    QCOMPARE(s.f.boxes().texts(), QStringList{QStringLiteral("Category already exist")});
    QVERIFY(!add.isVisible());
    QVERIFY(!QGuiApplication::overrideCursor()); // the hourglass is gone again
    QCOMPARE(s.names().size(), 3);
    QCOMPARE(dialog.lstCategory()->ListItems().Count(), 3);

    s.f.boxes().clear();
    frmAddCategory blank(dialog, true);
    show(blank);
    QTest::keyClicks(blank.ftCategory(), QStringLiteral("   "));
    QTest::mouseClick(blank.fbOk(), Qt::LeftButton);
    QCOMPARE(s.f.boxes().texts(), QStringList{QStringLiteral("Category cannot be empty")});
    QVERIFY(blank.isVisible()); // open for a corrected name
    QVERIFY(!QGuiApplication::overrideCursor());
    QTest::keyClicks(blank.ftCategory(), QStringLiteral("Later"));
    QTest::keyClick(blank.ftCategory(), Qt::Key_Return);
    QVERIFY(!blank.isVisible());
    QCOMPARE(s.names().last(), QStringLiteral("4:Later"));
}

void TestCategory::deleteRemovesItsLinks()
{
    Store s;
    frmCategory dialog(s.browser);
    show(dialog);
    dialog.DeleteCategory(); // nothing selected: no question
    QCOMPARE(s.f.boxes().count(), 0);

    dialogtest::clickRow(dialog.lstCategory(), 1); // Billing
    for (const long answer : {pickwell::AnswerNo, pickwell::AnswerCancel}) {
        s.f.boxes().enqueue(answer);
        dialog.DeleteCategory();
        QCOMPARE(s.f.boxes().last().text,
                 QStringLiteral("This will delete the category permanently"));
        QCOMPARE(s.names().size(), 3);
    }

    s.f.boxes().enqueue(pickwell::AnswerYes);
    dialog.DeleteCategory();
    QCOMPARE(s.names(), (QStringList{"1:Urgent", "3:Spam"}));
    QCOMPARE(s.links(9), (QList<int>{1}));
    QCOMPARE(s.links(10), QList<int>{});
    QVERIFY(!dialog.lstCategory()->ListItems().contains(QStringLiteral("2A")));
    QVERIFY(dialog.isVisible());
}

void TestCategory::rightClickPopsTheBand()
{
    Store s;
    frmCategory dialog(s.browser);
    show(dialog);
    const QPoint below(10, dialog.lstCategory()->viewport()->height() - 5);
    QTest::mouseClick(dialog.lstCategory()->viewport(), Qt::RightButton, {}, below);
    dialogtest::clickRow(dialog.lstCategory(), 0);
    const QRect first = dialog.lstCategory()->visualRect(dialog.lstCategory()->viewIndexOfRow(0));
    QTest::mouseClick(dialog.lstCategory()->viewport(), Qt::RightButton, {}, first.center());
    QCOMPARE(s.browser.bandPopups, (QList<bool>{false, true}));
}

QTEST_MAIN(TestCategory)
#include "tst_frmcategory.moc"
