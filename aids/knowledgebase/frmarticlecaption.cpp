#include "aids/knowledgebase/frmarticlecaption.h"

#include "aids/knowledgebase/ckb.h"
#include "aids/knowledgebase/kbmessage.h"
#include "aids/knowledgebase/kbtexts.h"
#include "controls/flatbutton/flatbutton.h"
#include "dialogs/dialogbutton.h"

#include <QLabel>
#include <QLineEdit>

namespace lorekeep {

frmArticleCaption::frmArticleCaption(cKB &kb)
    : m_frame(this, QSize(4800, 1500)), m_kb(&kb), m_label(new QLabel(texts::AskCaption)),
      m_caption(new QLineEdit)
{
    setWindowTitle(texts::Caption);
    setAttribute(Qt::WA_DeleteOnClose);
    m_frame.place(m_label, QRect(180, 150, 4400, 255));
    m_frame.place(m_caption, QRect(180, 450, 4440, 315));
    m_ok = pickwell::addDialogButton(m_frame, texts::Ok, QRect(2280, 960, 1110, 345));
    m_cancel = pickwell::addDialogButton(m_frame, texts::Cancel, QRect(3510, 960, 1110, 345));
    m_label->setBuddy(m_caption);
    connect(m_ok, &pressel::FlatButton::Click, this, &frmArticleCaption::ok);
    connect(m_cancel, &pressel::FlatButton::Click, this, &QDialog::reject);
    connect(m_caption, &QLineEdit::returnPressed, this, &frmArticleCaption::ok);
    setTabOrder(m_caption, m_ok);
    setTabOrder(m_ok, m_cancel);
}

frmArticleCaption::~frmArticleCaption() = default;

void frmArticleCaption::offer(const QString &author, const QString &text)
{
    m_author = author;
    m_text = text;
    show();
    raise();
    activateWindow();
    m_caption->setFocus();
}

void frmArticleCaption::ok()
{
    trapped(QStringLiteral("Adding the offered article"), 0, [&] {
        const QString title = m_caption->text();
        if (title.trimmed().isEmpty()) {
            ShowKBMessage(texts::NeedsCaption, SaysCaption, pickwell::Pendrelinformation3);
            m_caption->setFocus();
            return 0;
        }
        hide();
        if (m_kb) {
            m_kb->LaunchKB();
            // What could not be stored stays in the dialog for another try.
            if (!m_kb->AddKBArticle(title, m_author, m_text)) {
                show();
                return 0;
            }
        }
        close();
        return 0;
    });
}

} // namespace lorekeep
