#include "client/core/messagewindow.h"

#include "client/core/clienterrors.h"

namespace pendrel {

namespace {

QList<MessageWindow *> &windows()
{
    static QList<MessageWindow *> open;
    return open;
}

} // namespace

MessageWindow::MessageWindow(QObject *parent) : QObject(parent)
{
    windows().append(this);
}

MessageWindow::~MessageWindow()
{
    windows().removeOne(this);
}

QList<MessageWindow *> MessageWindow::openWindows()
{
    return windows();
}

MessageWindow *MessageWindow::create()
{
    MessageWindow *window = make();
    if (!window)
        throw errors::make(errors::CannotCreateObject,
                           QStringLiteral("This program has no message window to show"));
    return window;
}

} // namespace pendrel
