#pragma once

#include <QAccessibleWidget>

namespace pressel {

class FlatButton;

// What assistive technology sees of a flat button: a push button named by its
// caption (without the access-letter mark), enabled or not, focused or not, with
// a press action that clicks it as the mouse would.
class FlatButtonAccess : public QAccessibleWidget
{
public:
    explicit FlatButtonAccess(FlatButton *button);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    // The caption as a reader says it: "&&" is one "&", a single "&" marks the
    // access letter and is dropped.
    static QString spokenCaption(const QString &caption);
    // Installed once, before the first button is asked for.
    static void install();

private:
    FlatButton *button() const;
};

} // namespace pressel
