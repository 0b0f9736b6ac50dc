#pragma once

#include <QPixmap>

namespace user {

// The logon window's picture: a padlock, drawn at any size.
QPixmap logonPicture(int size);

} // namespace user
