#pragma once

#include <QRect>
#include <QString>

namespace pressel {
class FlatButton;
}

namespace pickwell {

class DialogFrame;

// A flat button in the suite's dialog look, not yet placed.
pressel::FlatButton *dialogButton(const QString &caption);

// A framed flat button of a dialog, at its designed place in twips.
pressel::FlatButton *addDialogButton(const DialogFrame &frame, const QString &caption,
                                     const QRect &twips);

} // namespace pickwell
