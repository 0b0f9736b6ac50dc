#pragma once

#include <QList>
#include <QString>

namespace user {
struct UserRecord;
}

namespace browserdecisions {

// The five switches of the message commands.
struct MessageFlags
{
    bool CanReply = false;
    bool CanDelete = false;
    bool CanUndelete = false;
    bool ThreadOpen = false;
    bool CanAssign = false;

    bool operator==(const MessageFlags &) const = default;
};

// One state the main window's bar takes: a tool, found in the bar's tools
// (empty band) or in a pop-up band's list, enabled, shown or checked.
struct ToolState
{
    enum class Property
    {
        Enabled,
        Visible,
        Checked,
    };
    QString band;
    QString tool;
    Property property = Property::Enabled;
    bool value = false;

    bool operator==(const ToolState &) const = default;
};

// What the rights and the message (its store, delete mark and thread status) allow.
MessageFlags flagsForMessage(const user::UserRecord &user, qint32 databaseTable, qint32 deleteFlag,
                             qint32 threadStatus);
// What a right-click on a conversation of the thread list allows; the
// conversation's status is read as a number.
MessageFlags flagsForThread(const user::UserRecord &user, const QString &currentFolderKey,
                            const QString &threadStatus);

// The tools of the message commands in the order they are set.
QList<ToolState> messageActionStates(const MessageFlags &flags);
// The delete tools, disabled while the users are shown.
QList<ToolState> usersMenuStates();
// The list-mode, preview and column tools.
QList<ToolState> advancedMenuStates(bool enable);
// The list-mode tools checked for the mode shown; the preview tools only in
// message mode, as thread mode has no preview.
QList<ToolState> listModeStates(bool messages);

// The delete and view tools for the folder tree's selected node (empty parent
// key for a root). Keys are compared without case.
QList<ToolState> viewsMenuStates(const QString &key, const QString &parentKey);

} // namespace browserdecisions
