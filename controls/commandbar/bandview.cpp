#include "controls/commandbar/bandview.h"

#include "controls/commandbar/band.h"
#include "controls/commandbar/toolplacement.h"

#include <QWidget>

namespace commandbar {

BandView::BandView(CommandBar *bar, QWidget *container) : m_bar(bar), m_container(container) {}

BandView::~BandView()
{
    clearPlacements();
}

void BandView::setBand(Band *band)
{
    if (band == m_band)
        return;
    if (m_band)
        disconnect(m_band, nullptr, this, nullptr);
    m_band = band;
    if (m_band)
        connect(m_band, &Band::toolsChanged, this, &BandView::rebuild);
    rebuild();
}

void BandView::clearPlacements()
{
    qDeleteAll(m_placements);
    m_placements.clear();
}

void BandView::rebuild()
{
    clearPlacements();
    if (!m_band || !m_container)
        return;
    for (Tool *tool : m_band->tools())
        m_placements.append(new ToolPlacement(m_bar, tool, m_container));
}

} // namespace commandbar
