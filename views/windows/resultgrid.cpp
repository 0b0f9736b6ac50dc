#include "views/windows/resultgrid.h"

#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "views/criteria/recordset.h"

namespace viewwindows {

namespace {

bool hidden(const QString &field)
{
    static const QStringList names = {QStringLiteral("Escalate"),    QStringLiteral("DeletFlag"),
                                      QStringLiteral("MaskId"),      QStringLiteral("Age"),
                                      QStringLiteral("ncolor"),      QStringLiteral("Direction"),
                                      QStringLiteral("ReferenceID"), QStringLiteral("Body")};
    return names.contains(field, Qt::CaseSensitive);
}

QString cellText(const QString &field, const QVariant &value)
{
    if (field == QLatin1String("Attachment"))
        return (!value.isNull() && value.toLongLong() == -1) ? QStringLiteral("0") : QString();
    return value.isNull() ? QString() : value.toString();
}

} // namespace

void setResultColumns(rowlane::FListView *list, const QStringList &fields)
{
    rowlane::ListViewCtrl *inner = list->ListViewCtrl();
    inner->ListItems().Clear();
    inner->ColumnHeaders().Clear();
    for (const QString &field : fields) {
        if (hidden(field))
            inner->ColumnHeaders().Add(QString(), field, 0);
        else
            inner->ColumnHeaders().Add(QString(), field);
    }
}

void appendResultRows(rowlane::FListView *list, const criteria::Recordset &rows, int first,
                      int last)
{
    rowlane::ListViewCtrl *inner = list->ListViewCtrl();
    criteria::Recordset reader = rows; // a position of its own
    const QStringList &fields = rows.fields();
    QList<QStringList> cells;
    cells.reserve(last - first + 1);
    for (int position = first; position <= last; ++position) {
        reader.setAbsolutePosition(position);
        const platform::db::Row &row = reader.current();
        QStringList line;
        line.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            line << cellText(fields.at(i), row.value(fields.at(i)));
        cells << line;
    }
    const int start = inner->ListItems().Count();
    inner->ListItems().AddRows(cells);
    for (int i = 0; i < cells.size(); ++i)
        rowlane::ListItem(inner, start + i).setKey(QString::number(first + i) + QLatin1Char('M'));
}

int positionOfKey(const QString &key)
{
    bool ok = false;
    const int position = key.chopped(key.isEmpty() ? 0 : 1).toInt(&ok);
    return ok ? position : 0;
}

} // namespace viewwindows
