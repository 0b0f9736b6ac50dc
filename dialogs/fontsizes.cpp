#include "dialogs/fontsizes.h"

#include <QMap>

namespace pickwell {

namespace {

const QMap<QString, QList<int>> &rasterSizes()
{
    static const QMap<QString, QList<int>> sizes = {
        {QStringLiteral("courier"), {10, 12, 15}},
        {QStringLiteral("fixedsys"), {9}},
        {QStringLiteral("ms sans serif"), {8, 10, 12, 14, 18}},
        {QStringLiteral("system"), {10}},
        {QStringLiteral("terminal"), {5, 6, 9, 12, 14}},
        {QStringLiteral("small fonts"), {5, 6, 9, 12, 14}}};
    return sizes;
}

} // namespace

QList<int> FontSizes::standard()
{
    return {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 78};
}

bool FontSizes::isRaster(const QString &face)
{
    return rasterSizes().contains(face.toLower());
}

QList<int> FontSizes::forFace(const QString &face)
{
    return rasterSizes().value(face.toLower(), standard());
}

} // namespace pickwell
