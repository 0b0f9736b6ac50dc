#include "client/core/clientmain.h"

#include "client/core/application.h"

namespace pendrel {

Application &Main()
{
    static Application app;
    app.ShowApplication();
    return app;
}

} // namespace pendrel
