#pragma once

#include "dialogs/dialogframe.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <vector>

namespace rowlane {
class FListView;
}
namespace pressel {
class FlatButton;
}
namespace pickwell {
class WindowKeys;
}

namespace contavos {

class Contavo;
class RowPopup;

// What the address book's dialogs share: the suite's frame, the book they
// work on, their flat buttons found by the window's own names, their lists
// (closed with the window), their right-click bands and one tab order.
class ContactDialog : public QDialog
{
    Q_OBJECT
public:
    // `which` is one of the window's `Button` names.
    pressel::FlatButton *button(int which) const { return m_buttons.at(std::size_t(which)); }
    RowPopup *popup();

protected:
    ContactDialog(Contavo &book, const QString &caption, const QSize &clientTwips, QWidget *parent);
    ~ContactDialog() override;

    // At its designed place on the client area, or in `container`.
    pressel::FlatButton *addButton(int which, const QString &caption, const QRect &twips,
                                   QWidget *container = nullptr);
    rowlane::FListView *addList(const QRect &twips, const QList<QPair<QString, int>> &columns,
                                bool headers = true, QWidget *container = nullptr);
    // Access keys for every button made so far, Enter for the default one.
    pickwell::WindowKeys *useKeys(int defaultButton);
    // Tab goes through these, in this order.
    void chainTabs(const QList<QWidget *> &order);

    Contavo &m_book;
    pickwell::DialogFrame m_frame;

private:
    std::vector<pressel::FlatButton *> m_buttons;
    std::vector<rowlane::FListView *> m_lists;
    RowPopup *m_popup = nullptr;
};

} // namespace contavos
