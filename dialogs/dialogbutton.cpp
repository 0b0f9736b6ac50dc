#include "dialogs/dialogbutton.h"

#include "controls/flatbutton/flatbutton.h"
#include "dialogs/dialogframe.h"
#include "platform/style/colours.h"

namespace pickwell {

pressel::FlatButton *dialogButton(const QString &caption)
{
    auto *button = new pressel::FlatButton;
    button->setBackColor(platform::style::suiteColour());
    button->setHighlight(true);
    button->setAlign(pressel::acAlignCenter);
    button->setText(caption);
    return button;
}

pressel::FlatButton *addDialogButton(const DialogFrame &frame, const QString &caption,
                                     const QRect &twips)
{
    pressel::FlatButton *button = dialogButton(caption);
    frame.place(button, twips);
    return button;
}

} // namespace pickwell
