#pragma once

#include <QMenu>

namespace commandbar {

class BandView;
class CommandBar;

// A menu showing the band of a name: the drop-down of a menu-bar item, a
// sub-menu, the drop-down part of a toolbar button, or a band popped up at the
// pointer. The band is looked up each time the menu opens, so the band may be
// made after the tool that opens it, and the command bar is asked first
// whether it may open.
class BandMenu : public QMenu
{
    Q_OBJECT
public:
    BandMenu(CommandBar *bar, const QString &bandName, QWidget *parent);
    ~BandMenu() override;

    QString bandName() const { return m_bandName; }
    void setBandName(const QString &name);
    // Follows the band's tools from now on, before it is ever opened.
    void bindNow();

    void openAt(const QPoint &globalPos);

private:
    bool prepare();
    void aboutToOpen();

    CommandBar *m_bar;
    QString m_bandName;
    BandView *m_view;
    bool m_prepared = false;
    QAction *m_ownAction;
};

} // namespace commandbar
