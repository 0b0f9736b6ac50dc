#include "client/mainwindow/runtimetools.h"

#include "controls/commandbar/commandbar.h"

namespace mainwindow {

namespace {

const QString RapidReplyPrefix = QStringLiteral("RapidReply");
const QString AttachmentPrefix = QStringLiteral("AddedAttachment");

commandbar::Tool *addTool(commandbar::CommandBar &ab, const QString &band, const QString &name,
                          int position, const QString &caption, const QVariant &tag)
{
    commandbar::Tool *t = ab.addTool(1000 + position, name);
    t->setCaption(caption);
    t->setTag(tag);
    commandbar::Band *b = ab.band(band);
    b->insertTool(b->count(), t);
    return t;
}

bool generated(const QString &name, const QString &prefix)
{
    if (!name.startsWith(prefix))
        return false;
    bool number = false;
    name.mid(prefix.size()).toInt(&number);
    return number;
}

} // namespace

commandbar::Tool *addRapidReplyTool(commandbar::CommandBar &ab, int position,
                                    const QString &templateName)
{
    return addTool(ab, QStringLiteral("miARapidReply"),
                   RapidReplyPrefix + QString::number(position), position, templateName, position);
}

commandbar::Tool *addAttachmentTool(commandbar::CommandBar &ab, int position,
                                    const QString &fileName, const QString &fullPath)
{
    commandbar::Tool *t =
        addTool(ab, QStringLiteral("mnuAttachments"), AttachmentPrefix + QString::number(position),
                position, fileName, fullPath);
    t->setCategory(QStringLiteral("Attachments"));
    return t;
}

AddedTool addedToolKind(const commandbar::Tool &tool)
{
    if (tool.id() < 1000 || tool.tag().isNull() || tool.tag().toString().isEmpty())
        return AddedTool::None;
    if (generated(tool.name(), RapidReplyPrefix))
        return AddedTool::RapidReply;
    if (generated(tool.name(), AttachmentPrefix))
        return AddedTool::Attachment;
    return AddedTool::None;
}

} // namespace mainwindow
