// The message window's ties to the spell check and the knowledge base.
#include "aids/knowledgebase/ckb.h"
#include "aids/spelling/engine.h"
#include "aids/spelling/frmsuggestion.h"
#include "aids/spelling/spellsession.h"
#include "aids/spelling/textcontrol.h"
#include "aids/spelling/typingchecker.h"
#include "client/core/application.h"
#include "client/core/clientstate.h"
#include "client/core/message.h"
#include "client/core/pendrelconstants.h"
#include "client/core/showerrortext.h"
#include "client/mainwindow/aidlibraries.h"
#include "client/mainwindow/resourcestrings.h"
#include "client/message/frmmessage.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/windowhook/windowhook.h"
#include "dialogs/cdlg.h"
#include "mailedit/uctlmailedit.h"
#include "user/users.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>

namespace message {

namespace {

// The knowledge base of the current log-on, when the client has one.
lorekeep::cKB *knowledgeBase()
{
    const pendrel::Application *app = pendrel::client().CurrentApplication;
    if (!app || !app->KnowledgeBase)
        return nullptr;
    auto *library = dynamic_cast<mainwindow::LibraryKnowledgeBase *>(app->KnowledgeBase.get());
    return library ? &library->kb() : nullptr;
}

} // namespace

lexaro::engine &frmMessage::spellEngine()
{
    if (!m_engine) {
        m_engine = std::make_unique<lexaro::engine>();
        m_engine->setParentHwnd(m_form);
        m_spellText = std::make_unique<lexaro::TextControlOf<scrivo::uctlMailEdit>>(m_editor);
    }
    return *m_engine;
}

void frmMessage::hookUpAids()
{
    spellEngine();
    m_editor->AddMenu(QStringLiteral("Sep"), 1000);
    m_editor->AddMenu(mainwindow::LoadResString(280), 1001);
    m_editor->AddMenu(mainwindow::LoadResString(281), 1002);
    connect(m_editor, &scrivo::uctlMailEdit::MenuClicked, this, &frmMessage::editorMenuClicked);
    // The editor offers its context menu in the rich view only; the plain view
    // gets the same knowledge-base entries here.
    auto *plainMenu = new controls::WindowHook(this);
    plainMenu->addMessage(QEvent::ContextMenu);
    connect(plainMenu, &controls::WindowHook::WndMessage, this,
            [this](QObject *, QEvent *event, bool *nodef) {
                *nodef = true;
                plainViewMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            });
    plainMenu->setWindow(m_editor->txtNormalTextCtrl());
    // The colour window keeps its custom colours through the client's connection.
    pickwell::dialogs().Connection(pendrel::client().ClientConnection);
    if (lorekeep::cKB *kb = knowledgeBase()) {
        m_kb = kb;
        connect(kb, &lorekeep::cKB::ArticleFetched, this, &frmMessage::ArticleFetched);
    }
}

void frmMessage::releaseAids()
{
    if (m_kb)
        m_kb->disconnect(this);
    m_kb.clear();
    if (m_engine)
        m_engine->checkfortypeerrors(m_spellText.get(), false, false);
}

void frmMessage::editorMenuClicked(const QString &, long MenuId)
{
    try {
        lorekeep::cKB *kb = knowledgeBase();
        if (!kb || (MenuId != 1001 && MenuId != 1002))
            return;
        if (MenuId == 1001) {
            const auto user = pendrel::currentUser();
            kb->AddToKB(QString::number(user ? user->userid : 0), m_editor->SelText());
        } else {
            kb->LaunchKB(QString(), false, this);
        }
    } catch (const std::exception &e) {
        pendrel::ShowErrorText(QString::fromUtf8(e.what()));
    }
}

void frmMessage::plainViewMenu(const QPoint &globalPos)
{
    QPlainTextEdit *plain = m_editor->txtNormalTextCtrl();
    QMenu *menu = plain->createStandardContextMenu(plain->viewport()->mapFromGlobal(globalPos));
    menu->addSeparator();
    for (const long id : {1001L, 1002L}) {
        const QString name = mainwindow::LoadResString(int(id) - 1001 + 280);
        connect(menu->addAction(name), &QAction::triggered, this,
                [this, name, id] { editorMenuClicked(name, id); });
    }
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(globalPos);
}

bool frmMessage::takesArticlesFrom(QObject *requester) const
{
    if (requester)
        return requester == this;
    // Launched from elsewhere: the message window the user works in takes it.
    QWidget *active = QApplication::activeWindow();
    if (active && m_form && (active == m_form || m_form->isAncestorOf(active)))
        return true;
    const QList<pendrel::MessageWindow *> open = pendrel::MessageWindow::openWindows();
    return !active && !open.isEmpty() && open.last() == this;
}

void frmMessage::ArticleFetched(QObject *requester, const QString &Article, bool *CloseKB)
{
    if (!takesArticlesFrom(requester) || !m_message || m_message->Action() == pendrel::atcRead ||
        m_readOnly)
        return;
    const int at = m_editor->SelStart();
    m_editor->setSelText(Article);
    m_editor->setSelStart(at);
    m_editor->setSelLength(int(Article.size()));
    if (CloseKB)
        *CloseKB = true;
    if (m_form) {
        m_form->raise();
        m_form->activateWindow();
    }
}

void frmMessage::checkSpelling()
{
    lexaro::engine &engine = spellEngine();
    engine.setSpellchecktext(m_spellText.get());
    QPointer<frmMessage> self = this;
    engine.checkspelling(engine.spellchecktext());
    // A close asked for during the check waited for it to unwind.
    if (self && m_closeAfterCheck && m_form) {
        m_closeAfterCheck = false;
        m_form->close();
    }
}

bool frmMessage::endSpellCheck()
{
    lexaro::SpellSession *session = m_engine ? m_engine->session() : nullptr;
    if (!session)
        return false;
    session->cancel();
    m_closeAfterCheck = true;
    return true;
}

void frmMessage::checkAsYouType(commandbar::Tool &clicked)
{
    commandbar::Tool *check = m_ab->tool(QStringLiteral("tbriCheck"));
    commandbar::Tool *with = m_ab->tool(QStringLiteral("tbriCheckMenu"));
    commandbar::Tool *without = m_ab->tool(QStringLiteral("tbriCheckNoMenu"));
    const bool noMenu =
        clicked.name().compare(QLatin1String("tbriCheckNoMenu"), Qt::CaseInsensitive) == 0;
    if (noMenu) {
        without->setChecked(!without->checked());
        if (without->checked())
            with->setChecked(false);
    } else {
        with->setChecked(!with->checked());
        if (with->checked())
            without->setChecked(false);
    }
    check->setChecked(with->checked() || without->checked());
    lexaro::engine &engine = spellEngine();
    engine.setSpellchecktext(m_spellText.get());
    if (check->checked())
        engine.checkfortypeerrors(engine.spellchecktext(), true, !noMenu);
    else
        engine.checkfortypeerrors(engine.spellchecktext(), false, false);
}

} // namespace message
