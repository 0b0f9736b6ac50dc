#include "client/mainwindow/reportband.h"

#include "client/core/browserpane.h"
#include "client/core/clientfailure.h"
#include "client/core/graphcontrol.h"
#include "client/core/notinstalled.h"
#include "client/mainwindow/mdipendrel.h"
#include "client/mainwindow/resourcestrings.h"
#include "controls/commandbar/commandbar.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace mainwindow {

namespace {

pendrel::GraphControl &graph(mdiPendrel &main)
{
    pendrel::GraphControl *g = main.frmBody().GraphicalReports1();
    if (!g)
        throw pendrel::missingPart(QStringLiteral("The graph control"));
    return *g;
}

} // namespace

void ReportBand::checkOnly(const char *band, int first, int last, int checked)
{
    commandbar::Band *b = m_main.ab().band(QString::fromLatin1(band));
    for (int n = first; n <= last; ++n)
        b->tool(LoadResString(n))->setChecked(n == checked);
}

void ReportBand::graphItem(const QString &name)
{
    int item = 0;
    for (int n = 502; n <= 512 && !item; ++n) {
        if (n != 506 && LoadResString(n).compare(name, Qt::CaseInsensitive) == 0)
            item = n;
    }
    if (!item)
        return;
    commandbar::CommandBar &ab = m_main.ab();
    if (item <= 505) {
        graph(m_main).GraphTypeChange(item - 501);
        const bool shapes = item <= 503;
        ab.band(QStringLiteral("tbrReportBar"))
            ->tool(QStringLiteral("tbrDropComboShape"))
            ->setEnabled(shapes);
        checkOnly("tbrTypeBand", 502, 505, item);
        if (!shapes)
            checkOnly("tbrShapeBand", 507, 512, 507);
        return;
    }
    graph(m_main).GraphShapeChange(item - 506);
    checkOnly("tbrTypeBand", 502, 505, 502);
    checkOnly("tbrShapeBand", 507, 512, item);
}

void ReportBand::button3D(commandbar::Tool &tool)
{
    graph(m_main).Toggle3D();
    tool.setChecked(!tool.checked());
}

void ReportBand::buttonLegend(commandbar::Tool &tool)
{
    graph(m_main).TollgeLegend();
    tool.setChecked(!tool.checked());
}

void ReportBand::buttonSave()
{
    graph(m_main).GraphSave();
}

void ReportBand::buttonPrint()
{
    graph(m_main).GraphPrint();
}

int ReportBand::leadingPercent(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const auto match = number.match(text);
    if (!match.hasMatch())
        return 0;
    // Bounded first: a typed "1e10" has no int of its own.
    const double value =
        std::clamp(match.captured(1).toDouble(), double(std::numeric_limits<int>::min()),
                   double(std::numeric_limits<int>::max()));
    return int(std::nearbyint(value)); // the default rounding goes half to even
}

void ReportBand::OnComboChange(commandbar::Tool *tool)
{
    try {
        if (tool && tool->name() == QLatin1String("tbrCombo3D"))
            graph(m_main).Graph3DPercent(leadingPercent(tool->text()));
    } catch (const std::exception &e) {
        pendrel::reportFailure(QStringLiteral("Setting the graph's 3D depth"), e);
    }
}

} // namespace mainwindow
