// The preview's attachment tools and its context menu.
#include "client/browser/preview.h"

#include "client/browser/browsershared.h"
#include "client/core/application.h"
#include "client/core/attachments.h"
#include "client/core/clientfailure.h"
#include "client/core/knowledgebase.h"
#include "client/core/message.h"
#include "client/mainwindow/runtimetools.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "mailedit/uctlmailedit.h"
#include "platform/core/comerror.h"
#include "user/users.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <utility>

namespace browser {

Preview::Preview(scrivo::uctlMailEdit *editor, std::function<commandbar::CommandBar &()> bar,
                 QObject *parent)
    : QObject(parent), m_editor(editor), m_bar(std::move(bar))
{
    connect(m_editor, &scrivo::uctlMailEdit::MenuClicked, this,
            [this](const QString &name, long id) { menuClicked(name, id); });
    // Delete acts on the lists, never on the text being read.
    connect(m_editor, &scrivo::uctlMailEdit::GotFocus, this, [this] {
        for (const char *name : {"miEDelete", "tbriDelete"})
            if (commandbar::Tool *t = findTool(m_bar(), QLatin1String(name)))
                t->setEnabled(false);
    });
}

// The band lists only the shown message's files: a message no longer shown
// leaves no tool that opens one of its files.
void Preview::showAttachmentTools(const pendrel::Message *message)
{
    commandbar::CommandBar &ab = m_bar();
    commandbar::Band *band = findBand(ab, QStringLiteral("mnuAttachments"));
    if (!band)
        return;
    QStringList added;
    for (commandbar::Tool *t : band->tools())
        if (mainwindow::addedToolKind(*t) == mainwindow::AddedTool::Attachment)
            added << t->name();
    band->clear();
    for (const QString &name : added)
        ab.removeTool(name);
    const pendrel::Attachments *files = message ? message->Attachments() : nullptr;
    if (!files)
        return;
    QFileIconProvider icons;
    const qint32 count = files->Count();
    for (qint32 i = 1; i <= count; ++i) {
        const std::optional<pendrel::AttachmentFile> file = files->Item(int(i));
        if (!file)
            continue;
        commandbar::Tool *tool = mainwindow::addAttachmentTool(ab, int(i), file->Name, file->Path);
        tool->setPicture(icons.icon(QFileInfo(file->Path)).pixmap(16, 16).toImage());
    }
    ab.recalcLayout();
}

void Preview::menuClicked(const QString &, long MenuId)
{
    pendrel::trapped(QStringLiteral("The knowledge base"), 0, [&] {
        if (!m_app || (MenuId != 1001 && MenuId != 1002))
            return 0;
        if (!m_app->KnowledgeBase)
            throw platform::ComError(91, QStringLiteral("Browser"),
                                     QStringLiteral("The knowledge base is not open"));
        if (MenuId == 1001) {
            m_app->KnowledgeBase->AddToKB(m_app->User ? QString::number(m_app->User->userid)
                                                      : QString(),
                                          m_editor->SelText());
        } else {
            bool searchText = false;
            m_app->KnowledgeBase->LaunchKB(QString(), searchText);
        }
        return 0;
    });
}

} // namespace browser
