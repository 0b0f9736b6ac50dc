#include "views/find/findlibrary.h"

namespace find {

FindLibrary &FindLibrary::instance()
{
    thread_local FindLibrary library;
    return library;
}

} // namespace find
