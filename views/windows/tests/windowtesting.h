#pragma once

#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatlist/listviewctrl.h"
#include "tests/support/screenshots.h"

#include <QAction>
#include <QDir>
#include <QTest>
#include <QToolBar>

namespace windowtest {

// The row (from 0) of the list whose first cell is `text`; -1 when none is.
inline int rowOf(rowlane::ListViewCtrl *list, const QString &text)
{
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        if (list->ListItems().Item(i).Text() == text)
            return i - 1;
    return -1;
}

inline QPoint rowCentre(rowlane::ListViewCtrl *list, int row)
{
    list->scrollTo(list->viewIndexOfRow(row));
    return list->visualRect(list->viewIndexOfRow(row)).center();
}

inline void clickRow(rowlane::ListViewCtrl *list, int row, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(list->viewport(), button, {}, rowCentre(list, row));
}

// A double-click as a person makes it: press, release, double-click, release.
inline void doubleClickRow(rowlane::ListViewCtrl *list, const QString &text)
{
    const int row = rowOf(list, text);
    QVERIFY2(row >= 0, qPrintable(text));
    const QPoint at = rowCentre(list, row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A click on the tool's button of a toolbar band.
inline void clickTool(commandbar::CommandBar *bar, const QString &band, const QString &tool)
{
    commandbar::Band *b = bar->band(band);
    auto *toolbar = qobject_cast<QToolBar *>(b->widget());
    QVERIFY(toolbar);
    const QList<QAction *> actions = b->actions();
    for (int i = 0; i < b->count(); ++i) {
        if (b->toolAt(i)->name() == tool) {
            QWidget *button = toolbar->widgetForAction(actions.at(i));
            QVERIFY2(button && button->isEnabled(), qPrintable(tool));
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no tool ") + tool));
}

inline bool saveScreenshot(QWidget *window, const QString &file)
{
    QTest::qWait(50);
    return testsupport::saveScreenshot(window, file);
}

} // namespace windowtest
