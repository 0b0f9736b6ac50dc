#pragma once

#include "controls/imagelist/imagelist.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

class QListView;

namespace controls {
class WindowHook;
} // namespace controls

namespace dropkin {

class DropDownDelegate;
class FlatCombo;
class FlatItems;

// The list that a flat combo opens under itself: one owner-drawn row per entry, a flat
// scroll bar when the rows do not fit. It closes when an entry is chosen (button
// released on the list, or Enter), on Escape, on a press anywhere else, or when the
// program loses activation; a choice is handed to the combo after it has closed.
class FlatDropDown : public QWidget
{
    Q_OBJECT
public:
    FlatDropDown(FlatCombo *combo, FlatItems *items);
    ~FlatDropDown() override;

    // True from the moment the window closes until the combo opens it again.
    bool blnHidden() const { return m_hidden; }
    void setblnHidden(bool hidden) { m_hidden = hidden; }
    FlatCombo *FlatComboObj() const { return m_combo; }
    controls::ImageList *ImageList1() const { return m_images; }
    void setImageList1(controls::ImageList *list);

    // Closes without choosing.
    void DropDownClose();

    // Our own: shows the window with its top-left corner at `topLeft` (screen pixels)
    // and returns when it has closed; true when an entry was chosen.
    bool runAt(const QPoint &topLeft);
    QListView *lstDropDown() const { return m_list; }
    // The row selected in the list, from 0; -1 for none.
    int ListIndex() const;
    void setListIndex(int row);

signals:
    void closed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void onListMessage(QObject *window, QEvent *event, bool *nodef);
    void choose();

    QPointer<FlatCombo> m_combo;
    FlatItems *m_items;
    QListView *m_list;
    DropDownDelegate *m_delegate;
    QPointer<controls::ImageList> m_images;
    std::unique_ptr<controls::WindowHook> m_listHook;
    QTimer m_closeTimer;
    bool m_hidden = false;
    bool m_chosen = false;
};

} // namespace dropkin
