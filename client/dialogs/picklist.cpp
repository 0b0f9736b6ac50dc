#include "client/dialogs/picklist.h"

#include "client/dialogs/checklist.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/dialogframe.h"

#include <QDialog>

namespace clientdialogs {

PickList PickList::place(QDialog *dialog, const pickwell::DialogFrame &frame)
{
    PickList parts;
    parts.list = makeCheckList(nullptr);
    frame.place(parts.list, QRect(120, 120, 3600, 3300));
    parts.ok = pickwell::addDialogButton(frame, QStringLiteral("OK"), QRect(1320, 3540, 1140, 345));
    parts.cancel =
        pickwell::addDialogButton(frame, QStringLiteral("Cancel"), QRect(2580, 3540, 1140, 345));
    QObject::connect(parts.cancel, &pressel::FlatButton::Click, dialog, &QDialog::reject);
    parts.list->setFocus();
    return parts;
}

} // namespace clientdialogs
