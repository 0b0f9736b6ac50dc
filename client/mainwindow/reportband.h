#pragma once

#include <QString>

namespace commandbar {
class Tool;
}

namespace mainwindow {

class mdiPendrel;

// The report band's commands: graph type and bar shape, 3D, legend, depth,
// save and print, on the browser window's graph control. The band's checks
// follow each call that succeeded.
class ReportBand
{
public:
    explicit ReportBand(mdiPendrel &main) : m_main(main) {}

    // A type or shape item, by its name (the item's string text, any capitals).
    void graphItem(const QString &name);
    void button3D(commandbar::Tool &tool);
    void buttonLegend(commandbar::Tool &tool);
    void buttonSave();
    void buttonPrint();
    // The percent combo changed; only "tbrCombo3D" itself, in these capitals, counts.
    void OnComboChange(commandbar::Tool *tool);

    // The usual numeric reading of a text's start, rounded half to even.
    static int leadingPercent(const QString &text);

private:
    void checkOnly(const char *band, int first, int last, int checked);

    mdiPendrel &m_main;
};

} // namespace mainwindow
