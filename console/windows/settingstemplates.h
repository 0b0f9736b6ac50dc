#pragma once

#include "platform/components/pluggable.h"

#include <QString>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
}

namespace wardell {

// What the server settings window asks of the reply template library: the
// name of a template and the template picker. The program installs the
// library's factory; with none installed the window shows ids without names
// and its template button says so.
class SettingsTemplates
    : public platform::Pluggable<SettingsTemplates, std::shared_ptr<SettingsTemplates>()>
{
public:
    struct Choice
    {
        qint32 id = 0;
        QString name;
    };

    virtual ~SettingsTemplates() = default;
    // Empty when no template has the id.
    virtual QString templateName(std::shared_ptr<platform::db::Database> db, qint32 id) = 0;
    // The template picker, modal: the template it ends on, or none when it
    // showed none. The template library's picker ends on the template shown
    // last even when cancelled.
    virtual std::optional<Choice> pick(std::shared_ptr<platform::db::Database> db) = 0;

    // Null when the console has no template library.
    static std::shared_ptr<SettingsTemplates> create() { return make(); }
};

} // namespace wardell
