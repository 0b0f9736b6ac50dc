#pragma once

#include "client/core/sessionlibrary.h"
#include "platform/components/pluggable.h"

#include <QString>
#include <memory>

namespace platform::db {
class Database;
}

namespace pendrel {

// The knowledge base (`cKB`) as the main window opens it; the client's
// knowledge-base object implements it. Each log-on makes a new one into
// `Application::KnowledgeBase`; the browser window connects it.
class KnowledgeBase : public pendrel::SessionLibrary,
                      public platform::Pluggable<KnowledgeBase, std::shared_ptr<KnowledgeBase>()>
{
public:
    // Keeps the client's connection for the knowledge base's windows; one
    // that keeps no connection of its own has nothing to do.
    virtual void conKB(std::shared_ptr<platform::db::Database>) {}
    // Shows the knowledge-base window modeless, searching `KeyWord` when it is not empty.
    virtual void LaunchKB(const QString &KeyWord, bool &SearchText) = 0;
    // Offers `KbText` as a new article by the user `KbCreatedBy` (a user id as text);
    // an empty text is refused with the knowledge base's own message.
    virtual void AddToKB(const QString &KbCreatedBy, const QString &KbText) = 0;

    // Null when the client has no knowledge base.
    static std::shared_ptr<KnowledgeBase> create() { return make(); }
};

} // namespace pendrel
