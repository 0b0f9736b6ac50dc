#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>

// What a label or a tool tip puts on the screen as text, for tests that give
// them text from outside.
namespace testsupport {

// The text a label draws: its text when Qt reads it as plain text, else the
// text of the rich text it lays out (where an image stands as U+FFFC and a
// tag is gone).
inline QString shownText(const QLabel *label)
{
    const Qt::TextFormat format = label->textFormat();
    const bool rich =
        format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// Asks `widget` for its tool tip at `at`, as a pause of the mouse there does
// (an item view answers on its viewport), and gives the tip label then on the
// screen, or null when none shows.
inline QLabel *shownTip(QWidget *widget, QPoint at = {2, 2})
{
    if (auto *view = qobject_cast<QAbstractItemView *>(widget))
        widget = view->viewport();
    // A tip still fading out of an earlier call is no answer.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("qtooltip_label"))
            w->hide();
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible())
            if (auto *tip = qobject_cast<QLabel *>(w); tip && !tip->text().isEmpty())
                return tip;
    return nullptr;
}

// The text of the tip `widget` shows at `at`; empty when it shows none.
inline QString shownTipText(QWidget *widget, QPoint at = {2, 2})
{
    const QLabel *tip = shownTip(widget, at);
    return tip ? shownText(tip) : QString();
}

} // namespace testsupport
