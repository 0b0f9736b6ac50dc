#include "dialogs/dialogstate.h"

namespace pickwell {

DialogState &dialogState()
{
    static DialogState state;
    return state;
}

} // namespace pickwell
