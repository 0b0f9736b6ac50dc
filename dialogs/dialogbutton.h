#pragma once

#include <QRect>
#include <QString>

namespace pressel {
class FlatButton;
}

namespace pickwell {

class DialogFrame;

// A framed flat button of a dialog, at its designed place in twips.
pressel::FlatButton *addDialogButton(const DialogFrame &frame, const QString &caption,
                                     const QRect &twips);

} // namespace pickwell
