// What the editor's tests share: a shown host window with the editor, a log of its
// style reports, and a way to act on a modal window once it is up.
#pragma once

#include "mailedit/uctlmailedit.h"
#include "tests/support/screenshots.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace mailtest {

struct Host
{
    QWidget window;
    scrivo::uctlMailEdit *edit;

    explicit Host(int view = scrivo::cNormalTextView)
    {
        window.setWindowTitle(QStringLiteral("Message"));
        auto *layout = new QVBoxLayout(&window);
        edit = new scrivo::uctlMailEdit;
        layout->addWidget(edit);
        window.resize(480, 320);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("The host window was not shown");
        edit->setCurrentView(view);
    }
};

// The StyleChanged reports, in the order raised.
struct StyleLog : QObject
{
    struct Entry
    {
        QString style;
        bool enabled;
        QVariant value;
    };
    QList<Entry> entries;

    explicit StyleLog(scrivo::uctlMailEdit *edit)
    {
        QObject::connect(edit, &scrivo::uctlMailEdit::StyleChanged, this,
                         [this](const QString &s, bool e, const QVariant &v) {
                             entries.append({s, e, v});
                         });
    }
    // The value of the last report of `style`.
    QVariant last(const QString &style) const
    {
        for (qsizetype i = entries.size() - 1; i >= 0; --i) {
            if (entries[i].style == style)
                return entries[i].value;
        }
        return QVariant(QStringLiteral("<none>"));
    }
    QStringList styles() const
    {
        QStringList names;
        for (const Entry &e : entries)
            names << e.style;
        return names;
    }
};

inline const QStringList ReportOrder = {
    QStringLiteral("BOLD"),      QStringLiteral("ITALIC"),      QStringLiteral("UNDERLINE"),
    QStringLiteral("ALIGNLEFT"), QStringLiteral("ALIGNCENTER"), QStringLiteral("ALIGNRIGHT"),
    QStringLiteral("BULLETS"),   QStringLiteral("FONTNAME"),    QStringLiteral("FONTSIZE"),
};

// Runs `act` on the modal window that opens next, once it is up; a window that `act`
// leaves open is closed, so a failing test ends instead of waiting.
inline void whenModal(std::function<void(QWidget *)> act, int tries = 500)
{
    QTimer::singleShot(0, [act, tries] {
        QWidget *window = QApplication::activeModalWidget();
        if (!window) {
            if (tries > 0)
                QTimer::singleShot(10, [act, tries] { whenModal(act, tries - 1); });
            return;
        }
        act(window);
        if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
            dialog->reject();
    });
}

inline void saveScreenshot(QWidget *widget, const QString &name)
{
    QVERIFY(testsupport::saveScreenshot(widget, name));
}

} // namespace mailtest
