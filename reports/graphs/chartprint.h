#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace plotwise {

// What the print form hands to the printer: margins in millimetres, the
// chart's share of the printable height in per cent ("detail").
struct ChartPrintSettings
{
    int left = 15;
    int right = 15;
    int top = 29;
    int bottom = 29;
    int detail = 15;
    bool landscape = true;
};

// The leading number of a box's text, rounded to a whole number; 0 when the
// text does not begin with one (" 12 mm" is 12, "abc" is 0).
int leadingNumber(const QString &text);

// Prints the chart on one page of the printer with those settings; the
// chart keeps its proportions inside its share of the page. Throws ComError
// when the printer cannot be used.
void printChart(QWidget &chart, QPrinter &printer, const ChartPrintSettings &settings);

} // namespace plotwise
