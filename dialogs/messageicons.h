#pragma once

#include <QIcon>
#include <QPixmap>

namespace pickwell {

// The message box's pictures, drawn rather than loaded, at any size. Each is
// known by the number of the picture it stands for: 113 three diskettes, 118
// a question mark on a green disc, 120 a stop sign, 121 an information
// bubble, 122 a question bubble, 123 a warning triangle, 124 a cross on a red
// disc, 139 the envelope of the window's own icon.
class MessageIcons
{
public:
    // The picture of an icon type (1 to 10); any other type shows 121.
    static int pictureFor(int iconType);
    static QPixmap picture(int number, int size);
    static QIcon windowIcon();
};

} // namespace pickwell
