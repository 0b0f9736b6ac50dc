#pragma once

#include <QTextCursor>
#include <QWidget>

class QTextDocument;

namespace lexaro {

// What the engine needs of the text control it checks: the editor shown
// now, a QTextEdit or a QPlainTextEdit (the mail editor's inner control of
// its current view). The engine selects and replaces words through it.
class TextControl
{
public:
    virtual ~TextControl() = default;
    virtual QWidget *hwnd() const = 0;
};

// A bare editor as a text control.
class EditorControl : public TextControl
{
public:
    explicit EditorControl(QWidget *editor) : m_editor(editor) {}
    QWidget *hwnd() const override { return m_editor; }

private:
    QWidget *m_editor;
};

// Any control with the mail editor's `hwnd()` as a text control.
template <typename Control> class TextControlOf : public TextControl
{
public:
    explicit TextControlOf(Control *control) : m_control(control) {}
    QWidget *hwnd() const override { return m_control->hwnd(); }

private:
    Control *m_control;
};

// The parts of QTextEdit and QPlainTextEdit the engine uses; null or empty
// for any other widget.
namespace editor {
QTextDocument *document(QWidget *editor);
QTextCursor textCursor(QWidget *editor);
void setTextCursor(QWidget *editor, const QTextCursor &cursor);
QWidget *viewport(QWidget *editor);
QTextCursor cursorForPosition(QWidget *editor, const QPoint &viewportPos);
} // namespace editor

} // namespace lexaro
