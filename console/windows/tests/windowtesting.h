#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// What the console window tests do as a person would.
namespace windowtesting {

// Types over the box's whole text; an empty text clears it.
inline void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

inline void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// A check box or option button is clicked on its mark.
inline void tick(QWidget *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

} // namespace windowtesting
