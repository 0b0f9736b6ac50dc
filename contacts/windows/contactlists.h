#pragma once

#include "contacts/contactdraft.h"

#include <QList>
#include <QPair>
#include <QString>

namespace rowlane {
class FListView;
class ListViewCtrl;
class ListItem;
} // namespace rowlane

namespace contavos {

// What the address book's lists share: columns in twips, the suite's list
// colour, the pictures of contacts and groups.
enum ListPicture : int
{
    ContactPicture = 1,
    GroupPicture = 2,
};

// Sets up the list with these columns (caption, width in twips) and pictures.
void setUpList(rowlane::FListView *view, const QList<QPair<QString, int>> &columns,
               bool headers = true);
// The selected row of the list, or a null item.
rowlane::ListItem selectedRow(rowlane::ListViewCtrl *list);
// The 1-based index of the first row whose text equals `text` trimmed, or 0.
int rowWithText(rowlane::ListViewCtrl *list, const QString &text);
// Lists whose second column marks one row "Default" (a contact's addresses,
// the contacts to merge).
extern const QString DefaultMark;
bool isDefaultRow(const rowlane::ListItem &row);
// Marks the row at this 1-based index and clears the mark of every other.
void markDefaultRow(rowlane::ListViewCtrl *list, int index);
// Removes the row; when it was the default, the first row left takes the mark.
void removeKeepingDefault(rowlane::ListViewCtrl *list, int index);

// A contact's name as the lists show it: "No Display name" for none.
QString shownName(const QString &displayName);

// Keys of the rows of the main window and the picker: a contact's id followed
// by "A", a group's by "G". Rows are acted on by them, not by their text.
QString contactKey(qint32 custId);
QString groupKey(qint32 groupId);
// The entry a key names; nothing for a key of neither kind.
EntryRef entryOfKey(const QString &key);

} // namespace contavos
