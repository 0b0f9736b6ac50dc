#include "server/unattended/unattendedpresenter.h"

#include "dialogs/cdlg.h"
#include "dialogs/messageboxwindow.h"
#include "platform/core/printable.h"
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
    // Box texts carry what peers and files said; the log gets them as one line.
    m_log(platform::printable(request.text));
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
