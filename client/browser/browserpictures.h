#pragma once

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

} // namespace browser
