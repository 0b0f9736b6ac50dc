#include "controls/imagelist/imagelist.h"

namespace controls {

ImageList::ImageList(QObject *parent) : QObject(parent) {}

int ImageList::Add(const QPixmap &picture, const QString &key)
{
    if (!key.isEmpty()) {
        for (const Image &image : std::as_const(m_images))
            if (image.key.compare(key, Qt::CaseInsensitive) == 0)
                return 0;
    }
    m_images.append(Image{picture, key});
    return int(m_images.size());
}

std::optional<QPixmap> ImageList::ListImages(const QVariant &indexOrKey) const
{
    if (!indexOrKey.isValid() || indexOrKey.isNull())
        return std::nullopt;
    if (indexOrKey.typeId() == QMetaType::QString) {
        const QString key = indexOrKey.toString();
        if (key.isEmpty())
            return std::nullopt;
        for (const Image &image : m_images)
            if (image.key.compare(key, Qt::CaseInsensitive) == 0)
                return image.picture;
        return std::nullopt;
    }
    bool ok = false;
    const int number = indexOrKey.toInt(&ok);
    if (!ok || number < 1 || number > m_images.size())
        return std::nullopt;
    return m_images.at(number - 1).picture;
}

} // namespace controls
