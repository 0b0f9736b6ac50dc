#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

namespace gradient {

// What decides how a title bar is drawn: the window's width, its frame and caption
// metrics (pixels) and which caption buttons its style asks for.
struct CaptionMetrics
{
    int windowWidth = 0;
    int frame = 4; // border thickness: 4 sizable, 3 fixed
    bool fixedFrame = false;
    int captionHeight = 19;
    int buttonWidth = 18; // width of one caption button
    bool hasIcon = false;
    bool sysMenu = true;
    bool maximizeBox = true;
    bool minimizeBox = true;
    bool maximized = false;
};

enum class CaptionButton
{
    Close,
    Maximize,
    Restore,
    Minimize,
};

struct CaptionButtonPlace
{
    CaptionButton kind;
    QRect rect;
    bool enabled = true;
};

struct CaptionBand
{
    QRect rect;
    QColor colour;
};

// Where each piece of the title bar goes: colour bands from black at the left to a
// warm end colour at the right, 8 pixels wide each; the small icon; the caption text's
// rectangle; the caption buttons from the right edge leftwards.
struct CaptionLayout
{
    QList<CaptionBand> bands;
    QRect icon;
    QRect text;
    QList<CaptionButtonPlace> buttons;
};

CaptionLayout layoutCaption(const CaptionMetrics &m);

// Where the caption's text is drawn: its rectangle, ending before the first caption
// button, so that a long caption shortens instead of running under the buttons.
QRect captionTextRoom(const CaptionLayout &layout);

// The gradient's end colour: red 221, green 161, blue 2720 / 161.
inline constexpr double EndRed = 221;
inline constexpr double EndGreen = 161;
inline constexpr double EndBlue = 2720.0 / 161.0;

} // namespace gradient
