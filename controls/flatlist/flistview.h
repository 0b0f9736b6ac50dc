#pragma once

#include "controls/flatlist/buttoncollection.h"
#include "controls/flatlist/listviewctrl.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;

namespace controls {
class WindowHook;
}

namespace pressel {
class FlatButton;
}

namespace rowlane {

// The suite's list control: a list (ListViewCtrl) under a strip of flat header buttons,
// one per column and a filler after them. The buttons resize columns with their grips,
// reorder them by drag and drop, and sort on a click with an up or down glyph; even
// rows are tinted. Hosts fill the list through ListViewCtrl, call Refresh after
// changing its columns and CloseMe before their window goes.
//
// Button i stands for list column i whatever the column's position. Sizes are in twips.
class FListView : public QWidget
{
    Q_OBJECT
public:
    explicit FListView(QWidget *parent = nullptr);
    ~FListView() override;

    // Rebuilds the header from the list's columns.
    void Refresh();
    // Header button Index and list column Index take the width x.
    void SizeControls(int Index, int x);
    // Lays the header buttons out in the columns' order.
    void ReArrange();
    rowlane::ListViewCtrl *ListViewCtrl() const { return m_list; }
    // The header buttons by column key (the filler by its index as text), in index order;
    // built on first use. Throws ComError 457 when two keys are alike.
    ButtonCollection &ColumnHeaders();
    // Rebuilds the position keys from the columns' current positions.
    void ReInitialize();
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor &colour);
    int View() const;
    void setView(int mode);
    bool HideGridColor() const { return m_hideGridColor; }
    void setHideGridColor(bool hide);
    void CloseMe();

    static qint32 MakeDWord(qint16 LoWord, qint16 HiWord);
    static qint16 LoWord(qint32 DWord);
    static qint16 HiWord(qint32 DWord);

    // Our own: the buttons by index from 1 (n + 1 is the filler), by position key, and
    // the pieces a person sees while dragging.
    int headerButtonCount() const { return int(m_buttons.size()); }
    pressel::FlatButton *headerButton(int index) const;
    const ButtonCollection &buttonsByPosition() const { return m_buttonsByPosition; }
    bool headerPressed() const { return m_headerPressed; }
    bool splitting() const { return m_splitting; }
    QWidget *splitterLine() const { return m_splitterLine; }
    QLabel *dropIndicator() const { return m_indicator; }
    QWidget *headerContainer() const { return m_container; }

signals:
    void ColumnClick(pressel::FlatButton *ColumnHeader, bool *CancelSort);
    void MouseDown(int Index, int Button, int Shift, float x, float y);
    void MouseUp(int Index, int Button, int Shift, float x, float y);
    void MouseMove(int Index, int Button, int Shift, float x, float y);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    pressel::FlatButton *makeButton(int index);
    void destroyButtons();
    void installHooks();
    void layoutHeader();
    void followHorizontalScroll();
    float stripOffset() const;
    bool isFiller(int index) const { return index == int(m_buttons.size()); }
    int buttonAt(const QPoint &globalPos) const;
    bool overList(const QPoint &globalPos) const;
    void updateTint();

    void onHeaderClick(int index);
    void sortOn(int index);
    void onGripDown(int index);
    void onGripMove(int index, float x);
    void onGripUp();
    void onSplited(int index);
    void showSortGlyph();
    void onMouseDown(int index, int button, int shift, float x, float y);
    void onMouseMove(int index, int button, int shift, float x, float y);
    void onMouseUp(int index, int button, int shift, float x, float y);
    void onDragEvent(QEvent *event, bool *nodef);
    void dragOver(int target);
    void dropOnButton(int target);
    void dropOnList();
    void hookLabelEditor(QWidget *editor);

    rowlane::ListViewCtrl *m_list;
    QWidget *m_container;
    QWidget *m_strip;
    QWidget *m_splitterLine;
    QLabel *m_indicator;
    QList<pressel::FlatButton *> m_buttons;
    ButtonCollection m_buttonsByPosition;
    std::optional<ButtonCollection> m_buttonsByKey;
    QColor m_backColor;
    bool m_hideGridColor = false;
    bool m_headerPressed = false;
    bool m_splitting = false;
    bool m_dragging = false;
    int m_dragSource = 0;
    QPoint m_pressedAt; // on the pressed button, in pixels
    int m_maxHeaderHeight = 0;
    float m_stripWidth = 100000;
    QPointer<pressel::FlatButton> m_lastSortButton;
    std::unique_ptr<controls::WindowHook> m_listHook;
    std::unique_ptr<controls::WindowHook> m_dragHook;
    std::unique_ptr<controls::WindowHook> m_labelEditHook;
};

} // namespace rowlane
