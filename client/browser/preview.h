#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace commandbar {
class CommandBar;
}
namespace pendrel {
class Application;
class Message;
} // namespace pendrel
namespace scrivo {
class uctlMailEdit;
}

namespace browser {

// The preview's tools: the attachment band's entries for the shown message's
// files and the editor's knowledge-base menu. The editor itself and its header
// belong to the browser window, which builds and lays them out.
class Preview : public QObject
{
public:
    // `bar` gives the main window's bar, which is built after the preview.
    Preview(scrivo::uctlMailEdit *editor, std::function<commandbar::CommandBar &()> bar,
            QObject *parent = nullptr);

    void setApp(pendrel::Application *app) { m_app = app; }
    // The tools of "mnuAttachments" for the shown message's files; none for null.
    void showAttachmentTools(const pendrel::Message *message);
    void menuClicked(const QString &MenuName, long MenuId);

private:
    scrivo::uctlMailEdit *m_editor;
    std::function<commandbar::CommandBar &()> m_bar;
    pendrel::Application *m_app = nullptr;
};

} // namespace browser
