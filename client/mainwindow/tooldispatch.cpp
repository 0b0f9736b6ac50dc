#include "client/mainwindow/tooldispatch.h"

#include "client/core/addressbook.h"
#include "client/core/application.h"
#include "client/core/browserpane.h"
#include "client/core/clienterrors.h"
#include "client/core/clientfailure.h"
#include "client/core/knowledgebase.h"
#include "client/core/message.h"
#include "client/core/notinstalled.h"
#include "client/core/pendrelconstants.h"
#include "client/core/replytemplates.h"
#include "client/core/shellopenfile.h"
#include "client/core/showerrortext.h"
#include "client/core/windowyield.h"
#include "client/dialogs/frmcategory.h"
#include "client/dialogs/frmcolumns.h"
#include "client/dialogs/frmusers.h"
#include "client/mainwindow/bandlayout.h"
#include "client/mainwindow/frmabout.h"
#include "client/mainwindow/mdipendrel.h"
#include "client/mainwindow/reportband.h"
#include "client/mainwindow/resourcestrings.h"
#include "client/mainwindow/runtimetools.h"
#include "client/mainwindow/sessioncommands.h"
#include "controls/commandbar/commandbar.h"
#include "dialogs/cdlg.h"
#include "user/users.h"
#include "views/find/findobject.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace mainwindow {

namespace {

using commandbar::Tool;

pendrel::Application &app(mdiPendrel &main)
{
    if (!main.AppObject)
        throw platform::ComError(pendrel::errors::ObjectNotSet, QStringLiteral("Quorvel Client"),
                                 QStringLiteral("Object variable not set"));
    return *main.AppObject;
}

// The category dialog that is open, whose list's right-click band was used.
clientdialogs::frmCategory &openCategoryDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<clientdialogs::frmCategory *>(w);
            dialog && dialog->isVisible())
            return *dialog;
    }
    throw platform::ComError(pendrel::errors::ObjectNotSet, QStringLiteral("Quorvel Client"),
                             QStringLiteral("The category window is not open"));
}

} // namespace

ToolDispatch::ToolDispatch(mdiPendrel &main)
    : m_main(main), m_report(new ReportBand(main)), m_session(new SessionCommands(main))
{
    buildTable();
}

ToolDispatch::~ToolDispatch()
{
    delete m_report;
    delete m_session;
}

void ToolDispatch::addCommand(QStringList names, std::function<void(Tool &)> action)
{
    for (QString &n : names)
        n = n.toUpper();
    m_commands.append({std::move(names), std::move(action)});
}

QList<QStringList> ToolDispatch::commandNames() const
{
    QList<QStringList> names;
    for (const Command &c : m_commands)
        names << c.names;
    return names;
}

