#include "client/dialogs/frmaddcategory.h"

#include "client/core/categories.h"
#include "client/dialogs/busypointer.h"
#include "client/dialogs/frmcategory.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/dialogbutton.h"

#include <QLabel>
#include <QLineEdit>

namespace clientdialogs {

frmAddCategory::frmAddCategory(frmCategory &categories, bool blnAddCategory)
    : QDialog(&categories), m_categories(categories), m_add(blnAddCategory),
      m_renamedId(categories.selectedId()), m_frame(this, QSize(4200, 1380)),
      m_label(new QLabel(QStringLiteral("Category"))), m_name(new QLineEdit),
      m_ok(pickwell::addDialogButton(m_frame, QStringLiteral("OK"), QRect(1680, 900, 1140, 345))),
      m_cancel(
          pickwell::addDialogButton(m_frame, QStringLiteral("Cancel"), QRect(2940, 900, 1140, 345)))
{
    setModal(true);
    m_frame.place(m_label, QRect(120, 180, 900, 285));
    m_frame.place(m_name, QRect(1080, 150, 3000, 315));
    m_label->setBuddy(m_name);
    m_name->setFrame(false);
    m_name->setMaxLength(255);
    if (!m_add) {
        const rowlane::ListItem item = categories.lstCategory()->SelectedItem();
        if (!item.isNull())
            m_name->setText(item.Text().trimmed());
    }
    connect(m_name, &QLineEdit::returnPressed, this, &frmAddCategory::ok);
    connect(m_ok, &pressel::FlatButton::Click, this, &frmAddCategory::ok);
    connect(m_cancel, &pressel::FlatButton::Click, this, &QDialog::reject);
    m_name->setFocus();
}

frmAddCategory::~frmAddCategory() = default;

void frmAddCategory::ok()
{
    const QString name = m_name->text().trimmed();
    using pendrel::CategoryOutcome;
    const BusyPointer busy;
    if (m_add) {
        const pendrel::CategoryAdded added = pendrel::Categories::add(name);
        if (added.outcome == CategoryOutcome::Failed)
            return; // shown; stays open for a corrected name
        if (added.outcome == CategoryOutcome::Done)
            m_categories.categoryAdded(added.id, name);
    } else {
        const CategoryOutcome renamed = pendrel::Categories::rename(m_renamedId, name);
        if (renamed == CategoryOutcome::Failed)
            return;
        if (renamed == CategoryOutcome::Done)
            m_categories.categoryRenamed(m_renamedId, name);
    }
    accept();
}

} // namespace clientdialogs
