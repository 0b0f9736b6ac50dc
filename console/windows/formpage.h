#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace hushpoint {
class Block;
}
namespace pickwell {
class DialogFrame;
}
namespace pressel {
class FlatButton;
}

namespace wardell {

// The controls of a console dialog's page, placed by their designed twips.
// Its text boxes offer no context menu and report their focus and keys to
// the dialog (`filter`).
class FormPage
{
public:
    FormPage(QWidget *page, QObject *filter);
    ~FormPage();
    FormPage(const FormPage &) = delete;
    FormPage &operator=(const FormPage &) = delete;

    QWidget *widget() const { return m_page; }
    QLineEdit *box(const QRect &twips, int maxLength = 0);
    // A heading is bold. A doubled ampersand of the string table shows as one.
    QLabel *label(const QString &text, const QRect &twips, bool heading = false);
    QCheckBox *check(const QString &text, const QRect &twips);

    // The dialog's buttons in a row, each `step` twips right of the one before.
    static QList<pressel::FlatButton *> buttonRow(const pickwell::DialogFrame &frame,
                                                  const QRect &first, int step,
                                                  const QList<QString> &captions);

private:
    QWidget *m_page;
    QObject *m_filter;
    std::vector<std::unique_ptr<hushpoint::Block>> m_blocks;
};

} // namespace wardell
