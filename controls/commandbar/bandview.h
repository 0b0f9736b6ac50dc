#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace commandbar {

class Band;
class CommandBar;
class ToolPlacement;

// Keeps one widget (a menu bar, menu or toolbar) showing the tools of a band,
// in band order, as the band changes.
class BandView : public QObject
{
    Q_OBJECT
public:
    BandView(CommandBar *bar, QWidget *container);
    ~BandView() override;

    Band *band() const { return m_band; }
    void setBand(Band *band);

private:
    void rebuild();
    void clearPlacements();

    CommandBar *m_bar;
    QPointer<QWidget> m_container;
    QPointer<Band> m_band;
    QList<ToolPlacement *> m_placements;
};

} // namespace commandbar
