#include "console/windows/librarytemplates.h"

#include "aids/templates/templateobject.h"

#include <QApplication>

namespace wardell {

QString LibraryTemplates::templateName(std::shared_ptr<platform::db::Database> db, qint32 id)
{
    templatelib::TemplateObject templates;
    templates.Connect(std::move(db));
    const QString name = templates.GetTemplatename(id);
    templates.Disconnect();
    return name;
}

std::optional<SettingsTemplates::Choice>
LibraryTemplates::pick(std::shared_ptr<platform::db::Database> db)
{
    templatelib::TemplateObject templates;
    if (!templates.Connect(std::move(db)))
        return std::nullopt;
    templates.Show(QApplication::activeWindow());
    templates.Disconnect();
    // An empty list showed no template: the setting keeps its own.
    if (templates.Id() <= 0)
        return std::nullopt;
    return Choice{templates.Id(), templates.Name()};
}

} // namespace wardell
