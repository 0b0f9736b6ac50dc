#pragma once

#include "controls/flatcombo/flatitem.h"
#include "controls/imagelist/imagelist.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLineEdit;

namespace controls {
class WindowHook;
} // namespace controls

namespace dropkin {

class FlatDropDown;
class FlatItems;

enum FlatComboStyleConstants : qint32
{
    fcscSimple = 1,
    fcscDropDown = 2,
};

// The suite's flat combo: a one-line edit part with a flat drop button at its right
// end that opens a list of entries, each drawn in its own face, size, colour and
// picture. fcscSimple lets the user type; fcscDropDown takes text from the list only
// (Text still sets it). Sizes are in twips.
//
// Change: the edit part's text changed (typing, Text, a choice). DropDown: the list is
// about to open. Click: an entry was chosen, after the edit part took its text.
class FlatCombo : public QWidget
{
    Q_OBJECT
public:
    explicit FlatCombo(QWidget *parent = nullptr);
    ~FlatCombo() override;

    dropkin::FlatItems *FlatItems() const { return m_items; }

    controls::ImageList *ImageList() const { return m_imageList; }
    void setImageList(controls::ImageList *list);

    qint32 Style() const { return m_style; }
    void setStyle(qint32 style);

    int DropDownHeight() const;
    void setDropDownHeight(int twips);
    int DropDownWidth() const;
    void setDropDownWidth(int twips);

    // Shading of entries added from now on.
    bool GridColor() const { return m_gridColor; }
    void setGridColor(bool on) { m_gridColor = on; }

    // The entry at the list's selection; with none selected the first entry is
    // selected first. None on an empty list.
    FlatItemRef SelectedItem();
    // Selects the entry's row and puts its text in the edit part (Change, no Click).
    void setSelectedItem(const FlatItemRef &item);
    // The selected row from 0, -1 for none.
    int ListIndex() const;

    QString Text() const;
    // The list selection stays as it is.
    void setText(const QString &text);

    // Opens the list under the control and returns when it has closed.
    void ShowDropDown();

    QWidget *hwnd() const { return m_container; }
    bool Enabled() const { return isEnabled(); }

    // Library use: the drop-down's choice reaches the edit part, then Click.
    void CommitListSelection();

    // Our own: the parts a person sees.
    QLineEdit *editPart() const { return m_edit; }
    QWidget *dropButton() const { return m_button; }
    FlatDropDown *dropDown() const { return m_dropDown.get(); }

    // The width and height designed for the control.
    static constexpr int DesignWidth = 3285;
    static constexpr int DesignHeight = 270;

    QSize sizeHint() const override;

signals:
    void Change();
    void DropDown();
    void Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onEditMessage(QObject *window, QEvent *event, bool *nodef);
    void onButtonMessage(QObject *window, QEvent *event, bool *nodef);
    QRect dropDownPlace(const QPoint &below) const;

    dropkin::FlatItems *m_items;
    std::unique_ptr<FlatDropDown> m_dropDown;
    QWidget *m_container;
    QLineEdit *m_edit;
    QWidget *m_button;
    std::unique_ptr<controls::WindowHook> m_editHook;
    std::unique_ptr<controls::WindowHook> m_buttonHook;
    QPointer<controls::ImageList> m_imageList;
    qint32 m_style = 0;
    bool m_gridColor = true;
    // The sizes last set, in twips, while the window still has them.
    QSize m_dropDownTwips;
    bool m_heightSet = false;
    bool m_widthSet = false;
    bool m_open = false;
};

} // namespace dropkin
