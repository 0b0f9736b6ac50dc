#pragma once

#include "client/core/browserwindow.h"
#include "controls/flatlist/listviewctrl.h"
#include "tests/support/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace dialogtest {

// The browser window as the dialogs see it: it records what they ask of it.
struct RecordingBrowser : clientdialogs::BrowserWindow
{
    QList<qint32> assigned;
    pendrel::Message *message = nullptr;
    int populated = 0;
    QList<bool> bandPopups;

    void UserMessageAssign(qint32 NewUserId) override { assigned << NewUserId; }
    pendrel::Message *MessageObj() override { return message; }
    void ThreadMessagePopulate() override { ++populated; }
    void popUpCategoryBand(bool editEnabled) override { bandPopups << editEnabled; }
    QString LoadResString(int id) override
    {
        return id == 253 ? QStringLiteral("Comment's") : QString();
    }
    QPixmap closePicture() override
    {
        QPixmap x(12, 12);
        x.fill(Qt::darkGray);
        return x;
    }
};

// A press and release on the check box of the list's row (from 0).
inline void clickCheck(rowlane::ListViewCtrl *list, int row)
{
    const QModelIndex index = list->viewIndexOfRow(row);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

inline void clickRow(rowlane::ListViewCtrl *list, int row)
{
    const QRect rect = list->visualRect(list->viewIndexOfRow(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

inline void saveScreenshot(QWidget *window, const QString &name)
{
    QVERIFY(testsupport::saveScreenshot(window, name));
}

} // namespace dialogtest
