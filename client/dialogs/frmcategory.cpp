#include "client/dialogs/frmcategory.h"

#include "client/core/browserwindow.h"
#include "client/core/categories.h"
#include "client/core/clientfailure.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"
#include "client/dialogs/busypointer.h"
#include "client/dialogs/frmaddcategory.h"
#include "client/dialogs/listkey.h"
#include "client/dialogs/picklist.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/cdlg.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace clientdialogs {

namespace {

} // namespace

frmCategory::frmCategory(BrowserWindow &browser, QWidget *owner)
    : frmCategory(browser, owner, std::nullopt)
{
}

frmCategory::frmCategory(BrowserWindow &browser, qint32 threadId, QWidget *owner)
    : frmCategory(browser, owner, std::optional<qint32>(threadId))
{
}

frmCategory::frmCategory(BrowserWindow &browser, QWidget *owner, std::optional<qint32> threadId)
    : QDialog(owner), m_browser(browser), m_frame(this, PickList::ClientTwips)
{
    const PickList parts = PickList::place(this, m_frame);
    m_list = parts.list;
    m_ok = parts.ok;
    m_cancel = parts.cancel;
    setWindowTitle(QStringLiteral("Category"));
    m_list->viewport()->installEventFilter(this);
    connect(m_ok, &pressel::FlatButton::Click, this, &frmCategory::ok);
    load(threadId);
}

frmCategory::~frmCategory() = default;

void frmCategory::load(std::optional<qint32> threadId)
{
    pendrel::trapped(QStringLiteral("Listing the categories"), 0, [&] {
        for (const pendrel::Category &category : pendrel::Categories::list())
            m_list->ListItems().Add(keyOf(category.id), category.name);
        // The thread current now is the one edited, whatever is selected later.
        const pendrel::Message *message = threadId ? nullptr : m_browser.MessageObj();
        m_list->setCheckboxes(threadId ? *threadId != 0 : message != nullptr);
        if (!threadId && !message)
            return 0;
        m_threadId = threadId ? *threadId : message->ThreadId();
        if (m_threadId == 0)
            return 0;
        int position = 0;
        for (qint32 id : pendrel::Categories::linksOf(m_threadId)) {
            ++position;
            if (!m_list->ListItems().contains(keyOf(id)))
                continue;
            rowlane::ListItem item = m_list->ListItems().Item(keyOf(id));
            item.setChecked(true);
            item.setTag(position);
        }
        return 0;
    });
}

qint32 frmCategory::selectedId() const
{
    const rowlane::ListItem item = m_list->SelectedItem();
    return item.isNull() ? 0 : idOfKey(item.Key());
}

void frmCategory::ok()
{
    bool saved = true;
    if (m_threadId != 0) {
        BusyPointer busy;
        QList<qint32> added;
        QList<qint32> removed;
        for (int i = 1; i <= m_list->ListItems().Count(); ++i) {
            const rowlane::ListItem item = m_list->ListItems().Item(i);
            const bool linked = item.Tag().isValid();
            if (linked && !item.Checked())
                removed << idOfKey(item.Key());
            else if (!linked && item.Checked())
                added << idOfKey(item.Key());
        }
        if (!added.isEmpty() || !removed.isEmpty())
            saved = pendrel::Categories::saveLinks(m_threadId, added, removed);
    }
    // A failed save was shown; the checks stay for another try.
    if (saved)
        accept();
}

void frmCategory::AddCategory()
{
    frmAddCategory(*this, true).exec();
}

void frmCategory::EditCategory()
{
    frmAddCategory(*this, false).exec();
}

void frmCategory::DeleteCategory()
{
    const qint32 id = selectedId();
    if (id == 0)
        return;
    if (pickwell::dialogs().showdialog(pendrel::ClientTexts::DeleteCategory, QString(),
                                       pickwell::PendrelYesNo,
                                       pickwell::PendrelCritical) != pickwell::AnswerYes)
        return;
    BusyPointer busy;
    if (pendrel::Categories::remove(id) == pendrel::CategoryOutcome::Done)
        m_list->ListItems().Remove(keyOf(id));
}

void frmCategory::categoryAdded(qint32 id, const QString &name)
{
    m_list->ListItems().Add(keyOf(id), name);
}

void frmCategory::categoryRenamed(qint32 id, const QString &name)
{
    if (m_list->ListItems().contains(keyOf(id)))
        m_list->ListItems().Item(keyOf(id)).setText(name);
}

bool frmCategory::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        m_browser.popUpCategoryBand(!m_list->SelectedItem().isNull());
    return QDialog::eventFilter(watched, event);
}

void frmCategory::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ok();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace clientdialogs
