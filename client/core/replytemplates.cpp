#include "client/core/replytemplates.h"

#include "client/core/application.h"
#include "client/core/notinstalled.h"

namespace pendrel {

ReplyTemplates &ReplyTemplates::of(pendrel::Application &app)
{
    if (!app.Template) {
        app.Template = make();
        if (!app.Template)
            throw missingPart(QStringLiteral("The reply templates"));
    }
    return *app.Template;
}

} // namespace pendrel
