#pragma once

#include <QString>

namespace templatelib {

// One template of a loaded list.
struct TemplateCollection
{
    qint32 Id = 0;
    QString Name;
    QString Text;
};

} // namespace templatelib
