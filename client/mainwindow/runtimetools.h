#pragma once

#include <QString>

namespace commandbar {
class CommandBar;
class Tool;
} // namespace commandbar

namespace mainwindow {

// The tools the browser window adds while the client runs. Their names are
// generated, never taken from a template or a file, so no added tool can
// share a name with a command; the dispatcher handles them by kind and tag
// before it looks at names.
enum class AddedTool
{
    None,
    RapidReply, // tag: the template's position, from 1
    Attachment, // tag: the attached file's full path
};

// A reply template as a tool of the band "miARapidReply": id 1000 + position.
commandbar::Tool *addRapidReplyTool(commandbar::CommandBar &ab, int position,
                                    const QString &templateName);
// An attached file as a tool of the band "mnuAttachments": id 1000 + position.
commandbar::Tool *addAttachmentTool(commandbar::CommandBar &ab, int position,
                                    const QString &fileName, const QString &fullPath);

AddedTool addedToolKind(const commandbar::Tool &tool);

} // namespace mainwindow
