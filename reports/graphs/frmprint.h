#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPrinter;
class QRadioButton;
class QScrollBar;

namespace dropkin {
class FlatCombo;
}
namespace pickwell {
class DialogFrame;
class WindowKeys;
} // namespace pickwell
namespace pressel {
class FlatButton;
}

namespace plotwise {

// The printers the form offers, printer 0 first, and the printer of an entry.
struct ChartPrinters
{
    QStringList names;
    std::function<std::shared_ptr<QPrinter>(int index)> printer;

    // The machine's installed printers.
    static ChartPrinters installed();
};

// "Set Print Properties": the printer, the orientation, the four margins and
// the print detail for the chart the graph control shows; Print prints it.
class frmPrint : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrint(QWidget *chart, ChartPrinters printers = ChartPrinters::installed(),
                      QWidget *parent = nullptr);
    ~frmPrint() override;

    // The chart to print; Print and Cancel let go of it.
    QPointer<QWidget> TempGraphChart;

    void cmdPrint_Click();
    void cmdCancel_Click();

    dropkin::FlatCombo *fcmbPrinterList() const { return m_printers; }
    QRadioButton *optPortrait() const { return m_portrait; }
    QRadioButton *optLandscape() const { return m_landscape; }
    QLineEdit *txtLeft() const { return m_boxes[0]; }
    QLineEdit *txtRight() const { return m_boxes[1]; }
    QLineEdit *txtTop() const { return m_boxes[2]; }
    QLineEdit *txtBottom() const { return m_boxes[3]; }
    QLineEdit *txtDetail() const { return m_boxes[4]; }
    QScrollBar *sclLeft() const { return m_spins[0]; }
    QScrollBar *sclRight() const { return m_spins[1]; }
    QScrollBar *sclTop() const { return m_spins[2]; }
    QScrollBar *sclBottom() const { return m_spins[3]; }
    QScrollBar *sclDetail() const { return m_spins[4]; }
    pressel::FlatButton *cmdPrint() const { return m_print; }
    pressel::FlatButton *cmdCancel() const { return m_cancel; }

private:
    void setPreset(bool landscape);

    std::unique_ptr<pickwell::DialogFrame> m_frame;
    ChartPrinters m_printerList;
    dropkin::FlatCombo *m_printers = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
    QLineEdit *m_boxes[5] = {};
    QScrollBar *m_spins[5] = {};
    pressel::FlatButton *m_print = nullptr;
    pressel::FlatButton *m_cancel = nullptr;
    pickwell::WindowKeys *m_keys = nullptr;
};

} // namespace plotwise
