#include "controls/flatbutton/flatbuttonaccess.h"

#include "controls/flatbutton/flatbutton.h"

#include <mutex>

namespace pressel {

namespace {

QAccessibleInterface *flatButtonFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(FlatButton::staticMetaObject.className()))
        if (auto *button = qobject_cast<FlatButton *>(object))
            return new FlatButtonAccess(button);
    return nullptr;
}

// The letter after a single "&", or a null character.
QChar accessLetter(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i)
        if (caption.at(i) == QLatin1Char('&')) {
            if (caption.at(i + 1) != QLatin1Char('&'))
                return caption.at(i + 1);
            ++i;
        }
    return {};
}

} // namespace

FlatButtonAccess::FlatButtonAccess(FlatButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

FlatButton *FlatButtonAccess::button() const
{
    return static_cast<FlatButton *>(widget());
}

QString FlatButtonAccess::spokenCaption(const QString &caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&')) {
            spoken += caption.at(i);
        } else if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
            spoken += QLatin1Char('&');
            ++i;
        }
    }
    return spoken;
}

QString FlatButtonAccess::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        const QString set = widget()->accessibleName();
        return set.isEmpty() ? spokenCaption(button()->Text()) : set;
    }
    case QAccessible::Accelerator: {
        const QChar letter = accessLetter(button()->Text());
        return letter.isNull() ? QString() : QStringLiteral("Alt+") + letter.toUpper();
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList FlatButtonAccess::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void FlatButtonAccess::doAction(const QString &actionName)
{
    if (actionName == pressAction()) {
        if (widget()->isEnabled())
            emit button()->Click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList FlatButtonAccess::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction()) {
        const QString accelerator = text(QAccessible::Accelerator);
        return accelerator.isEmpty() ? QStringList() : QStringList{accelerator};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

void FlatButtonAccess::install()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&flatButtonFactory); });
}

} // namespace pressel
