#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

namespace controls {
class WindowHook;
}

namespace hushpoint {

// Keeps one window (a text box) from showing its context menu, for as long as the
// Block lives or until it is given another window. Right click and the menu key
// still reach nothing else: every other input goes to the window as before.
class Block
{
public:
    Block();
    ~Block();
    Block(const Block &) = delete;
    Block &operator=(const Block &) = delete;

    QWidget *hWnd() const { return m_window; }
    // Moves the block: the window hooked before shows its menu again.
    void sethWnd(QWidget *window);

private:
    QPointer<QWidget> m_window;
    std::unique_ptr<controls::WindowHook> m_hook;
};

} // namespace hushpoint
