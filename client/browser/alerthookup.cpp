#include "client/browser/alerthookup.h"

#include "client/browser/decisions/browserstrings.h"
#include "client/core/application.h"
#include "client/core/clientstate.h"
#include "client/core/mainframe.h"
#include "client/core/showerrortext.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "dialogs/cdlg.h"
#include "dialogs/messageboxwindow.h"
#include "platform/components/components.h"
#include "platform/core/comerror.h"
#include "server/alerts/alertclass.h"
#include "server/alerts/alertregistration.h"
#include "server/alerts/alertserveraddress.h"
#include "server/alerts/cmyclassproxy.h"
#include "server/callbackobject/icallback.h"
#include "user/users.h"

#include <QApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcAlerts, "quorvel.client.alerts")

namespace browser {

namespace {

using Notice = browserdecisions::NoticeCycle::Notice;

// The alert server's class in the letter case the client has always asked for;
// class names are matched without regard to case.
const QString AlertProgId = QStringLiteral("Klaxo.CMyclass");

void setKlaxoTool(pendrel::MainFrame &main, bool enabled)
{
    for (commandbar::Band *status : main.ab().bands())
        if (status->name() == QLatin1String("StatusBar"))
            for (commandbar::Tool *t : status->tools())
                if (t->name() == QLatin1String("Klaxo"))
                    t->setEnabled(enabled);
}

// The open notice closes as if its default button were pressed.
void closeOpenNotice()
{
    auto *box = qobject_cast<pickwell::MessageBoxWindow *>(QApplication::activeModalWidget());
    if (!box)
        return;
    QPushButton *chosen = box->button(0);
    for (int i = 0; i < box->settingfocus(); ++i)
        if (QPushButton *b = box->button(i); b && (b->isDefault() || b->hasFocus()))
            chosen = b;
    if (chosen)
        chosen->click();
    else
        box->reject();
}

} // namespace

bool isHostName(const QString &host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    if (!QHostAddress(host).isNull())
        return true;
    static const QRegularExpression label(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    const QStringList labels = host.split(QLatin1Char('.'));
    for (const QString &l : labels)
        if (!label.match(l).hasMatch())
            return false;
    return true;
}

AlertHookup::AlertHookup(pendrel::MainFrame &main, QObject *parent)
    : QObject(parent), m_main(main), m_registration(std::make_unique<klaxo::AlertRegistration>())
{
    for (QTimer *t : {&m_tmrAssign, &m_tmrClose}) {
        t->setSingleShot(true);
        t->setInterval(10);
        connect(t, &QTimer::timeout, this, &AlertHookup::showDue);
    }
    m_tmrAssign.setObjectName(QStringLiteral("tmrAssign"));
    m_tmrClose.setObjectName(QStringLiteral("tmrClose"));
    connect(m_registration.get(), &klaxo::AlertRegistration::registeredChanged, this,
            &AlertHookup::registeredChanged);
}

AlertHookup::~AlertHookup() = default;

bool AlertHookup::CreateAlert(pendrel::Application &app)
{
    // The last log-on's registration ends quietly; this one starts afresh.
    if (m_app && m_held && m_app->Klaxo.get() == m_held)
        m_app->Klaxo.reset();
    m_app = nullptr;
    m_held = nullptr;
    ++m_logOn;
    m_registration->stop();
    m_app = &app;
    // One callback per log-on, registered again after each drop.
    auto callback = std::make_shared<common::ICallBack>();
    app.AlertClient = callback;
    connect(callback.get(), &common::ICallBack::AfterAssign, this,
            &AlertHookup::AlertClient_AfterAssign);
    connect(callback.get(), &common::ICallBack::AfterClose, this,
            &AlertHookup::AlertClient_AfterClose);
    pendrel::MainFrame *main = &m_main;
    common::ICallBack *cb = callback.get();
    const bool now = m_registration->start([&app, main, cb] {
        if (main->unloaded() || main->closedByAdmin())
            throw platform::ComError(91, QStringLiteral("Browser"),
                                     QStringLiteral("The client is closing"));
        if (!app.User)
            throw platform::ComError(91, QStringLiteral("Browser"),
                                     QStringLiteral("No user is logged on"));
        klaxo::AlertServerAddress address =
            klaxo::AlertServerAddress::read(pendrel::clientConnection());
        address.host = address.host.trimmed();
        if (!isHostName(address.host))
            throw platform::ComError(
                5, QStringLiteral("Browser"),
                QStringLiteral("tSettings row 2 names no usable alert server host"));
        if (!platform::Components::isRegistered(AlertProgId))
            klaxo::CMyClassProxy::registerClass();
        auto server = platform::Components::createAs<klaxo::CMyClassProxy>(AlertProgId);
        server->connectToServer(address, app.User->sessionId());
        server->RegisterCallBack(cb, app.User->userid);
        qCInfo(lcAlerts).noquote() << "Registered with the alert server on" << address.host;
        return server;
    });
    if (!now) {
        setKlaxoTool(m_main, false);
        qCWarning(lcAlerts) << "The client works without alerts until the registration succeeds";
    }
    return now;
}

void AlertHookup::registeredChanged(bool registered)
{
    setKlaxoTool(m_main, registered);
    if (!m_app)
        return;
    if (registered) {
        m_app->Klaxo = m_registration->shared();
        m_held = m_app->Klaxo.get();
        return;
    }
    // A log-off or the close sequence takes the server from the application and
    // deregisters; such a client, or one the administrator closed, stays away.
    const bool takenBack = m_held && m_app->Klaxo.get() != m_held;
    if (m_app->Klaxo.get() == m_held)
        m_app->Klaxo.reset();
    m_held = nullptr;
    if (takenBack || m_main.unloaded() || m_main.closedByAdmin())
        stopLater();
}

void AlertHookup::stopLater()
{
    // Later: the proxy that noticed the change may still be inside its own call.
    QMetaObject::invokeMethod(
        this,
        [this, logOn = m_logOn] {
            if (logOn == m_logOn)
                m_registration->stop();
        },
        Qt::QueuedConnection);
}

void AlertHookup::AlertClient_AfterAssign()
{
    schedule(Notice::NewMail, m_tmrAssign);
}

void AlertHookup::AlertClient_AfterClose()
{
    // The administrator closed this client: the server has dropped it, and it
    // must not come back.
    stopLater();
    schedule(Notice::Disconnected, m_tmrClose);
}

void AlertHookup::schedule(Notice kind, QTimer &timer)
{
    const bool wasScheduled = m_cycle.state() == browserdecisions::NoticeCycle::State::Scheduled;
    const bool closeOpen = m_cycle.event(kind);
    if (m_cycle.state() != browserdecisions::NoticeCycle::State::Scheduled)
        return; // ignored: the client is closing
    if (closeOpen)
        closeOpenNotice();
    if (!wasScheduled || kind == Notice::Disconnected)
        timer.start();
}

void AlertHookup::showDue()
{
    try {
        const Notice due = m_cycle.due();
        if (due == Notice::None)
            return;
        pickwell::dialogs().showdialog(
            browserdecisions::browserString(due == Notice::NewMail ? 1038 : 1037), QString(), 0, 0);
        if (m_cycle.closed()) {
            m_main.closeByAdmin();
        } else if (m_cycle.state() == browserdecisions::NoticeCycle::State::Scheduled) {
            m_tmrAssign.start();
        }
    } catch (const std::exception &e) {
        pendrel::ShowErrorText(QString::fromLocal8Bit(e.what()));
    }
}

} // namespace browser
