#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <optional>

namespace controls {

// A window's set of small pictures, numbered from 1 and optionally keyed, that its
// controls name by number or key (combo entries, menu items). The window owns it as a
// child; its object name is the list's Name.
class ImageList : public QObject
{
    Q_OBJECT
public:
    explicit ImageList(QObject *parent = nullptr);

    QString Name() const { return objectName(); }

    // Appends a picture; a key already present (any letter case) is refused with
    // nothing added. Returns the picture's number, or 0 when refused.
    int Add(const QPixmap &picture, const QString &key = QString());
    int Count() const { return int(m_images.size()); }

    // The picture at a 1-based number or under a key; none for 0, a number out of
    // range, an unknown key or an empty value.
    std::optional<QPixmap> ListImages(const QVariant &indexOrKey) const;

private:
    struct Image
    {
        QPixmap picture;
        QString key;
    };
    QList<Image> m_images;
};

} // namespace controls
