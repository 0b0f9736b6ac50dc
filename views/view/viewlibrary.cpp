#include "views/view/viewlibrary.h"

namespace view {

ViewLibrary &ViewLibrary::instance()
{
    static ViewLibrary library;
    return library;
}

} // namespace view
