#include "contacts/windows/frmview.h"

#include "controls/flatbutton/flatbutton.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>

namespace contavos {

frmView::frmView(const QStringList &names, QWidget *parent)
    : QDialog(parent), m_frame(this, QSize(2145, 2055))
{
    setModal(true);
    setWindowTitle(QStringLiteral("Merge Customer list"));
    auto *header = new QWidget;
    header->setAutoFillBackground(true);
    QPalette p = header->palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    header->setPalette(p);
    m_frame.place(header, {0, 0, 2145, 315});
    pickwell::DialogFrame::placeIn(header, new QLabel(QStringLiteral("Merge Customerlist")),
                                   {30, 30, 1740, 255});
    m_cmdClose = new pressel::FlatButton;
    m_cmdClose->setBackColor(QColor(0xFF, 0xFF, 0xC0));
    m_cmdClose->setAlign(pressel::acAlignCenter);
    m_cmdClose->SetPicture(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(12, 12));
    pickwell::DialogFrame::placeIn(header, m_cmdClose, {1800, 15, 315, 285});
    connect(m_cmdClose, &pressel::FlatButton::Click, this, &QDialog::accept);
    m_text = new QPlainTextEdit;
    m_text->setReadOnly(true);
    m_text->setPlainText(names.join(QLatin1Char('\n')));
    m_frame.place(m_text, {0, 330, 2145, 1725});
}

frmView::~frmView()
{
    hide();
}

} // namespace contavos
