#include "server/unattended/unattendedpresenter.h"

#include "dialogs/cdlg.h"
#include "dialogs/messageboxwindow.h"
#include "platform/core/printable.h"

#include <optional>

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
    const QString matter = request.sameAs.isEmpty() ? request.text : request.sameAs;
    const bool seen = m_lastRound.contains(matter) || m_thisRound.contains(matter);
    m_thisRound.insert(matter);
    if (!m_showBoxes)
        return pickwell::AnswerOk;
    if (!seen) {
        showBox(request, matter);
        ++m_boxesShown;
    } else if (m_box && m_boxMatter == matter) {
        showBox(request, matter);
    }
    return pickwell::AnswerOk;
}

void UnattendedPresenter::showBox(const pickwell::MessageBoxRequest &request, const QString &matter)
{
    // A renewed box stays where it was.
    std::optional<QPoint> place;
    if (m_box) {
        if (m_boxMatter == matter)
            place = m_box->pos();
        m_box->close();
    }
    m_box = new pickwell::MessageBoxWindow(request);
    m_boxMatter = matter;
    m_box->setAttribute(Qt::WA_DeleteOnClose);
    m_box->setAttribute(Qt::WA_ShowWithoutActivating);
    m_box->setModal(false);
    if (place)
        m_box->move(*place);
    m_box->show();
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
