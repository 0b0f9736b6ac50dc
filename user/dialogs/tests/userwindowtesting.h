#pragma once

#include "controls/flatbutton/flatbutton.h"
#include "dialogs/tests/dialogtesting.h"
#include "platform/style/suitelook.h"
#include "user/dialogs/userwindows.h"
#include "user/tests/userfixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

// What the tests of the user windows share: real clicks and keys, and users
// made and logged on through the library.
namespace userwindowtesting {

// Every test's start and end: the suite's look and the library's windows in,
// then the library back to no windows.
inline void installWindows()
{
    platform::style::installSuiteLook();
    user::UserWindows::install();
}

inline void removeWindows()
{
    user::Users::setDialogs(nullptr);
}

// Runs `check` on the modal window W that a member of the library opens, once
// it is up and has the keyboard (a window left open is cancelled).
template <typename W> void whenActive(std::function<void(W *)> check)
{
    dialogtesting::whenShown<W>([check](W *w) {
        QVERIFY(QTest::qWaitForWindowActive(w));
        check(w);
    });
}

inline void click(pressel::FlatButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

inline void press(int key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

inline QWidget *focused()
{
    return QApplication::focusWidget();
}

// Replaces a box's text as a user does: into the box, select all, type.
inline void retype(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// The sorted texts of a window's labels that have one.
inline QStringList labelTexts(const QWidget *window)
{
    QStringList texts;
    for (const QLabel *l : window->findChildren<QLabel *>())
        if (!l->text().isEmpty())
            texts << l->text();
    texts.sort();
    return texts;
}

// A new user, logged on through the library; null when either step failed.
inline std::unique_ptr<user::Users> loggedOn(usertest::Fixture &f, const QString &login,
                                             const QString &password, bool admin = false)
{
    if (!f.add(login, password, admin))
        return nullptr;
    auto u = std::make_unique<user::Users>();
    return u->logOn(login, password).loggedOn ? std::move(u) : nullptr;
}

// The credential check another program makes; it writes no log-on row.
inline bool credentialsWork(const QString &login, const QString &password)
{
    user::Users u;
    u.LoginName = login;
    u.Password = password;
    return u.Refresh();
}

} // namespace userwindowtesting
