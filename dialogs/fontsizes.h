#pragma once

#include <QList>
#include <QString>

namespace pickwell {

// The sizes the font dialog offers for a face: the fixed list of a raster
// face (Courier, Fixedsys, Ms Sans Serif, System, Terminal, Small Fonts,
// letter case aside), else the standard list 8 to 78.
class FontSizes
{
public:
    static QList<int> standard();
    static bool isRaster(const QString &face);
    static QList<int> forFace(const QString &face);
};

} // namespace pickwell
