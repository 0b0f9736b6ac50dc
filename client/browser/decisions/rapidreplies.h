#pragma once

#include <QList>
#include <QString>

namespace browserdecisions {

// A reply template as the rapid-reply menu lists it.
struct ReplyTemplateEntry
{
    qint32 id = 0;
    QString name;
};

// The tool of template i (from 1): id 1000 + i, name "RapidReply" and the
// template's id, tag i, in the band "miARapidReply".
struct RapidReplyTool
{
    qint32 id = 0;
    QString name;
    qint32 tag = 0;
    QString caption;
    QString category;
    QString band;

    bool operator==(const RapidReplyTool &) const = default;
};

QList<RapidReplyTool> rapidReplyTools(const QList<ReplyTemplateEntry> &templates);

} // namespace browserdecisions
