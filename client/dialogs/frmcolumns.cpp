#include "client/dialogs/frmcolumns.h"

#include "client/core/browserwindow.h"
#include "client/core/clientfailure.h"
#include "client/dialogs/checklist.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace clientdialogs {

namespace style = platform::style;

namespace {

pressel::FlatButton *headerOf(rowlane::FListView &list, const QString &caption)
{
    // The filler is never offered, so it is never looked for.
    for (int i = 1; i < list.headerButtonCount(); ++i)
        if (list.headerButton(i)->Tag() == caption)
            return list.headerButton(i);
    return nullptr;
}

} // namespace

frmColumns::frmColumns(QWidget *owner) : QWidget(owner, Qt::Window), m_columns(makeCheckList(this))
{
    setWindowTitle(QStringLiteral("Columns"));
    setAttribute(Qt::WA_DeleteOnClose);
    style::setBackground(this, style::tintColour());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_columns);
    resize(180, 240);
    connect(m_columns, &rowlane::ListViewCtrl::ItemCheck, this, &frmColumns::itemCheck);
    m_painters.attach(this);
}

frmColumns::~frmColumns()
{
    detachPainters();
}

void frmColumns::detachPainters()
{
    m_painters.detach();
}

rowlane::FListView *frmColumns::flvListView() const
{
    return m_listView;
}

void frmColumns::setFlvListView(rowlane::FListView *list)
{
    m_listView = list;
}

void frmColumns::Populate()
{
    pendrel::trapped(QStringLiteral("Listing the columns"), 0, [&] {
        // Filling checks items; only a person's check changes a column.
        const QSignalBlocker quiet(m_columns);
        m_columns->ListItems().Clear();
        if (!m_listView)
            return 0;
        for (int i = 1; i < m_listView->headerButtonCount(); ++i) {
            const pressel::FlatButton *header = m_listView->headerButton(i);
            if (header->Tag().trimmed().isEmpty())
                continue;
            m_columns->ListItems().Add(QString(), header->Tag()).setChecked(!header->Hide());
        }
        m_columns->viewport()->update();
        return 0;
    });
}

void frmColumns::itemCheck(const rowlane::ListItem &item)
{
    pendrel::trapped(QStringLiteral("Showing or hiding a column"), 0, [&] {
        if (!m_listView)
            return 0;
        pressel::FlatButton *header = headerOf(*m_listView, item.Text());
        if (!header)
            return 0;
        header->setHide(!item.Checked());
        auto &columns = m_listView->ListViewCtrl()->ColumnHeaders();
        if (columns.contains(header->Tag()))
            columns.Item(header->Tag()).setWidth(header->Width());
        QCoreApplication::processEvents();
        if (m_listView)
            m_listView->ReArrange();
        return 0;
    });
}

void frmColumns::closeEvent(QCloseEvent *event)
{
    emit Closed();
    detachPainters();
    QWidget::closeEvent(event);
}

} // namespace clientdialogs
