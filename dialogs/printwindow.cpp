#include "dialogs/printwindow.h"

#include "dialogs/cdlg.h"
#include "dialogs/dialogstate.h"
#include "dialogs/opensavewindow.h"
#include "platform/style/twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>

namespace pickwell {

const QString PrintWindow::PdfPrinterName = QStringLiteral("PDF file");

namespace {

QGroupBox *group(const QString &title)
{
    auto *box = new QGroupBox(title);
    return box;
}

} // namespace

std::optional<int> PrintWindow::wholeNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > MaxNumber)
        return std::nullopt;
    return n;
}

PrintWindow::PrintWindow(QPrinter &printer)
    : m_printer(printer), m_startName(printer.printerName()),
      m_startPdf(printer.outputFormat() == QPrinter::PdfFormat)
{
    m_frame = std::make_unique<DialogFrame>(this, QSize(3975, 2985));
    setWindowTitle(QStringLiteral("Quorvel Print Dialog"));
    DialogState &s = dialogState();
    s.firstPage = 0;
    s.lastPage = 0;

    QGroupBox *printerFrame = group(QStringLiteral("Printer"));
    m_frame->place(printerFrame, {30, 0, 3945, 585});
    auto *name = DialogFrame::placeIn(printerFrame, new QLabel(QStringLiteral("&Name")),
                                      {90, 240, 540, 255});
    m_printers = DialogFrame::placeIn(printerFrame, new QComboBox, {660, 210, 2265, 300});
    name->setBuddy(m_printers);
    m_properties = DialogFrame::placeIn(
        printerFrame, new QPushButton(QStringLiteral("P&roperties")), {2970, 210, 930, 300});

    QGroupBox *copiesFrame = group(QStringLiteral("Copies"));
    m_frame->place(copiesFrame, {30, 600, 3945, 645});
    auto *copies = DialogFrame::placeIn(
        copiesFrame, new QLabel(QStringLiteral("N&umber Of Copies To Be Printed")),
        {90, 240, 2880, 255});
    m_copies = DialogFrame::placeIn(copiesFrame, new QLineEdit(QStringLiteral("1")),
                                    {3000, 210, 615, 300});
    copies->setBuddy(m_copies);
    m_copiesScroll =
        DialogFrame::placeIn(copiesFrame, new QScrollBar(Qt::Vertical), {3600, 210, 285, 300});
    m_copiesScroll->setRange(1, MaxNumber);
    m_copiesScroll->setValue(1);
    m_copiesScroll->setSingleStep(1);
    m_copiesScroll->setPageStep(3);
    // The bar counts up when its upper arrow is pressed.
    m_copiesScroll->setInvertedControls(true);
    m_copiesScroll->setInvertedAppearance(true);

    QGroupBox *rangeFrame = group(QStringLiteral("Print Range"));
    m_frame->place(rangeFrame, {30, 1260, 3945, 645});
    m_all = DialogFrame::placeIn(rangeFrame, new QRadioButton(QStringLiteral("&All In Range")),
                                 {60, 240, 1365, 255});
    m_pages = DialogFrame::placeIn(rangeFrame, new QRadioButton(QStringLiteral("Pages &From")),
                                   {1410, 240, 1320, 255});
    m_from = DialogFrame::placeIn(rangeFrame, new QLineEdit, {2745, 210, 420, 300});
    DialogFrame::placeIn(rangeFrame, new QLabel(QStringLiteral("To")), {3225, 240, 210, 255});
    m_to = DialogFrame::placeIn(rangeFrame, new QLineEdit, {3450, 210, 420, 300});
    m_all->setChecked(true);
    m_from->setEnabled(false);
    m_to->setEnabled(false);

    QGroupBox *orientationFrame = group(QStringLiteral("Orientation"));
    m_frame->place(orientationFrame, {30, 1920, 3945, 645});
    m_portrait = DialogFrame::placeIn(
        orientationFrame, new QRadioButton(QStringLiteral("&Portrait")), {60, 240, 1200, 255});
    m_landscape = DialogFrame::placeIn(
        orientationFrame, new QRadioButton(QStringLiteral("&Landscape")), {2400, 240, 1455, 255});
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)
        ->setChecked(true);

    m_ok = new QPushButton(QStringLiteral("&OK"));
    m_frame->place(m_ok, {30, 2610, 1005, 345});
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));
    m_frame->place(m_cancel, {2910, 2610, 1035, 345});
    m_ok->setDefault(true);

    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
        m_printers->addItem(info.printerName());
    m_printers->addItem(PdfPrinterName);
    m_printers->setCurrentIndex(m_startPdf || m_startName.isEmpty()
                                    ? m_printers->count() - 1
                                    : std::max(0, m_printers->findText(m_startName)));
    pick(m_printers->currentIndex());

    connect(m_printers, &QComboBox::activated, this, &PrintWindow::pick);
    connect(m_properties, &QPushButton::clicked, this, &PrintWindow::properties);
    connect(m_copiesScroll, &QScrollBar::valueChanged, this,
            [this](int value) { m_copies->setText(QString::number(value)); });
    connect(m_all, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        m_from->clear();
        m_to->clear();
        m_from->setEnabled(false);
        m_to->setEnabled(false);
    });
    connect(m_pages, &QRadioButton::toggled, this, [this](bool on) {
        m_from->setEnabled(on);
        m_to->setEnabled(on);
    });
    connect(m_ok, &QPushButton::clicked, this, &PrintWindow::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &PrintWindow::reject);
    for (QLineEdit *box : {m_copies, m_from, m_to})
        box->installEventFilter(this);
}

