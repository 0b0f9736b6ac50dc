// The browser window's list mode, column chooser and the enabling of the
// main window's commands.
#include "client/browser/browsershared.h"
#include "client/browser/decisions/commandenabling.h"
#include "client/browser/frmbody.h"
#include "client/core/clientfailure.h"
#include "client/core/mainframe.h"
#include "client/dialogs/frmcolumns.h"
#include "client/dialogs/frmcomment.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "views/find/findobject.h"

namespace browser {

// What a switch of the list mode does beyond showing the other frame.
void frmBody::listModeChanged(bool messages)
{
    commandbar::CommandBar &ab = mainBar();
    if (commandbar::Tool *reports = findTool(ab, text(275)))
        reports->setChecked(false);
    ab.recalcLayout();
    ab.refresh();
    EnableDisableViewsMenu();
    // The comment belongs to the thread list: it is saved and closed with it.
    if (messages && m_comment)
        m_comment->close();
    if (clientdialogs::frmColumns *chooser = m_main.columnChooserIfMade()) {
        chooser->setFlvListView(messages ? m_flvMessages : m_flvThreads);
        if (chooser->isVisible())
            chooser->Populate();
    }
}

void frmBody::setColumns(bool shown)
{
    pendrel::trapped(QStringLiteral("Showing the column chooser"), 0, [&] {
        m_columns = shown;
        clientdialogs::frmColumns &chooser = m_main.columnChooser();
        if (m_columnsWatched != &chooser) {
            m_columnsWatched = &chooser;
            // Closed by its own close box: the next click shows it again.
            connect(&chooser, &clientdialogs::frmColumns::Closed, this,
                    [this] { m_columns = false; });
        }
        if (shown) {
            chooser.setFlvListView(m_messageChoosen ? m_flvMessages : m_flvThreads);
            chooser.Populate();
            chooser.show();
        } else {
            chooser.hide();
        }
        setColumnsChecked(shown);
        return 0;
    });
}

void frmBody::setColumnsChecked(bool checked)
{
    for (const char *name : {"miVColumns", "tbrscolumns"})
        if (commandbar::Tool *t = findTool(mainBar(), QLatin1String(name)))
            t->setChecked(checked);
}

void frmBody::ShowColumns1()
{
    pendrel::trapped(QStringLiteral("Showing the column chooser"), 0, [&] {
        clientdialogs::frmColumns &chooser = m_main.columnChooser();
        chooser.setFlvListView(m_messageChoosen ? m_flvMessages : m_flvThreads);
        chooser.Populate();
        chooser.show();
        return 0;
    });
}

void frmBody::EnableDisableMessageAction(bool CanReply, bool CanDelete, bool CanUndelete,
                                         bool ThreadOpen, bool CanAssign)
{
    pendrel::trapped(QStringLiteral("Enabling the message commands"), 0, [&] {
        enableMessageActions(browserdecisions::MessageFlags{CanReply, CanDelete, CanUndelete,
                                                            ThreadOpen, CanAssign});
        return 0;
    });
}

void frmBody::EnableDisableUsersMenu()
{
    pendrel::trapped(QStringLiteral("Enabling the delete commands"), 0, [&] {
        applyStates(browserdecisions::usersMenuStates());
        return 0;
    });
}

void frmBody::EnableDisableAdvancedMenus(bool Enable)
{
    try {
        applyStates(browserdecisions::advancedMenuStates(Enable));
    } catch (const std::exception &) {
        // The view tools keep what they had; nothing is shown.
    }
}

void frmBody::connectSearch(find::FindObject *finder)
{
    if (!finder)
        return;
    connect(finder, &find::FindObject::MenuItemClicked, this, &frmBody::FindObj_MenuItemClicked,
            Qt::UniqueConnection);
}

} // namespace browser
