#include "server/callbackobject/icallback.h"

namespace common {

void ICallBack::OnComplete(bool &Successful)
{
    if (Successful)
        emit AfterAssign();
}

bool ICallBack::CloseMe()
{
    emit AfterClose();
    return false;
}

} // namespace common
