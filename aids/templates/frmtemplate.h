#pragma once

#include "controls/windowpainters/windowpainters.h"

#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QLineEdit;
class QTextEdit;

namespace commandbar {
class CommandBar;
class Tool;
} // namespace commandbar
namespace pressel {
class FlatButton;
}
namespace rowlane {
class ListItem;
class ListViewCtrl;
} // namespace rowlane

namespace templatelib {

class TemplateObject;

// "Templates": the templates by name, the shown one's text, and New, Save,
// Delete, Insert; OK picks the shown template for the object that opened it.
//
// The mode is "MOD" while a listed template is shown and "ADD" after New.
// After New no template is shown until Save stores the new one: Delete then
// deletes nothing, and OK stores the new template before it picks it.
class frmTemplate : public QDialog
{
    Q_OBJECT
public:
    frmTemplate(TemplateObject &templates, QWidget *owner = nullptr);
    ~frmTemplate() override;

    QString mode() const { return m_mode; }

    void New();
    void Save();
    void Delete();
    void Insert();
    void Ok();

    commandbar::CommandBar *ab() const { return m_bar; }
    QLineEdit *txttmplatenamesrch() const { return m_search; }
    QLineEdit *txtTmplatename() const { return m_name; }
    rowlane::ListViewCtrl *lvwtmpltname() const { return m_list; }
    QTextEdit *rchTemplate() const { return m_text; }
    pressel::FlatButton *cmdOk() const { return m_ok; }
    pressel::FlatButton *cmdCancel() const { return m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBars();
    void fillList();
    void showEntry(const rowlane::ListItem &item);
    void showFirst();
    void searchChanged(const QString &text);
    void toolClick(commandbar::Tool *tool);
    void detach();
    // Runs a command; a failure is shown and the window stays as it was.
    template <typename F> void command(const QString &what, F &&body);

    TemplateObject &m_templates;
    QString m_mode = QStringLiteral("MOD");
    // The id of the template shown, or after New of the one shown before;
    // the name box's Tag.
    qint32 m_shownId = 0;
    QString m_shownName;
    commandbar::CommandBar *m_bar = nullptr;
    QFrame *m_frame = nullptr;
    QLabel *m_searchLabel = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    rowlane::ListViewCtrl *m_list = nullptr;
    QTextEdit *m_text = nullptr;
    pressel::FlatButton *m_ok = nullptr;
    pressel::FlatButton *m_cancel = nullptr;
    controls::WindowPainters m_painters;
    bool m_detached = false;
};

} // namespace templatelib
