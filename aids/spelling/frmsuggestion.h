#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;

namespace pressel {
class FlatButton;
}
namespace rowlane {
class FListView;
class ListItem;
class ListViewCtrl;
} // namespace rowlane

namespace lexaro {

class SpellSession;

// "Suggestions": the misspelt word of a full check, its suggestions and the
// word to change it to. Each button answers the check, which then shows the
// next word here or ends; closing the window cancels the check.
class frmSuggestion : public QDialog
{
    Q_OBJECT
public:
    static const QString NoSuggestions; // "(No Suggestions)"

    explicit frmSuggestion(QWidget *owner = nullptr);
    ~frmSuggestion() override;

    // Shows the current word of `session`; the window answers it.
    void present(SpellSession *session);

    QLabel *Label1() const { return m_label; }
    QLineEdit *FlatTextBox1() const { return m_changeTo; }
    rowlane::ListViewCtrl *list1() const { return m_list; }
    pressel::FlatButton *fbIgnore() const { return m_ignore; }
    pressel::FlatButton *fbIgnoreAll() const { return m_ignoreAll; }
    pressel::FlatButton *fbAdd() const { return m_add; }
    pressel::FlatButton *fbChange() const { return m_change; }
    pressel::FlatButton *fbChangeAll() const { return m_changeAll; }
    pressel::FlatButton *fbCancel() const { return m_cancel; }

    void reject() override;

signals:
    // The suggestions of the word shown have arrived.
    void suggestionsShown();

private:
    void showWord();
    void showSuggestions(const QStringList &suggestions);
    void suggestionClicked(const rowlane::ListItem &item);
    void updateChangeButtons();
    // "Not in dictionary" or, once a suggestion is picked, "Change to", with the word.
    void setLabel(bool changing);
    // Runs the answer, then shows the next word or ends the check.
    template <typename F> void answer(F &&step);

    pickwell::DialogFrame m_frame;
    QPointer<SpellSession> m_session;
    QLabel *m_label;
    QLineEdit *m_changeTo;
    rowlane::FListView *m_flatList;
    rowlane::ListViewCtrl *m_list;
    pressel::FlatButton *m_ignore;
    pressel::FlatButton *m_ignoreAll;
    pressel::FlatButton *m_add;
    pressel::FlatButton *m_change;
    pressel::FlatButton *m_changeAll;
    pressel::FlatButton *m_cancel;
};

} // namespace lexaro
