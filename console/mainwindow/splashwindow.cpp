#include "console/mainwindow/splashwindow.h"

#include "console/mainwindow/consolepictures.h"
#include "platform/style/colours.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>

namespace wardell {

namespace {

QPointer<SplashWindow> g_splash;

// The outline: (10, 10) to (450, 250), corners rounded by 100 by 100 ellipses.
QPainterPath outline()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(10, 10, 440, 240), 50, 50);
    return path;
}

} // namespace

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(460, 260);
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

SplashWindow::~SplashWindow() = default;

void SplashWindow::showSplash()
{
    unloadSplash();
    g_splash = new SplashWindow;
    g_splash->show();
    // Drawn now: the connection and the log-on that follow may take a while.
    QApplication::processEvents();
}

void SplashWindow::unloadSplash()
{
    if (g_splash) {
        g_splash->close();
        delete g_splash.data();
    }
}

SplashWindow *SplashWindow::current()
{
    return g_splash;
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 10, 0, 250);
    fill.setColorAt(0, QColor(0, 51, 102));
    fill.setColorAt(1, platform::style::suiteColour());
    g.fillPath(outline(), fill);
    g.drawPixmap(QRect(40, 60, 64, 64), consoleIcon().pixmap(64, 64));
    g.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(26);
    title.setBold(true);
    g.setFont(title);
    g.drawText(QRect(120, 50, 320, 50), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Quorvel"));
    QFont sub = font();
    sub.setPointSize(13);
    g.setFont(sub);
    g.drawText(QRect(120, 100, 320, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Admin Console"));
    sub.setPointSize(9);
    g.setFont(sub);
    g.setPen(QColor(20, 20, 20));
    g.drawText(QRect(40, 200, 380, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Starting..."));
}

} // namespace wardell
