#include "console/windows/settingstemplates.h"

namespace wardell {

namespace {

SettingsTemplates *g_templates = nullptr;

} // namespace

void SettingsTemplates::install(SettingsTemplates *templates)
{
    g_templates = templates;
}

SettingsTemplates *SettingsTemplates::installed()
{
    return g_templates;
}

} // namespace wardell
