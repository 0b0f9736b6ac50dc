#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace pressel {

enum AlignConstants : int
{
    acAlignLeft = 1,
    acAlignCenter = 2,
};

// The suite's flat push button: an optional picture and a one-line caption on a plain
// surface, a one-pixel frame while the pointer is over it (or always, with Highlight),
// and an optional sizing grip on its right edge that makes a row of them resizable
// column headers.
//
// Positions and sizes of the button and of its elements are in twips (15 to the
// pixel). Mouse events carry the suite's codes (Button: 1 left, 2 right, 4 middle;
// Shift: 1 Shift, 2 Ctrl, 4 Alt) and X, Y in twips relative to the element under the
// pointer. Enabled is the widget's own enabled state: a disabled button raises nothing.
// A double-click is one click: its second press and release raise nothing.
class FlatButton : public QWidget
{
    Q_OBJECT
public:
    explicit FlatButton(QWidget *parent = nullptr);

    // Width becomes X, or the minimum width when X does not exceed it; raises Splited.
    void SizeControls(float X);

    QString Text() const { return m_text; }
    void setText(const QString &text);

    QPixmap GetPicture() const { return m_picture; }
    // A null pixmap clears the picture.
    void SetPicture(const QPixmap &vNewValue = QPixmap());

    // The frame's pressed and raised looks, and the pointer's arrival (Check true: no
    // leave check is started). The leave check waits for the pointer to leave the
    // button, and ends at once when the pointer is elsewhere already.
    void MouseDown();
    void MouseUp();
    void MouseMove(bool Check = false);

    // Invalid until set: the surface then has the palette's window colour.
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor &colour);

    bool Highlight() const { return m_highlight; }
    void setHighlight(bool on) { m_highlight = on; }

    bool Splitter() const { return m_splitter; }
    void setSplitter(bool on);

    int HGap() const { return m_hGap; }
    void setHGap(int gap) { m_hGap = gap; }
    int VGap() const { return m_vGap; }
    void setVGap(int gap) { m_vGap = gap; }

    int Align() const { return m_align; }
    void setAlign(int mode);

    // The suite's MinimumWidth (twips); QWidget's setMinimumWidth keeps its own meaning.
    int MinimumWidth() const { return m_minimumWidth; }
    void letMinimumWidth(int twips) { m_minimumWidth = twips; }

    bool Enabled() const { return isEnabled(); }

    // True keeps the width aside and makes the button 0 wide; False gives it back.
    bool Hide() const { return m_hidden; }
    void setHide(bool hidden);

    // The button's place in its container, in twips.
    float Left() const { return m_left; }
    float Top() const { return m_top; }
    float Width() const { return m_width; }
    float Height() const { return m_height; }
    void setLeft(float twips);
    void setTop(float twips);
    void setWidth(float twips);
    void setHeight(float twips);

    // What the host's container keeps for each control: a free text and the index of the
    // control in a set of like controls.
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    // The elements' places on the surface, in twips.
    QRectF pictureRect() const { return m_pictureRect; }
    QRectF captionRect() const { return m_captionRect; }
    QRectF gripRect() const;
    bool frameShown() const { return m_frameShown; }
    bool hovering() const { return m_hovering; }

    static constexpr float GripWidth = 45;
    static constexpr float GripHeight = 465;

    QSize sizeHint() const override;

signals:
    void Click();
    void Splited();
    void SplitterDblClick();
    void SplitterMouseDown(int Button, int Shift, float X, float Y);
    void SplitterMouseUp(int Button, int Shift, float X, float Y);
    void SplitterMouseMove(int Button, int Shift, float X, float Y);
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    enum class Element
    {
        Surface,
        Picture,
        Caption,
        Grip
    };
    Element elementAt(const QPointF &twips) const;
    QPointF relativeTo(Element element, const QPointF &twips) const;
    void layout();
    void checkLeave();
    void placeWidget();
    void setFrameColours(const QColor &topLeft, const QColor &bottomRight);

    QString m_text;
    QString m_tag;
    int m_index = 0;
    QPixmap m_picture;
    bool m_hasPicture = false;
    QColor m_backColor;
    bool m_highlight = false;
    bool m_splitter = false;
    int m_hGap = 0;
    int m_vGap = 0;
    int m_align = 0;
    int m_minimumWidth = 0;
    bool m_hidden = false;
    bool m_widthSaved = false;
    int m_savedWidth = 0;
    bool m_hovering = false;
    bool m_dragging = false;
    float m_dragWidth = 0;
    bool m_pressedOnSurface = false;
    bool m_doubleClickRelease = false;

    float m_left = 0;
    float m_top = 0;
    float m_width = 0;
    float m_height = 0;
    bool m_placing = false;

    QRectF m_pictureRect;
    QRectF m_captionRect;
    float m_gripLeft = 0;
    bool m_frameShown = true;
    QColor m_frameTopLeft;
    QColor m_frameBottomRight;
    bool m_leaveCheck = false;
};

} // namespace pressel
