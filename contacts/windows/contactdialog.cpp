#include "contacts/windows/contactdialog.h"

#include "contacts/windows/contactlists.h"
#include "contacts/windows/rowpopup.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/windowkeys.h"

namespace contavos {

ContactDialog::ContactDialog(Contavo &book, const QString &caption, const QSize &clientTwips,
                             QWidget *parent)
    : QDialog(parent), m_book(book), m_frame(this, clientTwips)
{
    setModal(true);
    setWindowTitle(caption);
}

ContactDialog::~ContactDialog()
{
    hide();
    for (rowlane::FListView *list : m_lists)
        list->CloseMe();
}

RowPopup *ContactDialog::popup()
{
    if (!m_popup)
        m_popup = new RowPopup(this);
    return m_popup;
}

pressel::FlatButton *ContactDialog::addButton(int which, const QString &caption, const QRect &twips,
                                              QWidget *container)
{
    pressel::FlatButton *b =
        container
            ? pickwell::DialogFrame::placeIn(container, pickwell::dialogButton(caption), twips)
            : pickwell::addDialogButton(m_frame, caption, twips);
    if (m_buttons.size() <= std::size_t(which))
        m_buttons.resize(std::size_t(which) + 1, nullptr);
    m_buttons[std::size_t(which)] = b;
    return b;
}

rowlane::FListView *ContactDialog::addList(const QRect &twips,
                                           const QList<QPair<QString, int>> &columns, bool headers,
                                           QWidget *container)
{
    auto *list = new rowlane::FListView;
    if (container)
        pickwell::DialogFrame::placeIn(container, list, twips);
    else
        m_frame.place(list, twips);
    setUpList(list, columns, headers);
    m_lists.push_back(list);
    return list;
}

pickwell::WindowKeys *ContactDialog::useKeys(int defaultButton)
{
    QList<pressel::FlatButton *> buttons;
    for (pressel::FlatButton *b : m_buttons)
        if (b)
            buttons << b;
    return new pickwell::WindowKeys(this, button(defaultButton), buttons);
}

void ContactDialog::chainTabs(const QList<QWidget *> &order)
{
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

} // namespace contavos
