#pragma once

#include <QRect>
#include <QString>

namespace pickwell {
class DialogFrame;
}
namespace pressel {
class FlatButton;
}

namespace clientdialogs {

// A framed flat button of a dialog, at its designed place in twips.
pressel::FlatButton *addDialogButton(const pickwell::DialogFrame &frame, const QString &caption,
                                     const QRect &twips);

} // namespace clientdialogs
