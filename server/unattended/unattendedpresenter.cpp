#include "server/unattended/unattendedpresenter.h"

#include "dialogs/cdlg.h"
#include "dialogs/messageboxwindow.h"
#include "server/unattended/desktopsession.h"

namespace unattended {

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
        if (m_box)
            m_box->close();
        m_box = new pickwell::MessageBoxWindow(request);
        m_box->setAttribute(Qt::WA_DeleteOnClose);
        m_box->setModal(false);
        m_box->show();
    }
    return pickwell::AnswerOk;
}

} // namespace unattended
