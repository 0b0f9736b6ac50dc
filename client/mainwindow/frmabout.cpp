#include "client/mainwindow/frmabout.h"

#include "controls/flatbutton/flatbutton.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/windowkeys.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>

namespace mainwindow {

namespace {

const QColor AboutColour(0xF7, 0xF7, 0xEF); // &HEFF7F7

QLabel *label(pickwell::DialogFrame &frame, const char *name, const QRect &twips)
{
    auto *l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    platform::style::setBackground(l, AboutColour);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    frame.place(l, twips);
    return l;
}

} // namespace

frmAbout::frmAbout(QWidget *owner)
    : QDialog(owner), m_frame(this, QSize(5730, 3555)),
      m_title(label(m_frame, "lblTitle", QRect(1050, 240, 3885, 480))),
      m_version(label(m_frame, "lblVersion", QRect(1050, 780, 3885, 225))),
      m_disclaimer(label(m_frame, "lblDisclaimer", QRect(255, 2625, 3885, 825)))
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    platform::style::setBackground(this, AboutColour);
    platform::style::setBackground(m_frame.client(), AboutColour);

    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(windowIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignCenter);
    m_frame.place(icon, QRect(240, 240, 510, 510));
    label(m_frame, "lblDescription", QRect(1050, 1125, 3885, 1170));
    // The etched line: grey over white.
    auto *grey = new QFrame;
    grey->setStyleSheet(QStringLiteral("background: #808080"));
    m_frame.place(grey, QRect(90, 2445, 5565, 15));
    auto *white = new QFrame;
    white->setStyleSheet(QStringLiteral("background: #FFFFFF"));
    m_frame.place(white, QRect(105, 2460, 5550, 15));

    const QString title = QCoreApplication::applicationName();
    setWindowTitle(QStringLiteral("About ") + title);
    m_version->setText(versionText(QCoreApplication::applicationVersion()));
    QFont big = m_title->font();
    big.setPointSizeF(13.5);
    m_title->setFont(big);
    m_title->setText(title);
    m_disclaimer->setText(
        QStringLiteral("Warning: this program is protected by copyright law. Copying it or "
                       "passing it on, in whole or in part, without the right to do so is "
                       "not allowed."));

    // Closed by its close box, or by OK, Enter and Escape as any box.
    m_ok = pickwell::addDialogButton(m_frame, QStringLiteral("OK"), QRect(4380, 2625, 1095, 375));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    connect(m_ok, &pressel::FlatButton::Click, this, &QDialog::accept);
    new pickwell::WindowKeys(this, m_ok, {m_ok});
    m_ok->setFocus();
}

frmAbout::~frmAbout()
{
    m_frame.detach();
}

QString frmAbout::versionText(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    QStringList numbers;
    for (int i = 0; i < 3; ++i)
        numbers << QString::number(i < parts.size() ? parts[i].toInt() : 0);
    return QStringLiteral("Version ") + numbers.join(QLatin1Char('.'));
}

void frmAbout::closeEvent(QCloseEvent *event)
{
    m_frame.detach();
    event->accept();
}

} // namespace mainwindow
