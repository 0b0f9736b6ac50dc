#include "controls/gradient/gradient.h"

#include "controls/gradient/gradienttitlebar.h"

#include <QVariant>

namespace gradient {

const char *const Gradient::OldMeProc = "OldMeProc";

void Gradient::setSubClass(bool on)
{
    m_subClass = on;
    if (!m_window)
        return;
    if (on) {
        GradientTitleBar::readCaptionFont();
        // A second attachment would save the painter's own state as the window's: the
        // first saved state is kept and nothing is installed again.
        if (m_window->property(OldMeProc).isValid())
            return;
        auto *bar = new GradientTitleBar(m_window);
        m_window->setProperty(OldMeProc, QVariant::fromValue<QObject *>(bar));
        return;
    }
    const QVariant saved = m_window->property(OldMeProc);
    m_window->setProperty(OldMeProc, QVariant());
    if (auto *bar = qobject_cast<GradientTitleBar *>(saved.value<QObject *>())) {
        bar->detach();
        bar->deleteLater();
    }
}

} // namespace gradient
