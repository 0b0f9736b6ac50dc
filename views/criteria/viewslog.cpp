#include "views/criteria/viewslog.h"

Q_LOGGING_CATEGORY(lcViews, "quorvel.views")
