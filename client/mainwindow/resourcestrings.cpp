#include "client/mainwindow/resourcestrings.h"

#include "client/core/clienterrors.h"
#include "platform/core/comerror.h"

#include <QHash>

namespace mainwindow {

namespace {

const QHash<int, QString> &table()
{
    static const QHash<int, QString> strings{
        {101, QStringLiteral("&File")},
        {102, QStringLiteral("New")},
        {103, QStringLiteral("Mail Message")},
        {104, QStringLiteral("Contact")},
        {105, QStringLiteral("View")},
        {106, QStringLiteral("Open")},
        {107, QStringLiteral("Save")},
        {108, QStringLiteral("Save Attachments")},
        {109, QStringLiteral("Print...")},
        {110, QStringLiteral("Print Setup")},
        {111, QStringLiteral("Import...")},
        {112, QStringLiteral("Export...")},
        {113, QStringLiteral("Archive...")},
        {114, QStringLiteral("Log Off")},
        {115, QStringLiteral("Log In")},
        {116, QStringLiteral("Close")},
        {117, QStringLiteral("&Edit")},
        {118, QStringLiteral("C&ut")},
        {119, QStringLiteral("&Copy")},
        {120, QStringLiteral("&Paste")},
        {121, QStringLiteral("&Delete")},
        {122, QStringLiteral("Select All")},
        {123, QStringLiteral("Find")},
        {124, QStringLiteral("Message ...")},
        {125, QStringLiteral("Message in this folder")},
        {126, QStringLiteral("Mark as Read")},
        {127, QStringLiteral("Mark as Unread")},
        {129, QStringLiteral("&View")},
        {130, QStringLiteral("Current View")},
        {131, QStringLiteral("Threads")},
        {132, QStringLiteral("Messages")},
        {133, QStringLiteral("Columns...")},
        {134, QStringLiteral("Sort")},
        {135, QStringLiteral("Folder List")},
        {136, QStringLiteral("Preview Pane")},
        {137, QStringLiteral("Toolbars")},
        {138, QStringLiteral("StatusBar")},
        {139, QStringLiteral("&Action")},
        {140, QStringLiteral("New MailMessage")},
        {141, QStringLiteral("Reply")},
        {142, QStringLiteral("ReplyTo All")},
        {143, QStringLiteral("Forward")},
        {144, QStringLiteral("&Tools")},
        {145, QStringLiteral("Address Book")},
        {146, QStringLiteral("CustomerDatabase")},
        {147, QStringLiteral("Options...")},
        {148, QStringLiteral("&Help")},
        {149, QStringLiteral("About Pendrel...")},
        {167, QStringLiteral("Reports")},
        {168, QStringLiteral("Print")},
        {169, QStringLiteral("Cut")},
        {170, QStringLiteral("Copy")},
        {171, QStringLiteral("Paste")},
        {172, QStringLiteral("Delete")},
        {173, QStringLiteral("Columns")},
        {174, QStringLiteral("Knowledge Base")},
        {198, QStringLiteral("Add View")},
        {199, QStringLiteral("Edit View")},
        {200, QStringLiteral("Delete View")},
        {201, QStringLiteral("Rename")},
        {202, QStringLiteral("Move")},
        {203, QStringLiteral("Sort Ascending")},
        {204, QStringLiteral("Sort Descending")},
        {205, QStringLiteral("Read")},
        {206, QStringLiteral("Assign")},
        {207, QStringLiteral("Escalate")},
        {208, QStringLiteral("Categorise")},
        {213, QStringLiteral("Multi Reply")},
        {214, QStringLiteral("Deleting")},
        {253, QStringLiteral("Comment's")},
        {254, QStringLiteral("Reply From")},
        {263, QStringLiteral("Klaxo")},
        {264, QStringLiteral("Alert")},
        {265, QStringLiteral("Undelete")},
        {266, QStringLiteral("Add Category")},
        {267, QStringLiteral("Edit Category")},
        {268, QStringLiteral("Delete Category")},
        {269, QStringLiteral(".vqm")},
        {273, QStringLiteral("Standard")},
        {274, QStringLiteral("Advanced")},
        {275, QStringLiteral("Reports")},
        {277, QStringLiteral("StatusBar")},
        {278, QStringLiteral("Not Logged in")},
        {501, QStringLiteral("Type")},
        {502, QStringLiteral("Vertical")},
        {503, QStringLiteral("Horizontal")},
        {504, QStringLiteral("Pie")},
        {505, QStringLiteral("Point")},
        {506, QStringLiteral("Shape")},
        {507, QStringLiteral("Rectangle")},
        {508, QStringLiteral("Pyramid")},
        {509, QStringLiteral("Inverted Pyramid")},
        {510, QStringLiteral("Cylinder")},
        {511, QStringLiteral("Ellipse")},
        {512, QStringLiteral("Arrow")},
        {513, QStringLiteral("3D")},
        {514, QStringLiteral("Legend")},
        {515, QStringLiteral("Save")},
        {516, QStringLiteral("Print")},
        {517, QStringLiteral("3D%")},
        {518, QStringLiteral("3D Percent")},
    };
    return strings;
}

} // namespace

QString LoadResString(int id)
{
    const auto it = table().constFind(id);
    if (it == table().constEnd())
        throw platform::ComError(pendrel::errors::ResourceNotFound,
                                 QStringLiteral("Quorvel Client"),
                                 QStringLiteral("Resource with identifier '%1' not found").arg(id));
    return *it;
}

} // namespace mainwindow
