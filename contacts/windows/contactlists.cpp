#include "contacts/windows/contactlists.h"

#include "contacts/contacttexts.h"
#include "controls/flatlist/flistview.h"
#include "platform/style/colours.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace contavos {

void setUpList(rowlane::FListView *view, const QList<QPair<QString, int>> &columns, bool headers)
{
    rowlane::ListViewCtrl *list = view->ListViewCtrl();
    for (const auto &[caption, width] : columns)
        list->ColumnHeaders().Add(QString(), caption, width);
    const QStyle *style = QApplication::style();
    list->setSmallIcons(
        {style->standardIcon(QStyle::SP_FileIcon), style->standardIcon(QStyle::SP_DirIcon)});
    list->setHideColumnHeaders(!headers);
    view->Refresh();
    view->setView(rowlane::ListViewCtrl::lvwReport);
    view->setBackColor(platform::style::paneColour());
}

rowlane::ListItem selectedRow(rowlane::ListViewCtrl *list)
{
    return list->SelectedItem();
}

int rowWithText(rowlane::ListViewCtrl *list, const QString &text)
{
    const QString wanted = text.trimmed();
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        if (list->ListItems().Item(i).Text().trimmed() == wanted)
            return i;
    return 0;
}

const QString DefaultMark = QStringLiteral("Default");

bool isDefaultRow(const rowlane::ListItem &row)
{
    return row.SubItems(1) == DefaultMark;
}

void markDefaultRow(rowlane::ListViewCtrl *list, int index)
{
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        list->ListItems().Item(i).setSubItems(1, i == index ? DefaultMark : QString());
}

void removeKeepingDefault(rowlane::ListViewCtrl *list, int index)
{
    const bool wasDefault = isDefaultRow(list->ListItems().Item(index));
    list->ListItems().Remove(index);
    if (wasDefault && list->ListItems().Count() > 0)
        markDefaultRow(list, 1);
}

QString shownName(const QString &displayName)
{
    return displayName.isEmpty() ? ContactTexts::NoDisplayName : displayName;
}

QString contactKey(qint32 custId)
{
    return QString::number(custId) + QLatin1Char('A');
}

QString groupKey(qint32 groupId)
{
    return QString::number(groupId) + QLatin1Char('G');
}

EntryRef entryOfKey(const QString &key)
{
    bool ok = false;
    const qint32 id = key.chopped(key.isEmpty() ? 0 : 1).toInt(&ok);
    if (!ok || id == 0)
        return {};
    if (key.endsWith(QLatin1Char('A')))
        return {id, 0};
    if (key.endsWith(QLatin1Char('G')))
        return {0, id};
    return {};
}

} // namespace contavos
