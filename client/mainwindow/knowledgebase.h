#pragma once

#include "client/core/sessionlibrary.h"

#include <QString>

namespace mainwindow {

// The knowledge base (`cKB`) as the main window opens it; the client's
// knowledge-base object implements it.
class KnowledgeBase : public pendrel::SessionLibrary
{
public:
    // Shows the knowledge-base window modeless, searching `KeyWord` when it is not empty.
    virtual void LaunchKB(const QString &KeyWord, bool &SearchText) = 0;
};

} // namespace mainwindow
