#pragma once

#include <QString>

class QWidget;

namespace scrivo {

// Asks which picture to embed; the file's path, or empty when the user cancelled.
QString chooseObjectFile(QWidget *parent);

// The window's caption, by which tests find it.
inline const char *const InsertObjectCaption = "Insert Object";

} // namespace scrivo
