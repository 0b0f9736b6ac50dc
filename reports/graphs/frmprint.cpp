#include "reports/graphs/frmprint.h"

#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "controls/flatscroll/flatscrollstyle.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/dialogframe.h"
#include "dialogs/messageboxrequest.h"
#include "dialogs/windowkeys.h"
#include "platform/core/comerror.h"
#include "platform/core/trapped.h"
#include "reports/graphs/chartprint.h"
#include "reports/graphs/graphmessage.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScrollBar>

namespace plotwise {

namespace {

const QString NoPrinters = QStringLiteral("No Printers Installed");

enum Box
{
    Left,
    Right,
    Top,
    Bottom,
    Detail,
};

// The message box shows its own icon for 16, as the print buttons ask.
constexpr int ButtonIcon = 16;

} // namespace

ChartPrinters ChartPrinters::installed()
{
    ChartPrinters p;
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo &info : printers)
        p.names << (info.description().isEmpty() ? info.printerName() : info.description());
    p.printer = [printers](int index) -> std::shared_ptr<QPrinter> {
        if (index < 0 || index >= printers.size())
            return nullptr;
        return std::make_shared<QPrinter>(printers.at(index), QPrinter::HighResolution);
    };
    return p;
}

frmPrint::frmPrint(QWidget *chart, ChartPrinters printers, QWidget *parent)
    : QDialog(parent), TempGraphChart(chart), m_printerList(std::move(printers))
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Set Print Properties"));
    try {
        m_frame = std::make_unique<pickwell::DialogFrame>(this, QSize(5460, 2775));
        auto *printerLabel = new QLabel(QStringLiteral("Printer Name"));
        printerLabel->setObjectName(QStringLiteral("lblPrinterName"));
        m_frame->place(printerLabel, {120, 150, 1200, 255});
        m_printers = new dropkin::FlatCombo;
        m_printers->setObjectName(QStringLiteral("fcmbPrinterList"));
        m_printers->setStyle(dropkin::fcscDropDown);
        m_frame->place(m_printers, {1380, 135, 3960, dropkin::FlatCombo::DesignHeight});
        printerLabel->setBuddy(m_printers);

        auto *orientation = new QGroupBox;
        orientation->setObjectName(QStringLiteral("fraPaperOrientation"));
        m_frame->place(orientation, {120, 570, 2520, 840});
        m_portrait = pickwell::DialogFrame::placeIn(
            orientation, new QRadioButton(QStringLiteral("Portrait Orientation")),
            {120, 150, 2280, 285});
        m_portrait->setObjectName(QStringLiteral("optPortrait"));
        m_landscape = pickwell::DialogFrame::placeIn(
            orientation, new QRadioButton(QStringLiteral("LandScape Orientation")),
            {120, 480, 2280, 285});
        m_landscape->setObjectName(QStringLiteral("optLandscape"));

        auto *detail = new QGroupBox;
        detail->setObjectName(QStringLiteral("fraDetail"));
        m_frame->place(detail, {120, 1500, 2520, 600});
        auto *margins = new QGroupBox;
        margins->setObjectName(QStringLiteral("fraMargin"));
        m_frame->place(margins, {2760, 570, 2580, 1530});

        const struct
        {
            const char *name, *caption;
        } rows[] = {{"Left", "Left Margin"},
                    {"Right", "Right Margin"},
                    {"Top", "Top Margin"},
                    {"Bottom", "Botton Margin"},
                    {"Detail", "Print Detail"}};
        for (int i = 0; i < 5; ++i) {
            QWidget *frame = i == Detail ? detail : margins;
            const int y = i == Detail ? 150 : 150 + i * 345;
            const QString name = QLatin1String(rows[i].name);
            auto *label = pickwell::DialogFrame::placeIn(
                frame, new QLabel(QLatin1String(rows[i].caption)), {120, y + 30, 1200, 255});
            label->setObjectName(QStringLiteral("lbl") +
                                 (i == Bottom ? QStringLiteral("Botton") : name));
            m_boxes[i] = pickwell::DialogFrame::placeIn(frame, new QLineEdit, {1380, y, 600, 300});
            m_boxes[i]->setObjectName(QStringLiteral("txt") + name);
            label->setBuddy(m_boxes[i]);
            m_spins[i] = pickwell::DialogFrame::placeIn(frame, new QScrollBar(Qt::Horizontal),
                                                        {2010, y, 450, 300});
            m_spins[i]->setObjectName(QStringLiteral("scl") + name);
            m_spins[i]->setRange(1, 99);
            m_spins[i]->setSingleStep(1);
            m_spins[i]->setPageStep(1);
            controls::FlatScrollStyle::apply(m_spins[i]);
            QLineEdit *box = m_boxes[i];
            connect(m_spins[i], &QScrollBar::valueChanged, box,
                    [box](int value) { box->setText(QString::number(value)); });
        }

        m_print =
            pickwell::addDialogButton(*m_frame, QStringLiteral("&Print"), {120, 2280, 1215, 375});
        m_print->setObjectName(QStringLiteral("cmdPrint"));
        m_cancel =
            pickwell::addDialogButton(*m_frame, QStringLiteral("&Cancel"), {4125, 2280, 1215, 375});
        m_cancel->setObjectName(QStringLiteral("cmdCancel"));
        m_print->setFocusPolicy(Qt::StrongFocus);
        m_cancel->setFocusPolicy(Qt::StrongFocus);
        m_keys = new pickwell::WindowKeys(this, m_print, {m_print, m_cancel});
        connect(m_print, &pressel::FlatButton::Click, this, &frmPrint::cmdPrint_Click);
        connect(m_cancel, &pressel::FlatButton::Click, this, &frmPrint::cmdCancel_Click);
        connect(m_portrait, &QRadioButton::clicked, this, [this] { setPreset(false); });
        connect(m_landscape, &QRadioButton::clicked, this, [this] { setPreset(true); });
        // The order a person fills the form in.
        QWidget *order[] = {
            m_printers->editPart(), m_portrait,   m_landscape,     m_boxes[Detail], m_boxes[Left],
            m_boxes[Right],         m_boxes[Top], m_boxes[Bottom], m_print,         m_cancel};
        for (std::size_t i = 1; i < std::size(order); ++i)
            setTabOrder(order[i - 1], order[i]);

        m_landscape->setChecked(true);
        setPreset(true);
        m_spins[Detail]->setValue(leadingNumber(m_boxes[Detail]->text()));
        const int count = int(m_printerList.names.size());
        for (int i = 0; i < count; ++i)
            m_printers->FlatItems()->Add(QString(), m_printerList.names.at(i));
        if (count < 1) {
            m_printers->setText(NoPrinters);
            return;
        }
        m_printers->setText(m_printerList.names.at(0));
        m_printers->setSelectedItem(m_printers->FlatItems()->Item(1));
    } catch (const std::exception &e) {
        ShowGraphMessage(platform::describeFailure(e), pickwell::PendrelCritical);
    }
}

