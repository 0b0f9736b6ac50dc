// The browser window's thread commands: closing, the comment and the categories.
#include "client/browser/browsershared.h"
#include "client/browser/frmbody.h"
#include "client/core/application.h"
#include "client/core/clientfailure.h"
#include "client/core/mainframe.h"
#include "client/core/message.h"
#include "client/core/messagethread.h"
#include "client/dialogs/frmcategory.h"
#include "client/dialogs/frmcomment.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatlist/listitem.h"
#include "controls/flatlist/listitemcollection.h"
#include "controls/flatlist/listviewctrl.h"

#include <QCursor>
#include <QTreeWidget>

namespace browser {

namespace {

// The thread of the list's selected row, when its tag still gives that thread.
std::shared_ptr<pendrel::MessageThread> selectedThread(pendrel::Application &app,
                                                       rowlane::ListViewCtrl *list)
{
    const rowlane::ListItem row = list->SelectedItem();
    if (row.isNull())
        return nullptr;
    std::shared_ptr<pendrel::MessageThread> t = app.Threads(row.Tag());
    const QString key = row.Key();
    return t && QString::number(t->ThreadId()) + QLatin1Char('A') == key ? t : nullptr;
}

} // namespace

clientdialogs::frmComment *frmBody::commentWindow() const
{
    return m_comment;
}

clientdialogs::frmCategory *frmBody::categoryWindow() const
{
    return m_category;
}

void frmBody::CloseThread()
{
    if (m_walking || !AppObj || m_messageChoosen)
        return;
    pendrel::trapped(QStringLiteral("Closing the conversation"), 0, [&] {
        if (std::shared_ptr<pendrel::MessageThread> t = selectedThread(*AppObj, LvThreads())) {
            setThreadObj(t);
            t->CloseThread();
        }
        return 0;
    });
}

// The row that leaves is the closed thread's own, whatever is current by now.
void frmBody::ThreadObj_Closed(pendrel::MessageThread &t)
{
    pendrel::trapped(QStringLiteral("Updating the list after closing"), 0, [&] {
        if (LvThreads()->SelectedItem().isNull()) {
            m_tvMessages->clear();
            return 0;
        }
        removeListRow(LvThreads(), QString::number(t.ThreadId()) + QLatin1Char('A'));
        listRowsChanged(LvThreads());
        replyTreeSelected();
        return 0;
    });
}

void frmBody::Comment()
{
    if (m_walking || !AppObj)
        return;
    pendrel::trapped(QStringLiteral("Opening the comment"), 0, [&] {
        std::shared_ptr<pendrel::MessageThread> t = selectedThread(*AppObj, LvThreads());
        if (!t)
            return 0;
        setThreadObj(t);
        if (!m_comment)
            m_comment = new clientdialogs::frmComment(*this, m_main.frameWidget());
        else if (m_comment->isVisible())
            m_comment->close(); // the comment open so far is saved first
        m_comment->open(t, QCursor::pos());
        return 0;
    });
}

void frmBody::Category()
{
    if (m_walking)
        return;
    pendrel::trapped(QStringLiteral("Opening the categories"), 0, [&] {
        if (m_category && m_category->isVisible()) {
            m_category->raise();
            m_category->activateWindow();
            return 0;
        }
        if (m_category)
            m_category->deleteLater();
        if (m_messageChoosen) {
            m_category = new clientdialogs::frmCategory(*this, nullptr);
        } else {
            const rowlane::ListItem row = LvThreads()->SelectedItem();
            const qint32 thread =
                row.isNull() ? 0 : qint32(browserdecisions::leadingNumber(row.Key()));
            m_category = new clientdialogs::frmCategory(*this, thread, nullptr);
        }
        m_category->setAttribute(Qt::WA_DeleteOnClose);
        m_category->show();
        return 0;
    });
}

void frmBody::popUpCategoryBand(bool editEnabled)
{
    pendrel::trapped(QStringLiteral("Showing the category menu"), 0, [&] {
        commandbar::Band *band = findBand(mainBar(), QStringLiteral("RtclkCategory"));
        if (!band)
            return 0;
        for (const char *name : {"RtclkCategoryEdit", "RtclkCategoryDelete"})
            if (commandbar::Tool *t =
                    findBandTool(mainBar(), QStringLiteral("RtclkCategory"), QLatin1String(name)))
                t->setEnabled(editEnabled);
        band->popupMenu();
        return 0;
    });
}

} // namespace browser
