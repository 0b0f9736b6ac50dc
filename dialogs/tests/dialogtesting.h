#pragma once

#include "tests/support/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace dialogtesting {

// Runs `act` on the modal window of type W that a show member opens, once it
// is up. A window that `act` leaves open is cancelled, so a failing test ends.
template <typename W> void whenShown(std::function<void(W *)> act)
{
    QTimer::singleShot(0, [act] {
        auto *window = qobject_cast<W *>(QApplication::activeModalWidget());
        QVERIFY(window);
        act(window);
        if (window->isVisible())
            window->reject();
    });
}

// Saves a picture of the window under QUORVEL_SCREENSHOT_DIR (build/screenshots).
inline bool saveScreenshot(QWidget &window, const QString &file)
{
    QTest::qWait(50);
    return testsupport::saveScreenshot(&window, file);
}

} // namespace dialogtesting
