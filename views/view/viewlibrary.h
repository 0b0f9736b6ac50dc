#pragma once

#include <memory>

namespace platform::db {
class Database;
}

namespace view {

class ParameterPrompt;
class ViewBuilderDialog;

// What every ViewObject of the process shares.
struct ViewLibrary
{
    std::shared_ptr<platform::db::Database> connection;
    ViewBuilderDialog *builder = nullptr;
    ParameterPrompt *prompt = nullptr;

    static ViewLibrary &instance();
};

} // namespace view