PrintWindow::~PrintWindow() = default;

void PrintWindow::pick(int index)
{
    // A pick always applies; Cancel puts the first printer back.
    select(m_printers->itemText(index));
}

void PrintWindow::select(const QString &name)
{
    if (name == PdfPrinterName) {
        // The file is asked for when the dialog is confirmed.
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        return;
    }
    m_printer.setOutputFormat(QPrinter::NativeFormat);
    m_printer.setPrinterName(name);
}

void PrintWindow::properties()
{
    if (m_printer.outputFormat() == QPrinter::PdfFormat && !m_printer.isValid()) {
        dialogs().showdialog(QStringLiteral("Could not Open"), QString(), PendrelOkOnly, 0);
        return;
    }
    QPageSetupDialog sheet(&m_printer, this);
    sheet.exec();
}

bool PrintWindow::holdsAllowedNumber(QLineEdit *box) const
{
    const bool empty = box->text().trimmed().isEmpty();
    return wholeNumber(box->text()) || (empty && box != m_copies) || !box->isEnabled();
}

void PrintWindow::refuseNumber(QLineEdit *box)
{
    // The focus stays in the box until it holds a whole number.
    if (box == m_copies)
        box->setText(QStringLiteral("1"));
    else
        box->clear();
    QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
}

bool PrintWindow::choosePdfFile()
{
    // The save window writes its outcome to the library's state: the caller's
    // last open or save outcome is put back afterwards.
    DialogState &s = dialogState();
    const DialogState before = s;
    s.filterList = QStringList{QStringLiteral("pdf")};
    s.filterListSet = true;
    QString path;
    {
        OpenSaveWindow window(OpenSaveWindow::SaveMode, QStringLiteral("Quorvel Save Dialog"));
        const QFileInfo last(m_printer.outputFileName());
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!m_printer.outputFileName().isEmpty() && last.absoluteDir().exists())
            folder = last.absolutePath();
        else if (!QDir(folder).exists())
            folder = QDir::homePath();
        window.listFolder(folder);
        window.nameBox()->setText(
            m_printer.outputFileName().isEmpty() ? QStringLiteral("Quorvel.pdf") : last.fileName());
        if (window.exec() == QDialog::Accepted && !s.chosenFile.isEmpty())
            path = QDir(s.chosenFolder).filePath(s.chosenFile);
    }
    s.chosenFolder = before.chosenFolder;
    s.chosenFile = before.chosenFile;
    s.filterList = before.filterList;
    s.filterListSet = before.filterListSet;
    s.chosenFilterIndex = before.chosenFilterIndex;
    if (path.isEmpty())
        return false;
    m_printer.setOutputFileName(path);
    return true;
}

void PrintWindow::confirm()
{
    // The checks of leaving each box, for Enter on OK and the access key too.
    for (QLineEdit *box : {m_copies, m_from, m_to}) {
        if (!holdsAllowedNumber(box)) {
            refuseNumber(box);
            return;
        }
    }
    const std::optional<int> from = wholeNumber(m_from->text());
    const std::optional<int> to = wholeNumber(m_to->text());
    if (m_pages->isChecked() && from && to && *from > *to) {
        dialogs().showdialog(QStringLiteral("The first page must not come after the last page"),
                             QString(), PendrelOkOnly, 0);
        m_from->setFocus();
        return;
    }
    if (m_printer.outputFormat() == QPrinter::PdfFormat && !choosePdfFile())
        return;
    m_printer.setCopyCount(wholeNumber(m_copies->text()).value_or(1));
    m_printer.setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait);
    DialogState &s = dialogState();
    s.printOutcome = 1;
    if (m_pages->isChecked()) {
        s.firstPage = from.value_or(0);
        s.lastPage = to.value_or(0);
    }
    accept();
}

void PrintWindow::reject()
{
    if (m_startPdf)
        select(PdfPrinterName);
    else
        select(m_startName);
    dialogState().printOutcome = 2;
    QDialog::reject();
}

bool PrintWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::FocusOut && isVisible() &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason &&
        !holdsAllowedNumber(box))
        refuseNumber(box);
    return QDialog::eventFilter(watched, event);
}

} // namespace pickwell
