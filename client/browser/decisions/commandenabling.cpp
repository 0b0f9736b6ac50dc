#include "client/browser/decisions/commandenabling.h"

#include "client/core/pendrelconstants.h"
#include "user/userrecord.h"

#include <optional>

namespace browserdecisions {

namespace {

using Property = ToolState::Property;

} // namespace

MessageFlags flagsForMessage(const user::UserRecord &user, qint32 databaseTable, qint32 deleteFlag,
                             qint32 threadStatus)
{
    MessageFlags f;
    f.CanReply = databaseTable == pendrel::dtcInbox && user.AllowReply;
    f.CanDelete = user.AllowDelete;
    f.CanUndelete = user.AllowDelete && deleteFlag != 0;
    f.ThreadOpen = threadStatus != pendrel::tscClosed;
    f.CanAssign = user.AllowAssign;
    return f;
}

MessageFlags flagsForThread(const user::UserRecord &user, const QString &currentFolderKey,
                            const QString &threadStatus)
{
    const bool deleted =
        currentFolderKey.compare(QStringLiteral("Deleted"), Qt::CaseInsensitive) == 0;
    MessageFlags f;
    f.CanDelete = user.AllowDelete;
    f.CanUndelete = user.AllowDelete && deleted;
    f.ThreadOpen = !deleted && threadStatus.trimmed().toInt() != 0;
    f.CanAssign = user.AllowAssign;
    return f;
}

QList<ToolState> messageActionStates(const MessageFlags &flags)
{
    QList<ToolState> states;
    for (const char *tool : {"miAReply", "miAReplytoall", "miAForward", "RtclkReply",
                             "RtclkForward", "tbriReply", "tbriReplytoall", "tbriForward",
                             "RtclkEscalate", "RtclkRapidReplyFrom", "RtclkCategorise"})
        states << ToolState{{}, QLatin1String(tool), Property::Enabled, flags.CanReply};
    const QString msg = QStringLiteral("RtclkMsgHeader");
    const QString thread = QStringLiteral("RtclkThreadHeader");
    states << ToolState{thread, QStringLiteral("RtclkThreadClose"), Property::Visible,
                        flags.ThreadOpen}
           << ToolState{msg, QStringLiteral("RtclkDeleteMsg"), Property::Enabled, flags.CanDelete}
           << ToolState{thread, QStringLiteral("RtclkDeleteThread"), Property::Enabled,
                        flags.CanDelete}
           << ToolState{msg, QStringLiteral("RtclkUnDeleteMsg"), Property::Visible,
                        flags.CanUndelete}
           << ToolState{thread, QStringLiteral("RtclkUnDeleteThread"), Property::Visible,
                        flags.CanUndelete}
           << ToolState{msg, QStringLiteral("RtclkMsgAssign"), Property::Visible, flags.CanAssign};
    return states;
}

QList<ToolState> usersMenuStates()
{
    return {ToolState{{}, QStringLiteral("tbriDelete"), Property::Enabled, false},
            ToolState{{}, QStringLiteral("miEDelete"), Property::Enabled, false}};
}

QList<ToolState> advancedMenuStates(bool enable)
{
    QList<ToolState> states;
    for (const char *tool : {"tbrsmessage", "miVMessage", "tbrsthreads", "miVThreads",
                             "miVPreviewPane", "tbrspreviewpane", "miVColumns", "tbrscolumns"})
        states << ToolState{{}, QLatin1String(tool), Property::Enabled, enable};
    return states;
}

QList<ToolState> listModeStates(bool messages)
{
    QList<ToolState> states;
    for (const char *tool : {"tbrsmessage", "miVMessage"})
        states << ToolState{{}, QLatin1String(tool), Property::Checked, messages};
    for (const char *tool : {"tbrsthreads", "miVThreads"})
        states << ToolState{{}, QLatin1String(tool), Property::Checked, !messages};
    for (const char *tool : {"miVPreviewPane", "tbrspreviewpane"})
        states << ToolState{{}, QLatin1String(tool), Property::Visible, messages};
    return states;
}

QList<ToolState> viewsMenuStates(const QString &key, const QString &parentKey)
{
    const auto is = [](const QString &a, const char *b) {
        return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
    };
    bool enable = true;
    std::optional<bool> move;
    if (parentKey.isEmpty()) {
        if (is(key, "System") || is(key, "Public") || is(key, "Private"))
            enable = false, move = false;
    } else if (is(parentKey, "System")) {
        enable = false, move = false;
    } else if (is(parentKey, "Public")) {
        move = false;
    } else if (is(parentKey, "Private")) {
        move = true;
    }
    const QString band = QStringLiteral("RtclkViews");
    QList<ToolState> states{
        {{}, QStringLiteral("miEDelete"), ToolState::Property::Enabled, enable},
        {{}, QStringLiteral("tbriDelete"), ToolState::Property::Enabled, enable}};
    for (const char *tool : {"RtclkDeleteView", "RtclkEditView", "RtclkRename"})
        states.append({band, QLatin1String(tool), ToolState::Property::Enabled, enable});
    if (move)
        states.append({band, QStringLiteral("RtclkMove"), ToolState::Property::Enabled, *move});
    return states;
}

} // namespace browserdecisions
