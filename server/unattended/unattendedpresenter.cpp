#include "server/unattended/unattendedpresenter.h"

#include "dialogs/cdlg.h"
#include "server/unattended/desktopsession.h"

#include <QMessageBox>

namespace unattended {

namespace {

QMessageBox::Icon iconFor(int icon)
{
    switch (icon) {
    case pickwell::Pendrelquestion:
    case pickwell::Pendrelquestion2:
        return QMessageBox::Question;
    case pickwell::Pendrelinformation:
    case pickwell::Pendrelinformation2:
    case pickwell::Pendrelinformation3:
        return QMessageBox::Information;
    case pickwell::Pendrelstop:
    case pickwell::PendrelCritical:
        return QMessageBox::Critical;
    default:
        return QMessageBox::Warning;
    }
}

} // namespace

UnattendedPresenter::UnattendedPresenter(Log log) : m_log(std::move(log))
{
    pickwell::cdlg::setPresenter(this);
}

UnattendedPresenter::~UnattendedPresenter()
{
    if (pickwell::cdlg::presenter() == this)
        pickwell::cdlg::setPresenter(nullptr);
    delete m_box;
}

long UnattendedPresenter::present(const pickwell::MessageBoxRequest &request)
{
    m_log(request.text);
    if (hasDesktop()) {
        if (!m_box) {
            m_box = new QMessageBox;
            m_box->setAttribute(Qt::WA_DeleteOnClose);
            m_box->setStandardButtons(QMessageBox::Ok);
            m_box->setModal(false);
        }
        m_box->setWindowTitle(request.caption);
        m_box->setIcon(iconFor(request.icon));
        m_box->setText(request.text);
        m_box->show();
        m_box->raise();
    }
    return pickwell::AnswerOk;
}

} // namespace unattended
