#pragma once

#include "controls/windowpainters/windowpainters.h"

#include <QMainWindow>
#include <memory>

class QMdiArea;

namespace commandbar {
class CommandBar;
class Tool;
} // namespace commandbar

namespace gazetto {

class frmGazetto;

// The viewer's frame (`frmMdiGazetto`, "Preview Window"): every report
// window is a child of it, and its menus and toolbar print, page and zoom
// the active one.
class frmMdiGazetto : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMdiGazetto(QWidget *parent = nullptr);
    ~frmMdiGazetto() override;

    void Prcloadcaptions();
    // Adds a report window as a child window.
    void addReportWindow(frmGazetto *window);
    frmGazetto *activeReportWindow() const;

    commandbar::CommandBar *ab() const { return m_ab; }
    commandbar::Tool *tool(const QString &name) const;
    QMdiArea *mdiArea() const { return m_area; }

    // The frame of the process, if one is open.
    static frmMdiGazetto *current();

private:
    void onToolClick(commandbar::Tool *tool);
    void cboZoomer_Click();
    void mnuPrint_Click();

    commandbar::CommandBar *m_ab;
    QMdiArea *m_area;
    frmGazetto *m_lastActive = nullptr;
    controls::WindowPainters m_painters; // the title bar and the icon menus
};

} // namespace gazetto
