#pragma once

namespace pendrel {

// A library object that the client holds from log-on to log-off and lets go
// at log-off: the templates, the knowledge base, the search and the address
// book. Their libraries implement it; the client needs nothing else of them.
class SessionLibrary
{
public:
    virtual ~SessionLibrary() = default;
    // Throws ComError when the library cannot let go of its connection.
    virtual bool Disconnect() = 0;
};

} // namespace pendrel
