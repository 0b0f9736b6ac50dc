#pragma once

#include <QPixmap>
#include <QStringList>

namespace controls {
class ImageList;
}

namespace browser {

// The keys of the browser window's picture list in order: the six of the
// design ("Maximizew" ... "Attachment2") and the 22 the load appends
// ("Contavo" ... "Views").
const QStringList &pictureKeys();

// Fills the list with the 28 pictures, 16 by 16, under their keys.
void fillPictures(controls::ImageList &list);

// The picture of `key`; ComError 35601 when the list lacks it, so the step
// that asked for it fails as its other failures do.
QPixmap listPicture(const controls::ImageList &list, const QString &key);

} // namespace browser
