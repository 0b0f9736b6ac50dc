#pragma once

#include "console/windows/settingstemplates.h"

namespace wardell {

// The server settings window's templates from the template library: the name
// of the acknowledgement template and the template window as its picker.
// The template window's Cancel keeps the template it showed last, so the
// picker answers with that one whichever way the window closed; with none
// (no connection, an empty list) it answers none.
class LibraryTemplates : public SettingsTemplates
{
public:
    QString templateName(std::shared_ptr<platform::db::Database> db, qint32 id) override;
    std::optional<Choice> pick(std::shared_ptr<platform::db::Database> db) override;
};

} // namespace wardell
