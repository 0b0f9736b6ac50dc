#pragma once

#include "client/core/sessionlibrary.h"

#include <QString>
#include <QVariantList>

namespace mainwindow {

// The reply templates (`TemplateObject`) as the rapid replies use them; the
// client's template object implements it.
class ReplyTemplates : public pendrel::SessionLibrary
{
public:
    // The property "ID" of each record of the template collection, item 1 first.
    virtual QVariantList TemplateIds() = 0;
    virtual void setId(qint32 id) = 0;
    // Empties Text, then loads template Id; false on an error.
    virtual bool Fetch() = 0;
    virtual QString Text() = 0;
};

} // namespace mainwindow
