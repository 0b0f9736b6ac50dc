#include "console/windows/formpage.h"

#include "controls/flatbutton/flatbutton.h"
#include "controls/menublock/block.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/dialogframe.h"
#include "platform/style/colours.h"
#include "platform/style/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace wardell {

namespace style = platform::style;

FormPage::FormPage(QWidget *page, QObject *filter) : m_page(page), m_filter(filter) {}

FormPage::~FormPage() = default;

QLineEdit *FormPage::box(const QRect &twips, int maxLength)
{
    auto *box = new QLineEdit(m_page);
    box->setGeometry(style::toPixels(twips));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->installEventFilter(m_filter);
    auto block = std::make_unique<hushpoint::Block>();
    block->sethWnd(box);
    m_blocks.push_back(std::move(block));
    return box;
}

QLabel *FormPage::label(const QString &text, const QRect &twips, bool heading)
{
    auto *label =
        new QLabel(QString(text).replace(QLatin1String("&&"), QLatin1String("&")), m_page);
    label->setGeometry(style::toPixels(twips));
    if (heading) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    return label;
}

QCheckBox *FormPage::check(const QString &text, const QRect &twips)
{
    auto *check = new QCheckBox(text, m_page);
    check->setGeometry(style::toPixels(twips));
    return check;
}

QList<pressel::FlatButton *> FormPage::buttonRow(const pickwell::DialogFrame &frame,
                                                 const QRect &first, int step,
                                                 const QList<QString> &captions)
{
    QList<pressel::FlatButton *> buttons;
    QRect place = first;
    for (const QString &caption : captions) {
        pressel::FlatButton *button = pickwell::addDialogButton(frame, caption, place);
        place.translate(step, 0);
        button->setFocusPolicy(Qt::StrongFocus);
        buttons.append(button);
    }
    return buttons;
}

} // namespace wardell
