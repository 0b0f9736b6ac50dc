#include "controls/menublock/block.h"

#include "controls/windowhook/windowhook.h"

namespace hushpoint {

Block::Block() = default;

Block::~Block() = default;

void Block::sethWnd(QWidget *window)
{
    m_window = window;
    m_hook.reset();
    m_hook = std::make_unique<controls::WindowHook>();
    m_hook->addMessage(QEvent::ContextMenu);
    QObject::connect(m_hook.get(), &controls::WindowHook::WndMessage, m_hook.get(),
                     [](QObject *, QEvent *, bool *nodef) { *nodef = true; });
    m_hook->setWindow(window);
}

} // namespace hushpoint
