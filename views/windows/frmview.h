#pragma once

#include "controls/windowpainters/windowpainters.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLineEdit;

namespace commandbar {
class CommandBar;
class Tool;
} // namespace commandbar
namespace pressel {
class FlatButton;
}
namespace view {
class ViewObject;
}

namespace viewwindows {

class CriteriaPanel;

// "View Builder": a saved view's name, description, public flag, object type
// and condition, composed from the criteria lists, tested and stored through
// the view object, which it never owns.
class frmView : public QDialog
{
    Q_OBJECT
public:
    explicit frmView(view::ViewObject &view, QWidget *parent = nullptr);
    ~frmView() override;

    CriteriaPanel *panel() const { return m_panel; }
    commandbar::CommandBar *ab() const { return m_bar; }
    QLineEdit *txtViewName() const { return m_name; }
    QLineEdit *txtDescription() const { return m_description; }
    QCheckBox *chkGlobal() const { return m_global; }
    pressel::FlatButton *cmdParameter() const { return m_parameter; }

    void EnDisable();
    // False, with its message, for an empty name, description or condition.
    bool Validate(QWidget *control);
    void TestView();
    void SaveView();

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void load();
    void toolClick(commandbar::Tool *tool);

    view::ViewObject &m_view;
    CriteriaPanel *m_panel;
    commandbar::CommandBar *m_bar;
    QLineEdit *m_name;
    QLineEdit *m_description;
    QCheckBox *m_global;
    pressel::FlatButton *m_parameter;
    controls::WindowPainters m_painters;
};

} // namespace viewwindows
