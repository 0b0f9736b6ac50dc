#include "dialogs/dialogbutton.h"

#include "controls/flatbutton/flatbutton.h"
#include "dialogs/dialogframe.h"
#include "platform/style/colours.h"

namespace pickwell {

pressel::FlatButton *addDialogButton(const DialogFrame &frame, const QString &caption,
                                     const QRect &twips)
{
    auto *button = new pressel::FlatButton;
    frame.place(button, twips);
    button->setBackColor(platform::style::suiteColour());
    button->setHighlight(true);
    button->setAlign(pressel::acAlignCenter);
    button->setText(caption);
    return button;
}

} // namespace pickwell