void ToolDispatch::buildTable()
{
    pendrel::BrowserPane &body = m_main.frmBody();
    mdiPendrel &main = m_main;
    const auto show = [&body](int action) {
        return [&body, action](Tool &) { body.ShowMessage(action, QString()); };
    };
    addCommand({"miFMailMessage", "tbriNew", "miANewMailMessage"}, [&body](Tool &) {
        if (auto message = body.NewMessage())
            message->setShow(true);
    });
    addCommand({"miFContact"}, [](Tool &) {
        pendrel::AddressBook &book = pendrel::AddressBook::current();
        book.setcreatetype(QStringLiteral("Contact"));
        book.Entrytypeshow();
    });
    addCommand({"tbriReports"}, [&main](Tool &) { main.StartReports(); });
    addCommand({"tbriFind", "miEMessage"}, [&body, &main](Tool &) {
        find::FindObject *finder = body.FindObj();
        if (!finder)
            throw pendrel::missingPart(QStringLiteral("The search"));
        finder->Show(&main);
    });
    addCommand({"miESelectall"}, [&main](Tool &) { main.GhostSelectedItems(); });
    addCommand({"miFOpen", "tbriOpen"}, [this](Tool &) { openSavedMessage(); });
    addCommand({"tbriDelete", "miEDelete"}, [&body](Tool &) { body.Delete(); });
    addCommand({"miFLogIn"}, [this](Tool &t) { m_session->LogIn(t); });
    addCommand({"miFLogOff"}, [this](Tool &t) { m_session->LogOff(t); });
    addCommand({"miFFolder", "RtclkAddView"}, [&body](Tool &) { body.AddView(); });
    addCommand({"RtclkEditView"}, [&body](Tool &) { body.EditView(); });
    addCommand({"RtclkDeleteView"}, [&body](Tool &) { body.DeleteView(); });
    addCommand({"RtclkRename"}, [&body](Tool &) { body.RenameView(); });
    addCommand({"RtclkMove"}, [&body](Tool &) { body.MoveView(); });
    addCommand({"miTOptions"}, [&main](Tool &) {
        if (!app(main).User)
            throw pendrel::missingPart(QStringLiteral("A logged-on user"));
        app(main).User->Preferences();
    });
    addCommand({"tbrsmessage", "miVMessage"}, [&body](Tool &) { body.setMessageChoosen(true); });
    addCommand({"tbrsthreads", "miVThreads"}, [&body](Tool &) { body.setMessageChoosen(false); });
    addCommand({"tbrspreviewpane", "miVPreviewPane"},
               [&body](Tool &) { body.setPreviewPane(!body.PreviewPane()); });
    addCommand({"tbrsfolder", "miVFolderlist"},
               [&body](Tool &) { body.setFolderList(!body.FolderList()); });
    addCommand({"tbrsLorekeep"}, [&main](Tool &) {
        pendrel::KnowledgeBase *kb = app(main).KnowledgeBase.get();
        if (!kb)
            throw pendrel::missingPart(QStringLiteral("The knowledge base"));
        bool searchText = false;
        kb->LaunchKB(QStringLiteral("a"), searchText);
    });
    addCommand({"tbriContavo", "miTContavo"},
               [](Tool &) { pendrel::AddressBook::current().Contavo(); });
    addCommand({"miVColumns", "tbrscolumns"},
               [&body](Tool &) { body.setColumns(!body.Columns()); });
    addCommand({"RtclkCols"}, [&main, &body](Tool &) {
        clientdialogs::frmColumns &chooser = main.columnChooser();
        chooser.setFlvListView(body.columnsList());
        chooser.Populate();
        chooser.show();
    });
    addCommand({"miHAbout"}, [this](Tool &) {
        // One about box: a second click brings the open one forward.
        if (!m_about)
            m_about = new frmAbout;
        m_about->show();
        m_about->raise();
        m_about->activateWindow();
    });
    addCommand({"RtclkAscending", "RtclkDescending"}, [](Tool &) {});
    addCommand({"miVStatusBar"}, [this](Tool &) { statusBarFromMenu(); });
    addCommand({"RtclkRead"}, show(pendrel::atcRead));
    addCommand({"RtclkMsgAssign"}, [&main, &body](Tool &) {
        clientdialogs::frmUsers dialog(app(main), body, &main);
        dialog.exec();
    });
    addCommand({"miAReply", "tbriReply", "RtclkReply"}, show(pendrel::atcReply));
    addCommand({"miAReplytoall", "tbriReplytoall", "RtclkReplyToAll"},
               show(pendrel::atcReplyToAll));
    addCommand({"miAForward", "tbriForward", "RtclkForward"}, show(pendrel::atcForward));
    addCommand({"RtclkEscalate"}, show(pendrel::atcEscalate));
    addCommand({"RtclkCategorise"}, [&body](Tool &) { body.Category(); });
    addCommand({"RtclkDeleteMsg"}, [&body](Tool &) { body.DeleteMessages(false); });
    addCommand({"RtclkUnDeleteMsg"}, [&body](Tool &) { body.UnDeleteMessages(); });
    addCommand({"RtclkThreadClose"}, [&body](Tool &) { body.CloseThread(); });
    addCommand({"RtclkDeleteThread"}, [&body](Tool &) { body.DeleteThreads(false); });
    addCommand({"RtclkUnDeleteThread"}, [&body](Tool &) { body.UnDeleteThreads(); });
    addCommand({"RtclkComment"}, [&body](Tool &) { body.Comment(); });
    addCommand({"miVToolbars"}, [&main](Tool &t) { ToggleBars(main.ab(), t.name()); });
    addCommand({"RtclkCategoryAdd"}, [](Tool &) { openCategoryDialog().AddCategory(); });
    addCommand({"RtclkCategoryEdit"}, [](Tool &) { openCategoryDialog().EditCategory(); });
    addCommand({"RtclkCategoryDelete"}, [](Tool &) { openCategoryDialog().DeleteCategory(); });
    addCommand({"tbrButton3D"}, [this](Tool &t) { m_report->button3D(t); });
    addCommand({"tbrButtonLegend"}, [this](Tool &t) { m_report->buttonLegend(t); });
    addCommand({"tbrButtonSave"}, [this](Tool &) { m_report->buttonSave(); });
    addCommand({"tbrButtonPrint"}, [this](Tool &) { m_report->buttonPrint(); });
    QStringList types, shapes;
    for (int n = 502; n <= 505; ++n)
        types << LoadResString(n);
    for (int n = 507; n <= 512; ++n)
        shapes << LoadResString(n);
    addCommand(types, [this](Tool &t) { m_report->graphItem(t.name()); });
    addCommand(shapes, [this](Tool &t) { m_report->graphItem(t.name()); });
}

