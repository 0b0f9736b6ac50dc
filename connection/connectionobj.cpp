#include "connection/connectionobj.h"

#include "connection/connectiondialog.h"
#include "dialogs/cdlg.h"
#include "platform/core/trapped.h"
#include "platform/registry/registry.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcConnection, "quorvel.connection")

namespace connection {

using platform::db::ConnectionString;
using platform::db::Database;

namespace {

ConnectionDialog *g_dialog = nullptr;
ConnectionObj *g_current = nullptr;

// "host:port" or "host"; a port that is not a number stays part of the host.
void splitServer(const QString &server, QString &host, int &port)
{
    host = server.trimmed();
    port = 0;
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        const int p = host.mid(colon + 1).toInt(&ok);
        if (ok && p > 0 && p < 65536) {
            port = p;
            host = host.left(colon);
        }
    }
}

} // namespace

void ShowConnectionMessage(const QString &text, const QString &caption, int icon)
{
    pickwell::dialogs().showdialog(text, caption, pickwell::PendrelOkOnly, icon);
}

const QString ConnectionObj::RegistryKey = QStringLiteral("Software\\QuorvelApp");
const QString ConnectionObj::DbPathValue = QStringLiteral("DB Path");
const QString ConnectionObj::InvalidPathText =
    QStringLiteral("The Path U Have Provided Is Invalid");

ConnectionObj::ConnectionObj()
{
    g_current = this;
}

ConnectionObj::~ConnectionObj()
{
    if (g_current == this)
        g_current = nullptr;
}

void ConnectionObj::setDialog(ConnectionDialog *dialog)
{
    g_dialog = dialog;
}

ConnectionObj *ConnectionObj::current()
{
    return g_current;
}

QString ConnectionObj::buildConnectionText() const
{
    switch (DataBaseIndex) {
    case 0:
        return ConnectionString::sqliteFile(ConnectionPath).toString();
    case 1: {
        QString host;
        int port = 0;
        splitServer(ServerName, host, port);
        return ConnectionString::postgres(host, port, UserId, DataBaseName).toString();
    }
    default:
        return ConnectionPath;
    }
}

bool ConnectionObj::CheckConnection(const QString &strConnString, Database &conConnection)
{
    try {
        conConnection.setConnectionString(strConnString.trimmed());
        conConnection.open();
        return conConnection.state() == 1;
    } catch (const platform::ComError &e) {
        qCInfo(lcConnection).noquote() << "Connection failed:" << e.description();
        m_lastFailure = e.description();
        return false;
    }
}

QString ConnectionObj::ReadRegistry()
{
    try {
        return platform::Registry().value(RegistryKey, DbPathValue);
    } catch (const platform::ComError &) {
        return QString();
    }
}

void ConnectionObj::SaveConnectionString(const QString &text)
{
    // A password typed for this open is not kept; libpq's password file serves later opens.
    QString stored = text.trimmed();
    try {
        stored = ConnectionString::parse(stored).withoutSecrets().toString();
    } catch (const platform::ComError &) {
    }
    platform::Registry().setValue(RegistryKey, DbPathValue, stored);
}

std::shared_ptr<Database> ConnectionObj::GetConnected(long LaunchCount)
{
    try {
        Cancel = false;
        long attempts = 0;
        auto db = std::make_shared<Database>();
        if (CheckConnection(ReadRegistry(), *db))
            return db;
        if (!g_dialog) {
            // Said whole: a program without the dialog (the mail server) logs the box's text.
            ShowConnectionMessage(
                QStringLiteral("No database could be opened from the setting \"%1\" (%2), and "
                               "this program has no connection dialog to ask for one.")
                    .arg(DbPathValue, m_lastFailure),
                pickwell::SaysCaption, pickwell::PendrelCritical);
            return nullptr;
        }
        for (;;) {
            if (!Cancel) {
                g_dialog->showModal(g_current ? *g_current : *this);
                const QString text = buildConnectionText();
                db->setPassword(DataBaseIndex == 1 ? Password : QString());
                const bool opened = CheckConnection(text, *db);
                if (opened) {
                    try {
                        SaveConnectionString(text);
                    } catch (const platform::ComError &e) {
                        ShowConnectionMessage(e.description(), pickwell::SaysCaption,
                                              pickwell::PendrelCritical);
                    }
                    return db;
                }
                if (!Cancel)
                    ShowConnectionMessage(InvalidPathText, pickwell::SaysCaption,
                                          pickwell::PendrelCritical);
                ++attempts;
            }
            if (Cancel || attempts == LaunchCount)
                return nullptr;
        }
    } catch (const std::exception &e) {
        ShowConnectionMessage(platform::describeFailure(e), pickwell::SaysCaption,
                              pickwell::PendrelCritical);
        return nullptr;
    }
}

} // namespace connection
