#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;

namespace pressel {
class FlatButton;
}

namespace lorekeep {

class cKB;

// "KnowledgeBase": asks the title of a text offered to the knowledge base,
// then opens the knowledge base and stores the article.
class frmArticleCaption : public QDialog
{
    Q_OBJECT
public:
    explicit frmArticleCaption(cKB &kb);
    ~frmArticleCaption() override;

    // Shows the dialog modeless for this author and article text.
    void offer(const QString &author, const QString &text);

    QLabel *lblcaption() const { return m_label; }
    QLineEdit *txtCaption() const { return m_caption; }
    pressel::FlatButton *cmdOk() const { return m_ok; }
    pressel::FlatButton *cmdCancel() const { return m_cancel; }

private:
    void ok();

    pickwell::DialogFrame m_frame;
    QPointer<cKB> m_kb;
    QString m_author;
    QString m_text;
    QLabel *m_label;
    QLineEdit *m_caption;
    pressel::FlatButton *m_ok;
    pressel::FlatButton *m_cancel;
};

} // namespace lorekeep