bool ToolDispatch::runCommand(Tool &tool)
{
    const QString name = tool.name().toUpper();
    for (const Command &c : m_commands) {
        if (c.names.contains(name)) {
            c.action(tool);
            return true;
        }
    }
    return false;
}

void ToolDispatch::OnToolClick(Tool *tool)
{
    if (!tool)
        return;
    try {
        // Added tools first: their names are generated and their tags decide.
        if (addedToolKind(*tool) != AddedTool::None) {
            taggedTool(*tool);
            return;
        }
        runCommand(*tool);
        if (tool->id() >= 2001 && tool->id() <= 2005)
            toolbarList(*tool);
        if (tool->name().toUpper() == QLatin1String("MIFCLOSE")) {
            m_main.tmrClose()->setInterval(100);
            m_main.tmrClose()->start();
        }
    } catch (const std::exception &e) {
        pendrel::reportFailure(QStringLiteral("The command \"%1\"").arg(tool->name()), e);
    }
}

void ToolDispatch::toolbarList(Tool &tool)
{
    commandbar::CommandBar &ab = m_main.ab();
    const char *band = nullptr;
    switch (tool.id()) {
    case 2001:
        band = "tbrFile";
        break;
    case 2002:
        band = "tbrsFile";
        break;
    case 2003:
        band = "tbrReportBar";
        break;
    case 2005:
        band = "StatusBar";
        break;
    default:
        break;
    }
    if (band) {
        commandbar::Band *b = ab.band(QString::fromLatin1(band));
        b->setVisible(!b->visible());
        tool.setChecked(b->visible());
    }
    ab.recalcLayout();
    ab.refresh();
}

void ToolDispatch::taggedTool(Tool &tool)
{
    if (addedToolKind(tool) == AddedTool::RapidReply) {
        rapidReply(tool);
        return;
    }
    pendrel::ShellOpenFile(tool.tag().toString());
}

void ToolDispatch::rapidReply(Tool &tool)
{
    const int position = tool.tag().toInt();
    if (position < 1)
        return;
    pendrel::ReplyTemplates &templates = pendrel::ReplyTemplates::of(app(m_main));
    const QVariantList ids = templates.TemplateIds();
    if (position > ids.size())
        throw platform::ComError(pendrel::errors::SubscriptOutOfRange,
                                 QStringLiteral("Quorvel Client"),
                                 QStringLiteral("Subscript out of range"));
    templates.setId(ids.at(position - 1).toInt());
    templates.Fetch();
    const QString text = templates.Text();
    m_main.frmBody().ShowMessage(pendrel::atcReply, text);
    pendrel::yieldToWindows();
}

void ToolDispatch::openSavedMessage()
{
    pickwell::cdlg &dialog = pickwell::dialogs();
    dialog.setpendrelfilter(LoadResString(269).mid(1));
    dialog.showopen(QString());
    const QString path = dialog.pendrelpath().trimmed();
    if (path.isEmpty())
        return;
    m_main.frmBody().OpenFromFile(QDir(dialog.pendrelpath()).filePath(dialog.pendrelfile()));
}

void ToolDispatch::statusBarFromMenu()
{
    commandbar::CommandBar &ab = m_main.ab();
    Tool *t = ab.band(QStringLiteral("mnuView"))->tool(QStringLiteral("miVStatusBar"));
    t->setChecked(!t->checked());
    ab.band(QStringLiteral("StatusBar"))->setVisible(t->checked());
    ab.recalcLayout();
    m_main.frmBody().SizeControlsVer(25);
    if (QWidget *w = m_main.frmBody().widget())
        w->update();
}

void ToolDispatch::OnCustomize(commandbar::Band *band)
{
    if (!band)
        return;
    commandbar::CommandBar &ab = m_main.ab();
    if (band->name().toUpper() == QLatin1String("SYSCUSTOMIZE")) {
        band->clear();
        for (const QString &name : {LoadResString(273), LoadResString(274), LoadResString(275),
                                    QStringLiteral("ToolBarsSep"), LoadResString(277)})
            band->insertTool(band->count(), ab.tool(name));
    } else if (band->name().toUpper() == QLatin1String("DDPOPUPALLTOOLSDD")) {
        const int c = band->count();
        for (int p = c - 1; p >= c - 3 && p >= 0; --p)
            band->removeAt(p);
    }
}

} // namespace mainwindow