frmPrint::~frmPrint() = default;

// The margins follow the orientation; the detail's spin bar keeps its place.
void frmPrint::setPreset(bool landscape)
{
    const int topBottom = landscape ? 29 : 38;
    const int values[] = {15, 15, topBottom, topBottom, 15};
    for (int i = 0; i < 5; ++i)
        m_boxes[i]->setText(QString::number(values[i]));
    for (int i = Left; i <= Bottom; ++i)
        m_spins[i]->setValue(leadingNumber(m_boxes[i]->text()));
}

void frmPrint::cmdPrint_Click()
{
    try {
        if (m_printerList.names.size() > 0) {
            ChartPrintSettings settings;
            settings.detail = leadingNumber(m_boxes[Detail]->text());
            settings.left = leadingNumber(m_boxes[Left]->text());
            settings.top = leadingNumber(m_boxes[Top]->text());
            settings.right = leadingNumber(m_boxes[Right]->text());
            settings.bottom = leadingNumber(m_boxes[Bottom]->text());
            settings.landscape = m_landscape->isChecked();
            const int index = m_printers->ListIndex();
            std::shared_ptr<QPrinter> printer =
                m_printerList.printer ? m_printerList.printer(index) : nullptr;
            if (!printer)
                throw platform::ComError(
                    482, QStringLiteral("Plotwise"),
                    QStringLiteral("There is no printer at entry %1 of the list.").arg(index + 1));
            if (!TempGraphChart)
                throw platform::ComError(91, QStringLiteral("Plotwise"),
                                         QStringLiteral("There is no chart to print."));
            printChart(*TempGraphChart, *printer, settings);
        } else {
            ShowGraphMessage(NoPrinters, ButtonIcon);
        }
    } catch (const std::exception &e) {
        ShowGraphMessage(platform::describeFailure(e), ButtonIcon);
    }
    TempGraphChart = nullptr;
    accept();
}

void frmPrint::cmdCancel_Click()
{
    TempGraphChart = nullptr;
    reject();
}

} // namespace plotwise
