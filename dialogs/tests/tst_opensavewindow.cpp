#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/cdlg.h"
#include "dialogs/dialogstate.h"
#include "dialogs/networkplaces.h"
#include "dialogs/opensavewindow.h"
#include "dialogs/scriptedanswers.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/registry/registry.h"
#include "tests/support/tempregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sys/stat.h>

using namespace pickwell;
using dialogtesting::whenShown;

namespace {

void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// The open name edit; an editor that has closed may linger until it is deleted.
QLineEdit *editor(OpenSaveWindow *w)
{
    for (QLineEdit *box : w->lstvw()->findChildren<QLineEdit *>()) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

// Types a name into the open edit and ends it with Enter (the list takes it a moment later).
void typeName(OpenSaveWindow *w, const QString &name)
{
    QPointer<QLineEdit> box = editor(w);
    QVERIFY(box);
    box->setText(name);
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(!box || !box->isVisible());
}

} // namespace

class TestOpenSaveWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_dir; // this test's folder
    std::unique_ptr<testsupport::TempRegistry> m_registry;

    QString path(const QString &name) const { return QDir(m_dir).filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Home and the trash inside the temp folder; the drives from a mount table of our own.
        QDir(m_root.path()).mkpath(QStringLiteral("home"));
        qputenv("HOME", m_root.filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("xdg")).toUtf8());
        QDir(m_root.path()).mkpath(QStringLiteral("mnt/data/reports"));
        QDir(m_root.path()).mkpath(QStringLiteral("mnt/export"));
        QFile mounts(m_root.filePath(QStringLiteral("mounts")));
        QVERIFY(mounts.open(QIODevice::WriteOnly));
        mounts.write(QStringLiteral("proc /proc proc rw 0 0\n"
                                    "//srv1/data %1 cifs rw 0 0\n"
                                    "srv2:/export %2 nfs4 rw 0 0\n")
                         .arg(m_root.filePath(QStringLiteral("mnt/data")),
                              m_root.filePath(QStringLiteral("mnt/export")))
                         .toUtf8());
        mounts.close();
        qputenv("QUORVEL_MOUNTS", mounts.fileName().toUtf8());
        m_registry = std::make_unique<testsupport::TempRegistry>();
    }

    void init()
    {
        dialogState() = DialogState{};
        static int n = 0;
        m_dir = m_root.filePath(QStringLiteral("case%1").arg(++n));
        QVERIFY(QDir().mkpath(m_dir));
    }

    void startsAtTheRootWithTheDrivesAndNetworkLast()
    {
        OpenSaveWindow w(OpenSaveWindow::OpenMode, QStringLiteral("Quorvel Open Dialog"));
        QCOMPARE(w.currentFolder(), QStringLiteral("/"));
        QCOMPARE(w.driveNames().first(), QStringLiteral("/"));
        QCOMPARE(w.driveNames().last(), QStringLiteral("Network"));
        QCOMPARE(w.driveBox()->Text(), QStringLiteral("/"));
        QVERIFY(!w.upButton()->isEnabled());
        QCOMPARE(w.lstvw()->View(), 2);
        QCOMPARE(w.statusText(), QStringLiteral("   Quorvel Path : /"));
        // Folder names are shown as they stand.
        int statusLabels = 0;
        for (const QLabel *label : w.findChildren<QLabel *>())
            if (label->text() == w.statusText() && ++statusLabels)
                QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(statusLabels, 1);
        QVERIFY(w.openButton()->isVisibleTo(&w));
        QVERIFY(!w.saveButton()->isVisibleTo(&w));
    }

    void filterListsByExtension()
    {
        touch(path(QStringLiteral("readme.TXT")));
        touch(path(QStringLiteral("a.b.txt")));
        touch(path(QStringLiteral("notes.text")));
        touch(path(QStringLiteral("txt")));
        touch(path(QStringLiteral("letter.doc")));
        QDir(m_dir).mkdir(QStringLiteral("sub.txt.d"));
        cdlg dlg;
        dlg.setpendrelfilter(QStringLiteral("txt,doc"));
        OpenSaveWindow w(OpenSaveWindow::OpenMode, QStringLiteral("t"));
        QCOMPARE(w.filterBox()->count(), 2);
        QCOMPARE(w.filterBox()->itemText(0), QStringLiteral("*.txt"));
        QCOMPARE(w.filterBox()->itemText(1), QStringLiteral("*.doc"));
        w.listFolder(m_dir);
        QCOMPARE(w.shownNames(),
                 QStringList({QStringLiteral("sub.txt.d"), QStringLiteral("a.b.txt"),
                              QStringLiteral("readme.TXT"), QStringLiteral("txt")}));
        w.filterBox()->setCurrentIndex(1);
        emit w.filterBox()->activated(1);
        QCOMPARE(w.shownNames(),
                 QStringList({QStringLiteral("sub.txt.d"), QStringLiteral("letter.doc")}));
    }

    void saveAddsTheChosenType_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("file");
        QTest::newRow("report, *.txt") << "report" << 0 << "report.txt";
        QTest::newRow("report, *.doc") << "report" << 1 << "report.doc";
        QTest::newRow("report.doc, *.txt") << "report.doc" << 0 << "report.doc";
        QTest::newRow("report, *.*") << "report" << 2 << "report";
    }
    void saveAddsTheChosenType()
    {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        cdlg dlg;
        dlg.setpendrelfilter(QStringLiteral("txt,doc,*"));
        whenShown<OpenSaveWindow>([&](OpenSaveWindow *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Quorvel Save Dialog"));
            QCOMPARE(w->nameBox()->text(), QStringLiteral("untitled"));
            w->listFolder(m_dir + QStringLiteral("//"));
            w->filterBox()->setCurrentIndex(filter);
            w->nameBox()->setText(typed);
            QTest::mouseClick(w->saveButton(), Qt::LeftButton);
        });
        dlg.showsave();
        QTEST(dlg.pendrelfile(), "file");
        QCOMPARE(dlg.pendrelpath(), m_dir);
        QCOMPARE(dlg.filterindex(), long(filter + 1));
    }

    void existingFileAsksAndNoKeepsTheWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "exists.txt";
        QTest::newRow("hidden") << ".hidden";
    }
    void existingFileAsksAndNoKeepsTheWindow()
    {
        QFETCH(QString, name);
        touch(path(name));
        cdlg dlg;
        ScriptedAnswers answers;
        answers.enqueue(AnswerCancel); // its close box
        answers.enqueue(AnswerNo);
        answers.enqueue(AnswerYes);
        whenShown<OpenSaveWindow>([&](OpenSaveWindow *w) {
            w->listFolder(m_dir);
            w->nameBox()->setText(name);
            QTest::mouseClick(w->saveButton(), Qt::LeftButton);
            QCOMPARE(answers.count(), 1);
            QVERIFY(w->isVisible());
            w->nameBox()->setText(name);
            QTest::mouseClick(w->saveButton(), Qt::LeftButton);
            QCOMPARE(answers.count(), 2);
            QCOMPARE(answers.last().text,
                     QStringLiteral("File already exists.Do you want to replace it?"));
            QCOMPARE(answers.last().buttons, int(PendrelYesNo));
            QVERIFY(w->isVisible());
            QCOMPARE(w->nameBox()->text(), QString());
            w->nameBox()->setText(name);
            QTest::mouseClick(w->saveButton(), Qt::LeftButton);
            QVERIFY(!w->isVisible());
        });
        dlg.showsave();
        QCOMPARE(dlg.pendrelfile(), name);
        QCOMPARE(dlg.filterindex(), 0L);
    }

    void refusedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("colon") << "a:b" << false;
        QTest::newRow("quote") << "a\"b" << false;
        QTest::newRow("254") << QString(254, QLatin1Char('n')) << true;
        QTest::newRow("255") << QString(255, QLatin1Char('n')) << false;
    }
    void refusedNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        cdlg dlg;
        ScriptedAnswers answers;
        whenShown<OpenSaveWindow>([&](OpenSaveWindow *w) {
            w->listFolder(m_dir);
            w->nameBox()->setText(name);
            QTest::mouseClick(w->saveButton(), Qt::LeftButton);
            QCOMPARE(!w->isVisible(), accepted);
        });
        dlg.showsave();
        QCOMPARE(answers.texts().contains(QStringLiteral("Enter a valid file name")), !accepted);
        QCOMPARE(dlg.pendrelfile().isEmpty(), !accepted);
    }

    void cancelAndCloseBoxEmptyBothResults_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void cancelAndCloseBoxEmptyBothResults()
    {
        QFETCH(bool, closeBox);
        touch(path(QStringLiteral("a.txt")));
        cdlg dlg;
        dlg.setpendrelfilter(QStringLiteral("txt"));
        dialogState().chosenFile = QStringLiteral("earlier.txt");
        whenShown<OpenSaveWindow>([&](OpenSaveWindow *w) {
            w->listFolder(m_dir);
            if (closeBox)
                w->close();
            else
                QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
        });
        dlg.showopen();
        QCOMPARE(dlg.pendrelpath(), QString());
        QCOMPARE(dlg.pendrelfile(), QString());
        QCOMPARE(dlg.filterindex(), 0L);
    }

    // A key typed on Cancel closes as Cancel does, but the chosen filter
    // index stays; a click into the filter box lists the drive's root.
    void keyboardCancelKeepsTheFilterIndex()
    {
        touch(path(QStringLiteral("a.txt")));
        cdlg dlg;
        dlg.setpendrelfilter(QStringLiteral("txt,doc"));
        QString listedAfterClick;
        whenShown<OpenSaveWindow>([&](OpenSaveWindow *w) {
            w->listFolder(m_dir);
            QTest::mouseClick(w->filterBox(), Qt::LeftButton);
            listedAfterClick = w->currentFolder();
            w->filterBox()->hidePopup();
            w->cancelButton()->setFocus();
            QTest::keyClick(w->cancelButton(), Qt::Key_Space);
        });
        dlg.showopen();
        QCOMPARE(listedAfterClick, QStringLiteral("/"));
        QCOMPARE(dlg.pendrelpath(), QString());
        QCOMPARE(dlg.pendrelfile(), QString());
        QCOMPARE(dlg.filterindex(), 2L);
    }

    void openTellsFoldersFromFilesByWhatTheyAre()
    {
        QDir(m_dir).mkdir(QStringLiteral("v1.2"));
        touch(path(QStringLiteral("v1.2/README")));
        cdlg dlg;
        whenShown<OpenSaveWindow>([&](OpenSaveWindow *w) {
            w->listFolder(m_dir);
            QVERIFY(w->selectName(QStringLiteral("v1.2")));
            QTest::mouseClick(w->openButton(), Qt::LeftButton);
            QCOMPARE(w->currentFolder(), path(QStringLiteral("v1.2")));
            QVERIFY(w->upButton()->isEnabled());
            QVERIFY(w->selectName(QStringLiteral("README")));
            QTest::mouseClick(w->openButton(), Qt::LeftButton);
        });
        dlg.showopen(QStringLiteral("Attach"));
        QCOMPARE(dlg.pendrelpath(), path(QStringLiteral("v1.2")));
        QCOMPARE(dlg.pendrelfile(), QStringLiteral("README"));
    }

    // A pipe is neither listed nor handed back, by Open or by Save.
    void pipesAreNoFiles_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("open") << int(OpenSaveWindow::OpenMode);
        QTest::newRow("save") << int(OpenSaveWindow::SaveMode);
    }
    void pipesAreNoFiles()
    {
        QFETCH(int, mode);
        touch(path(QStringLiteral("plain.txt")));
        QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe"))).constData(), 0600), 0);
        ScriptedAnswers answers;
        OpenSaveWindow w(OpenSaveWindow::Mode(mode), QStringLiteral("t"));
        w.listFolder(m_dir);
        QCOMPARE(w.shownNames(), QStringList{QStringLiteral("plain.txt")});
        QVERIFY(w.selectName(QStringLiteral("plain.txt")));
        w.nameBox()->setText(QStringLiteral("pipe"));
        if (mode == OpenSaveWindow::OpenMode)
            w.openClicked();
        else
            w.saveClicked();
        QCOMPARE(answers.texts(),
                 QStringList{QStringLiteral("This is not a file: choose a file or a folder")});
        QCOMPARE(dialogState().chosenFile, QString());
        QCOMPARE(w.result(), 0);
    }

    void doubleClickOnAFileChoosesIt()
    {
        touch(path(QStringLiteral("run.sh")));
        QFile(path(QStringLiteral("run.sh")))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        cdlg dlg;
        whenShown<OpenSaveWindow>([&](OpenSaveWindow *w) {
            w->listFolder(m_dir);
            const QRect r = w->lstvw()->visualRect(w->lstvw()->viewIndexOfRow(0));
            QTest::mouseClick(w->lstvw()->viewport(), Qt::LeftButton, {}, r.center());
            QCOMPARE(w->nameBox()->text(), QStringLiteral("run.sh"));
            QTest::mouseDClick(w->lstvw()->viewport(), Qt::LeftButton, {}, r.center());
        });
        dlg.showopen();
        QCOMPARE(dlg.pendrelfile(), QStringLiteral("run.sh"));
        QCOMPARE(dlg.pendrelpath(), m_dir);
    }

    void upButton()
    {
        QDir(m_dir).mkdir(QStringLiteral("sub"));
        OpenSaveWindow w(OpenSaveWindow::OpenMode, QStringLiteral("t"));
        QTest::mouseClick(w.upButton(), Qt::LeftButton);
        QCOMPARE(w.currentFolder(), QStringLiteral("/"));

        w.listFolder(path(QStringLiteral("sub")));
        w.showReportStyle();
        QTest::mouseClick(w.upButton(), Qt::LeftButton);
        QCOMPARE(w.currentFolder(), m_dir);
        QCOMPARE(w.lstvw()->View(), 2);
        QVERIFY(w.shownNames().contains(QStringLiteral("sub")));
        while (w.currentFolder() != QStringLiteral("/"))
            w.goUp();
        QVERIFY(!w.upButton()->isEnabled());
    }

    void reportAndListViews()
    {
        touch(path(QStringLiteral("a.txt")));
        OpenSaveWindow w(OpenSaveWindow::OpenMode, QStringLiteral("t"));
        w.listFolder(m_dir);
        QTest::mouseClick(w.reportButton(), Qt::LeftButton);
        QTest::mouseClick(w.listButton(), Qt::LeftButton);
        QCOMPARE(w.lstvw()->View(), 2);
        QVERIFY(!w.listButton()->isEnabled());
        QTest::mouseClick(w.reportButton(), Qt::LeftButton);
        QCOMPARE(w.lstvw()->View(), 3);
        QCOMPARE(w.lstvw()->ColumnHeaders().Count(), 4);
        QCOMPARE(w.lstvw()->ColumnHeaders().Item(4).Text(), QStringLiteral("Modified"));
        QCOMPARE(w.lstvw()->ListItems().Item(1).SubItems(2), QStringLiteral("1"));
        QVERIFY(!w.reportButton()->isEnabled());
    }

    void newFolderTakesTheNextFreeName()
    {
        ScriptedAnswers answers;
        OpenSaveWindow w(OpenSaveWindow::SaveMode, QStringLiteral("t"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.listFolder(m_dir);
        QTest::mouseClick(w.newFolderButton(), Qt::LeftButton);
        QVERIFY(QFileInfo(path(QStringLiteral("NewFolder1"))).isDir());
        QVERIFY(editor(&w));
        QTest::keyClick(editor(&w), Qt::Key_Escape);
        QTRY_VERIFY(!editor(&w));
        QTest::mouseClick(w.newFolderButton(), Qt::LeftButton);
        QVERIFY(QFileInfo(path(QStringLiteral("Newfolder2"))).isDir());
        // Naming it after a listed name is refused and the edit starts again.
        typeName(&w, QStringLiteral("NewFolder1"));
        QTRY_COMPARE(answers.count(), 1);
        QCOMPARE(answers.last().text, QStringLiteral("Name already exists"));
        QTRY_VERIFY(editor(&w));
        typeName(&w, QStringLiteral("Reports"));
        QTRY_VERIFY(QFileInfo(path(QStringLiteral("Reports"))).isDir());
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("Newfolder2"))));
        QVERIFY(w.shownNames().contains(QStringLiteral("Reports")));
        QVERIFY(w.isVisible());
    }

    void renameRefusesAListedOrForbiddenName()
    {
        touch(path(QStringLiteral("a.txt")));
        touch(path(QStringLiteral("b.txt")));
        ScriptedAnswers answers;
        OpenSaveWindow w(OpenSaveWindow::OpenMode, QStringLiteral("t"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.listFolder(m_dir);
        QVERIFY(w.selectName(QStringLiteral("a.txt")));
        w.renameSelected();
        typeName(&w, QStringLiteral("b.txt"));
        QTRY_COMPARE(answers.count(), 1);
        QCOMPARE(answers.last().text, QStringLiteral("Name already exists"));
        QTRY_VERIFY(editor(&w));
        typeName(&w, QStringLiteral("c:d.txt"));
        QTRY_COMPARE(answers.count(), 2);
        QVERIFY(answers.last().text.startsWith(QStringLiteral("A File name could not contain")));
        QTRY_VERIFY(editor(&w));
        typeName(&w, QStringLiteral("c.txt"));
        QTRY_VERIFY(QFileInfo::exists(path(QStringLiteral("c.txt"))));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("a.txt"))));
        QVERIFY(QFileInfo::exists(path(QStringLiteral("b.txt"))));
        QCOMPARE(w.shownNames(), QStringList({QStringLiteral("c.txt"), QStringLiteral("b.txt")}));
    }

    void deleteMovesToTheTrashAfterYesOnly()
    {
        QDir(m_dir).mkpath(QStringLiteral("full/inner"));
        touch(path(QStringLiteral("gone.txt")));
        ScriptedAnswers answers;
        answers.enqueue(AnswerCancel); // its close box
        answers.enqueue(AnswerNo);
        answers.enqueue(AnswerYes);
        answers.enqueue(AnswerYes);
        OpenSaveWindow w(OpenSaveWindow::OpenMode, QStringLiteral("t"));
        w.listFolder(m_dir);
        QVERIFY(w.selectName(QStringLiteral("gone.txt")));
        QTest::keyClick(w.lstvw(), Qt::Key_Delete);
        QVERIFY(QFileInfo::exists(path(QStringLiteral("gone.txt"))));
        QVERIFY(w.selectName(QStringLiteral("gone.txt")));
        QTest::keyClick(w.lstvw(), Qt::Key_Delete);
        QVERIFY(QFileInfo::exists(path(QStringLiteral("gone.txt"))));
        QCOMPARE(answers.count(), 2);
        QVERIFY(answers.last().text.contains(QStringLiteral("gone.txt")));
        QCOMPARE(answers.last().buttons, int(PendrelYesNo));
        QTest::keyClick(w.lstvw(), Qt::Key_Delete);
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("gone.txt"))));
        QVERIFY(QFileInfo::exists(m_root.filePath(QStringLiteral("xdg/Trash/files/gone.txt"))));
        QVERIFY(!w.shownNames().contains(QStringLiteral("gone.txt")));

        QVERIFY(w.selectName(QStringLiteral("full")));
        QTest::keyClick(w.lstvw(), Qt::Key_Delete);
        QVERIFY(answers.last().text.contains(QStringLiteral("not empty")));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("full"))));
        QVERIFY(QFileInfo::exists(m_root.filePath(QStringLiteral("xdg/Trash/files/full/inner"))));
    }

    void homeAndMountPointsCannotBeDeleted()
    {
        ScriptedAnswers answers;
        answers.setFallback(AnswerYes);
        OpenSaveWindow w(OpenSaveWindow::OpenMode, QStringLiteral("t"));
        w.listFolder(m_root.path());
        QVERIFY(w.selectName(QStringLiteral("home")));
        w.deleteSelected();
        QCOMPARE(answers.last().text, QStringLiteral("The following action not allowed"));
        QVERIFY(QFileInfo(m_root.filePath(QStringLiteral("home"))).isDir());
        w.listFolder(m_root.filePath(QStringLiteral("mnt")));
        QVERIFY(w.selectName(QStringLiteral("data")));
        w.deleteSelected();
        QCOMPARE(answers.last().text, QStringLiteral("The following action not allowed"));
        QVERIFY(QFileInfo(m_root.filePath(QStringLiteral("mnt/data"))).isDir());
    }

    void aLinkIsDeletedNotItsTarget()
    {
        QDir(m_dir).mkpath(QStringLiteral("target"));
        touch(path(QStringLiteral("target/keep.txt")));
        QVERIFY(QFile::link(path(QStringLiteral("target")), path(QStringLiteral("link"))));
        ScriptedAnswers answers;
        answers.enqueue(AnswerYes);
        OpenSaveWindow w(OpenSaveWindow::OpenMode, QStringLiteral("t"));
        w.listFolder(m_dir);
        QVERIFY(w.selectName(QStringLiteral("link")));
        w.deleteSelected();
        QVERIFY(!answers.last().text.contains(QStringLiteral("not empty")));
        QVERIFY(!QFileInfo(path(QStringLiteral("link"))).isSymLink());
        QVERIFY(QFileInfo::exists(path(QStringLiteral("target/keep.txt"))));
    }

    // The share a folder lies in: the deepest place that holds it, the root
    // holding every folder, a name that only begins like a place in none.
    void theShareOfAFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("share");
        const QString data = m_root.filePath(QStringLiteral("mnt/data"));
        QTest::newRow("the share itself") << data << data;
        QTest::newRow("inside") << data + QStringLiteral("/other") << data;
        QTest::newRow("with dots and slashes")
            << data + QStringLiteral("/reports/..//other") << data;
        QTest::newRow("deeper place wins")
            << data + QStringLiteral("/reports/2026") << data + QStringLiteral("/reports");
        QTest::newRow("a name that begins alike") << data + QStringLiteral("x/file") << "/";
        QTest::newRow("elsewhere") << QStringLiteral("/var/tmp") << "/";
        QTest::newRow("the root") << QStringLiteral("/") << "/";
    }
    void theShareOfAFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, share);
        const QString data = m_root.filePath(QStringLiteral("mnt/data"));
        platform::Registry().setValue(NetworkPlaces::SettingsKey, NetworkPlaces::SettingsValue,
                                      QStringLiteral("/;%1/reports/").arg(data));
        NetworkPlaces places;
        places.walk();
        const NetPlace *found = places.shareOf(folder);
        QVERIFY(found);
        QCOMPARE(found->path, share);
        platform::Registry().setValue(NetworkPlaces::SettingsKey, NetworkPlaces::SettingsValue,
                                      QString());
        places.walk();
        QCOMPARE(places.shareOf(QStringLiteral("/var/tmp")), nullptr);
    }

    void networkPlacesLevelByLevel()
    {
        ScriptedAnswers answers;
        cdlg dlg;
        whenShown<OpenSaveWindow>([&](OpenSaveWindow *w) {
            dropkin::FlatCombo *drives = w->driveBox();
            drives->setSelectedItem(drives->FlatItems()->Item(drives->FlatItems()->Count()));
            drives->CommitListSelection();
            QCOMPARE(drives->Text(), QStringLiteral("Network"));
            QCOMPARE(w->level(), OpenSaveWindow::Level::Domains);
            QCOMPARE(w->statusText(), QStringLiteral("  Quorvel is at Your Network"));
            QCOMPARE(w->shownNames(), QStringList({QStringLiteral("Windows Network"),
                                                   QStringLiteral("NFS Network")}));
            QVERIFY(!w->upButton()->isEnabled());
            QVERIFY(!w->saveButton()->isEnabled());
            QVERIFY(!w->newFolderButton()->isEnabled());
            QVERIFY(w->selectName(QStringLiteral("Windows Network")));
            QTest::keyClick(w->lstvw(), Qt::Key_Return);
            QCOMPARE(w->shownNames(), QStringList({QStringLiteral("srv1")}));
            QVERIFY(w->selectName(QStringLiteral("srv1")));
            w->activateSelected();
            QCOMPARE(w->level(), OpenSaveWindow::Level::Shares);
            QCOMPARE(w->shownNames(), QStringList({QStringLiteral("data")}));
            QVERIFY(w->selectName(QStringLiteral("data")));
            w->activateSelected();
            QCOMPARE(w->currentFolder(), m_root.filePath(QStringLiteral("mnt/data")));
            QCOMPARE(w->shownNames(), QStringList({QStringLiteral("reports")}));
            QVERIFY(w->selectName(QStringLiteral("reports")));
            w->activateSelected();
            w->goUp();
            QCOMPARE(w->currentFolder(), m_root.filePath(QStringLiteral("mnt/data")));
            w->goUp();
            QCOMPARE(w->shownNames(), QStringList({QStringLiteral("data")}));
            w->goUp();
            QCOMPARE(w->level(), OpenSaveWindow::Level::Machines);
            w->goUp();
            QCOMPARE(w->level(), OpenSaveWindow::Level::Domains);
            // A drive leaves the network from any level.
            drives->setSelectedItem(drives->FlatItems()->Item(1));
            drives->CommitListSelection();
            QCOMPARE(w->level(), OpenSaveWindow::Level::Local);
            QCOMPARE(w->currentFolder(), QStringLiteral("/"));
            drives->setSelectedItem(drives->FlatItems()->Item(drives->FlatItems()->Count()));
            drives->CommitListSelection();
            // Back into the share to save there.
            QVERIFY(w->selectName(QStringLiteral("NFS Network")));
            w->activateSelected();
            QVERIFY(w->selectName(QStringLiteral("srv2")));
            w->activateSelected();
            QVERIFY(w->selectName(QStringLiteral("export")));
            w->activateSelected();
            QVERIFY(w->saveButton()->isEnabled());
            w->nameBox()->setText(QStringLiteral("out.csv"));
            QTest::mouseClick(w->saveButton(), Qt::LeftButton);
        });
        dlg.showsave();
        QCOMPARE(dlg.pendrelpath(), m_root.filePath(QStringLiteral("mnt/export")));
        QCOMPARE(dlg.pendrelfile(), QStringLiteral("out.csv"));
        QCOMPARE(answers.count(), 0);
    }

    void screenshot()
    {
        touch(path(QStringLiteral("Quarterly report.txt")));
        touch(path(QStringLiteral("photo.jpg")));
        QDir(m_dir).mkdir(QStringLiteral("Letters"));
        cdlg dlg;
        dlg.setpendrelfilter(QStringLiteral("*,txt"));
        OpenSaveWindow w(OpenSaveWindow::SaveMode, QStringLiteral("Quorvel Save Dialog"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.listFolder(m_dir);
        w.showReportStyle();
        w.nameBox()->setText(QStringLiteral("untitled"));
        QVERIFY(dialogtesting::saveScreenshot(w, QStringLiteral("opensave.png")));
    }
};

QTEST_MAIN(TestOpenSaveWindow)
#include "tst_opensavewindow.moc"
