#include "controls/commandbar/bandmenu.h"

#include "controls/commandbar/band.h"
#include "controls/commandbar/bandview.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/popupaccess.h"

#include <QCoreApplication>

namespace {

// Every program with a command bar shows its popped-up bands to assistive technology.
void installPopupAccess()
{
    commandbar::PopupAccess::install();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installPopupAccess)

namespace commandbar {

BandMenu::BandMenu(CommandBar *bar, const QString &bandName, QWidget *parent)
    : QMenu(parent), m_bar(bar), m_bandName(bandName), m_view(new BandView(bar, this)),
      m_ownAction(menuAction())
{
    connect(this, &QMenu::aboutToShow, this, &BandMenu::aboutToOpen);
}

BandMenu::~BandMenu()
{
    delete m_view;
}

void BandMenu::setBandName(const QString &name)
{
    if (name.compare(m_bandName, Qt::CaseInsensitive) == 0)
        return;
    m_bandName = name;
    m_view->setBand(nullptr);
}

void BandMenu::bindNow()
{
    m_view->setBand(m_bar->findBand(m_bandName));
}

bool BandMenu::prepare()
{
    Band *band = m_bar->findBand(m_bandName);
    if (!band || !m_bar->bandOpening(band))
        return false;
    m_view->setBand(band);
    // A menu opened from a tool shows through that tool's action: its text is the
    // tool's caption, never the band's (which is empty for a menu bar's bands).
    if (menuAction() == m_ownAction)
        setTitle(band->caption());
    return true;
}

void BandMenu::openAt(const QPoint &globalPos)
{
    if (!prepare())
        return;
    m_prepared = true;
    popup(globalPos);
    m_prepared = false;
}

void BandMenu::aboutToOpen()
{
    if (m_prepared) {
        m_bar->bandOpenedNow(m_view->band());
        return;
    }
    // Qt opens this menu itself (a menu bar, a sub-menu, a button's
    // drop-down): it can no longer be stopped, only emptied and closed at once.
    if (!prepare()) {
        m_view->setBand(nullptr);
        QMetaObject::invokeMethod(this, &QMenu::hide, Qt::QueuedConnection);
        return;
    }
    m_bar->bandOpenedNow(m_view->band());
}

} // namespace commandbar
