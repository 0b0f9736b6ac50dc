#include "client/mainwindow/frmsplash.h"

#include "client/core/showerrortext.h"
#include "platform/style/twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace mainwindow {

namespace {

namespace style = platform::style;

// The client's splash artwork: envelopes on the suite's blue, with the name.
QPixmap splashPicture(const QSize &size)
{
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(0x1C, 0x3C, 0x78));
    sky.setColorAt(1, QColor(0x4A, 0x86, 0xC8));
    p.fillRect(picture.rect(), sky);
    p.setPen(QPen(QColor(255, 255, 255, 60), 2));
    for (int i = 0; i < 5; ++i) {
        const QRectF r(40 + i * 75, 190 - (i % 2) * 25, 80, 50);
        p.setBrush(QColor(255, 255, 255, 30));
        p.drawRect(r);
        p.drawLine(r.topLeft(), r.center());
        p.drawLine(r.topRight(), r.center());
    }
    QFont title(QStringLiteral("Sans Serif"));
    title.setPixelSize(46);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 40, size.width(), 70), Qt::AlignCenter, QStringLiteral("Quorvel"));
    QFont sub = title;
    sub.setPixelSize(16);
    sub.setBold(false);
    p.setFont(sub);
    p.drawText(QRect(0, 105, size.width(), 30), Qt::AlignCenter,
               QStringLiteral("Shared mailboxes for the whole team"));
    return picture;
}

} // namespace

frmSplash::frmSplash(QWidget *owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint), m_frame(new QWidget(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(style::toPixels(QSize(7380, 4245)));
    m_frame->setGeometry(style::toPixels(QRect(-30, -150, 7470, 4440)));
    auto *logo = new QLabel(m_frame);
    logo->setObjectName(QStringLiteral("imgLogo"));
    const QRect logoRect = style::toPixels(QRect(-120, 120, 7695, 4455));
    logo->setGeometry(logoRect);
    logo->setPixmap(splashPicture(logoRect.size()));
    m_frame->installEventFilter(this);
    logo->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    // Cut to a rounded rectangle; the corners are ellipses of 100 by 100 pixels.
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(10, 10, 440, 240), 50, 50);
    setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmSplash::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    close();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mainwindow
