#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace pickwell {

// The print dialog, `frm_printer`: the printer (the machine's printers and a
// PDF file), copies, a page range and the orientation. A pick in the printer
// list applies to the library's printer at once; Cancel, Escape and the close
// box put back the printer the dialog started with and give the outcome 2,
// OK checks the numbers as leaving their boxes does, asks for the PDF file
// when that printer is picked, writes copies and orientation and gives 1 with
// the page range.
class PrintWindow : public QDialog
{
    Q_OBJECT
public:
    static const QString PdfPrinterName; // "PDF file"
    static constexpr int MaxNumber = 9999;

    explicit PrintWindow(QPrinter &printer);
    ~PrintWindow() override;

    QComboBox *printerBox() const { return m_printers; }
    QPushButton *propertiesButton() const { return m_properties; }
    QLineEdit *copiesBox() const { return m_copies; }
    QScrollBar *copiesScroll() const { return m_copiesScroll; }
    QRadioButton *allOption() const { return m_all; }
    QRadioButton *pagesOption() const { return m_pages; }
    QLineEdit *fromBox() const { return m_from; }
    QLineEdit *toBox() const { return m_to; }
    QRadioButton *portraitOption() const { return m_portrait; }
    QRadioButton *landscapeOption() const { return m_landscape; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    // The number a box holds when it is a whole number from 1 to MaxNumber.
    static std::optional<int> wholeNumber(const QString &text);

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pick(int index);
    void select(const QString &name);
    void properties();
    void confirm();
    // The checks a box's number passes when the box is left.
    bool holdsAllowedNumber(QLineEdit *box) const;
    void refuseNumber(QLineEdit *box);
    // The PDF file, asked for in the save window (which asks before replacing
    // one); false when none was chosen.
    bool choosePdfFile();

    QPrinter &m_printer;
    QString m_startName;
    bool m_startPdf = false;
    std::unique_ptr<DialogFrame> m_frame;
    QComboBox *m_printers = nullptr;
    QPushButton *m_properties = nullptr;
    QLineEdit *m_copies = nullptr;
    QScrollBar *m_copiesScroll = nullptr;
    QRadioButton *m_all = nullptr;
    QRadioButton *m_pages = nullptr;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace pickwell
