#pragma once

#include "mailedit/addmenu.h"
#include "mailedit/mailconstants.h"

#include <QList>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>

class QPlainTextEdit;
class QTextCursor;
class QTextEdit;

namespace controls {
class WindowHook;
}
namespace hushpoint {
class Block;
}

namespace pulldex {
class uctlPulldex;
}

namespace scrivo {

class FindDialog;
class RichFormat;

// The suite's mail body editor: a plain text box and a rich text box, one shown at a
// time as the host chooses the view; the text moves between them as plain text.
// Text, selection, editing commands and the host's own context-menu entries work on
// whichever is shown. Leaving the rich view for the plain one asks the user first when
// that would drop formatting or pictures.
//
// The rich box reports its selection's styles (StyleChanged, nine times, in one fixed
// order) on every change of its selection and after each FormatText in the rich view.
// Mouse events carry the suite's codes (Button 1 left, 2 right, 4 middle; Shift 1
// Shift, 2 Ctrl, 4 Alt) and X, Y in twips relative to the editor under the pointer.
//
// For a view value other than the two, the editor shown before stays shown, yet Text,
// the selection members, hwnd and GetCurrentControl answer empty and the editing
// commands do nothing. Setting the view of the editor on the screen changes nothing
// in it, but ControlChanged is raised after every set all the same.
class uctlMailEdit : public QWidget
{
    Q_OBJECT
public:
    explicit uctlMailEdit(QWidget *parent = nullptr);
    ~uctlMailEdit() override;

    QString LeftIndentChar() const { return m_leftIndentChar; }
    void setLeftIndentChar(const QString &value) { m_leftIndentChar = value; }
    QString RightIndentChar() const { return m_rightIndentChar; }
    void setRightIndentChar(const QString &value) { m_rightIndentChar = value; }

    // The shown editor's text; in the rich view without formatting or pictures. Setting
    // it replaces the shown editor's content, and in the rich view its formatting.
    QString Text() const;
    void setText(const QString &text);

    int setCurrentView() const { return m_view; }
    void setCurrentView(int view);

    void FormatText(const QString &Format, const QVariant &Value = QVariant());
    void rtbSelChange();
    void InsertObjects(int vType);
    void EditText(int Value);
    bool UpdateMenu(int MenuType, int Value) const;

    bool Locked() const { return m_locked; }
    void setLocked(bool locked);

    QWidget *GetCurrentControl() const;
    // The shown editor's window, which the spell check reads.
    QWidget *hwnd() const { return GetCurrentControl(); }

    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString &text);

    // With it on, the plain view shows no context menu and the rich view's menu carries
    // the entries added with AddMenu after its own.
    bool ContextMenu() const { return m_contextMenu; }
    void setContextMenu(bool on);
    // Throws platform::ComError when the id is already added; that entry stays.
    void AddMenu(const QString &MenuName, long MenuId);
    // The entries added with AddMenu, in their order.
    const QList<scrivo::AddMenu> &menuEntries() const { return m_entries; }

    QPlainTextEdit *txtNormalTextCtrl() const { return m_txt; }
    QTextEdit *rtbRichTextCtrl() const { return m_rtb; }
    // The find window while it is kept between searches, else null.
    FindDialog *findDialog() const;
    // Where the next search of the rich view starts.
    int savedSearchPosition() const { return m_searchPosition; }
    const RichFormat &richFormat() const { return *m_format; }
    // The rich view's own context menu while it is open.
    QMenu *openMenu() const { return m_menu; }

    static const QString FinishedSearching;
    static const QString DropFormattingQuestion;

signals:
    void StyleChanged(const QString &Style, bool Enabled, const QVariant &Value);
    void ControlChanged(int Control);
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MenuClicked(const QString &MenuName, long MenuId);
    // The keyboard focus came into the control or left it.
    void GotFocus();
    void LostFocus();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool plainShown() const { return m_view == cNormalTextView; }
    bool richShown() const { return m_view == cRichTextView; }
    QTextCursor editorCursor() const;
    void setEditorCursor(const QTextCursor &cursor);
    void setRichPlainText(const QString &text);
    bool keepFormattingRefused();
    void showView(int view, const QString &text);
    void find();
    void insertObject();
    void richSelectionMoved();
    void showRichMenu(const QPoint &globalPos);
    void focusMoved(QWidget *old, QWidget *now);
    void notice(const QString &text) const;

    QPlainTextEdit *m_txt = nullptr;
    QTextEdit *m_rtb = nullptr;
    std::unique_ptr<RichFormat> m_format;
    int m_view = cNormalTextView;
    bool m_locked = false;
    QString m_leftIndentChar;
    QString m_rightIndentChar;
    int m_textHeight = 0;
    int m_richHeight = 0;
    QPair<int, int> m_lastSelection{-1, -1};

    bool m_contextMenu = false;
    QList<scrivo::AddMenu> m_entries;
    std::unique_ptr<hushpoint::Block> m_subClass1;
    std::unique_ptr<controls::WindowHook> m_subClass2;
    QPointer<QMenu> m_menu;
    // Draws the rich view's context menu once the own context menu is on.
    QPointer<pulldex::uctlPulldex> m_iconMenu;

    QPointer<FindDialog> m_findDialog;
    int m_searchPosition = 0;
    int m_objectCount = 0;
};

} // namespace scrivo
