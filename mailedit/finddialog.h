#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace pressel {
class FlatButton;
}
namespace pickwell {
class DialogFrame;
}

namespace scrivo {

// The editor's find window, on the dialog library's frame: the search text and
// the two options. Find keeps the
// window (hidden), so the next search shows the same text and options; Cancel, the
// close box and Escape end it, and the next search starts empty. Enter finds once a
// text is typed.
class FindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FindDialog(QWidget *parent = nullptr);
    ~FindDialog() override;

    // Shows the window modally; true when it was closed with Find.
    bool ask();

    bool requested() const { return m_requested; }
    QString findText() const;
    bool matchCase() const;
    bool matchWholeWord() const;

    QLineEdit *txtFindText() const { return m_txtFindText; }
    QCheckBox *chkMatchCase() const { return m_chkMatchCase; }
    QCheckBox *chkMatchWholeWord() const { return m_chkMatchWholeWord; }
    pressel::FlatButton *cmdFind() const { return m_cmdFind; }
    pressel::FlatButton *cmdCancel() const { return m_cmdCancel; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void find();

    QLabel *m_lblFindWhat = nullptr;
    QLineEdit *m_txtFindText = nullptr;
    QCheckBox *m_chkMatchCase = nullptr;
    QCheckBox *m_chkMatchWholeWord = nullptr;
    pressel::FlatButton *m_cmdFind = nullptr;
    pressel::FlatButton *m_cmdCancel = nullptr;
    bool m_requested = false;
    std::unique_ptr<pickwell::DialogFrame> m_frame;
};

} // namespace scrivo
