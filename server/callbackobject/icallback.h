#pragma once

#include <QObject>

namespace common {

// The object a client hands to the alert server, which calls it back: an
// assignment arrives as OnComplete(true), a forced close as CloseMe(). Each
// raises its event on the thread the object lives on, while the alert
// server's call is still in progress; handlers should only schedule work.
class ICallBack : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Raises AfterAssign when Successful is true; false does nothing.
    void OnComplete(bool &Successful);
    // Raises AfterClose; always answers false.
    bool CloseMe();

signals:
    void AfterClose();
    void AfterAssign();
};

} // namespace common
