#pragma once

#include "client/core/sessionlibrary.h"
#include "platform/components/pluggable.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace platform::db {
class Database;
}
namespace pendrel {

class Application;

// The reply templates (`TemplateObject`) as the rapid replies use them; the
// client's template object implements it. Made on first use into
// `Application::Template`; the browser window connects it after log-on.
class ReplyTemplates : public pendrel::SessionLibrary,
                       public platform::Pluggable<ReplyTemplates, std::shared_ptr<ReplyTemplates>()>
{
public:
    // Keeps the connection; false when there is none. Templates that keep no
    // connection or list of their own have nothing to do.
    virtual bool Connect(std::shared_ptr<platform::db::Database>) { return true; }
    // Reads the template list again; false (logged) when it could not be read.
    virtual bool Refresh() { return true; }
    // The property "ID" of each record of the template collection, item 1 first.
    virtual QVariantList TemplateIds() = 0;
    // The property "Name" of each record, in the same order.
    virtual QStringList TemplateNames() = 0;
    virtual void setId(qint32 id) = 0;
    // Empties Text, then loads template Id; false on an error.
    virtual bool Fetch() = 0;
    virtual QString Text() = 0;

    // The application's templates (`Application::Template`), made on first
    // use; throws when the client has no reply templates.
    static ReplyTemplates &of(pendrel::Application &app);
};

} // namespace pendrel
