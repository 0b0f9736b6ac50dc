// A second client process: ends with 0 when it would show its main window, 3 when not.
#include "client/core/clientmain.h"
#include "client/core/clientwindows.h"

#include <QCoreApplication>

namespace {

class Windows : public pendrel::ClientWindows
{
public:
    bool shown = false;
    void showMainWindow(pendrel::Application &) override { shown = true; }
    void ClearScreen() override {}
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    Windows windows;
    pendrel::ClientWindows::set(&windows);
    pendrel::Main();
    return windows.shown ? 0 : 3;
}
