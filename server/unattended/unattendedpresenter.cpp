#include "server/unattended/unattendedpresenter.h"

#include "dialogs/cdlg.h"
#include "dialogs/messageboxwindow.h"
#include "platform/core/printable.h"

namespace unattended {

UnattendedPresenter::UnattendedPresenter(Log log, bool showBoxes)
    : m_log(std::move(log)), m_showBoxes(showBoxes)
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
    const bool seen = m_lastRound.contains(request.text) || m_thisRound.contains(request.text);
    m_thisRound.insert(request.text);
    if (m_showBoxes && !seen) {
        if (m_box)
            m_box->close();
        m_box = new pickwell::MessageBoxWindow(request);
        m_box->setAttribute(Qt::WA_DeleteOnClose);
        m_box->setAttribute(Qt::WA_ShowWithoutActivating);
        m_box->setModal(false);
        m_box->show();
        ++m_boxesShown;
    }
    return pickwell::AnswerOk;
}

pickwell::MessageBoxWindow *UnattendedPresenter::box() const
{
    return m_box;
}

void UnattendedPresenter::endRound()
{
    m_lastRound = std::exchange(m_thisRound, {});
}

} // namespace unattended
