#include "console/records/account.h"

#include "console/records/consoleerrors.h"
#include "console/records/consoletexts.h"
#include "console/records/consolewindows.h"
#include "console/records/recordconnection.h"
#include "console/records/showmessage.h"
#include "dialogs/cdlg.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/security/sealedbox.h"

namespace wardell {

using platform::ComError;
using platform::db::Database;
using platform::db::Row;

namespace {

const QString Source = QStringLiteral("Account");

// Rows of a display name: stored names of older databases may carry blanks
// around them, and names differing only in letter case are one name.
QString nameCondition()
{
    return QStringLiteral("lower(trim(sDisplayName)) = lower(?)");
}

QString mailServerKey(Database &db)
{
    const QString key =
        db.scalar(QStringLiteral("SELECT Parameter1 FROM tSettings WHERE nRowID = 3")).toString();
    if (key.trimmed().isEmpty())
        throw ComError(5, Source,
                       QStringLiteral("The mail server's key is not in the database yet. Start "
                                      "the mail server once, then save the account's password "
                                      "again."));
    return key.trimmed();
}

ComError refusal()
{
    return ComError(errors::CannotDelete, Source, LoadResString(texts::CouldNotPerform));
}

} // namespace

QString Account::AccountDialogMode;

Account::Account(QObject *parent) : QObject(parent) {}

Account::~Account() = default;

Database &Account::db() const
{
    return requireOpen(m_connection, QStringLiteral("account record"));
}

bool Account::Connect(std::shared_ptr<Database> cnnObj)
{
    m_connection = std::move(cnnObj);
    emit AfterConnect(true);
    return true;
}

bool Account::Disconnect()
{
    m_connection.reset();
    emit AfterDisconnect(true);
    return true;
}

void Account::showDialog(const QString &mode)
{
    try {
        ConsoleWindows *windows = ConsoleWindows::installed();
        if (!windows)
            throw ComError(5, Source, QStringLiteral("This program has no account window."));
        AccountDialogMode = mode;
        windows->showAccountProperty(*this, mode);
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Opening the account window"), e);
    }
}

void Account::Create()
{
    showDialog(QStringLiteral("Add"));
}

void Account::Modify()
{
    showDialog(QStringLiteral("Mod"));
}

bool Account::Refresh()
{
    try {
        Database &d = db();
        const QString name = Displayname.trimmed();
        const std::optional<Row> row =
            name.isEmpty()
                ? d.queryFirst(QStringLiteral("SELECT * FROM tAccount"))
                : d.queryFirst(QStringLiteral("SELECT * FROM tAccount WHERE ") + nameCondition(),
                               {name});
        if (!row)
            throw ComError(errors::CannotRefresh, Source, LoadResString(texts::CouldNotRefresh));
        Displayname = row->text(QStringLiteral("sDisplayName"));
        LoginId = row->text(QStringLiteral("sLoginId"));
        Password.clear();
        EmailAddress = row->text(QStringLiteral("sMailAddress"));
        ReplyAdress = row->text(QStringLiteral("sReplyaddress"));
        IncludeInall = row->flag(QStringLiteral("bIncludeAccount"));
        ServerType = row->toInt(QStringLiteral("nServerType"));
        PopAddress = row->text(QStringLiteral("sPopAddress"));
        SmtpAddress = row->text(QStringLiteral("sSmtpAddress"));
        Default = row->flag(QStringLiteral("bDefault"));
        ActCollection = LoadAccountList();
        emit AfterRefresh(true);
        return true;
    } catch (const std::exception &e) {
        emit AfterRefresh(false);
        reportFailure(QStringLiteral("Reading the account"), e);
        return false;
    }
}

std::shared_ptr<AccountList> Account::LoadAccountList()
{
    try {
        auto list = std::make_shared<AccountList>();
        for (const Row &row : db().query(QStringLiteral(" select * from tAccount"))) {
            AccountCollection entry;
            entry.Displayname = row.text(QStringLiteral("sDisplayName"));
            entry.LoginId = row.text(QStringLiteral("sLoginId"));
            entry.EmailAddress = row.text(QStringLiteral("sMailAddress"));
            entry.ReplyAddress = row.text(QStringLiteral("sReplyaddress"));
            entry.ServerType = row.toInt(QStringLiteral("nServerType"));
            entry.Default = row.flag(QStringLiteral("bDefault"));
            list->add(entry.Displayname, entry);
        }
        return list;
    } catch (const std::exception &e) {
        // The list windows tell an absent list from an empty one.
        qCWarning(lcConsole).noquote() << "The account list could not be built:" << e.what();
        return nullptr;
    }
}

bool Account::CheckServerType()
{
    if (ServerType == 0 || ServerType == 1)
        return true;
    ShowMessage(LoadResString(texts::ServerType) + QLatin1Char(' ') +
                LoadResString(texts::InvalidValue));
    return false;
}

bool Account::Save()
{
    if (Validate && !CheckServerType()) {
        emit AfterSave(false);
        return false;
    }
    try {
        Database &d = db();
        const QString name = Displayname.trimmed();
        QString stored;
        QString other;
        for (const Row &row :
             d.query(QStringLiteral("SELECT sDisplayName FROM tAccount WHERE ") + nameCondition(),
                     {name})) {
            const QString found = row.text(QStringLiteral("sDisplayName"));
            (found.trimmed() == name ? stored : other) = found;
        }
        const bool exists = !stored.isNull();
        if (!exists && !other.isNull()) {
            ShowMessage(QStringLiteral("The account \"%1\" already exists. Account names must "
                                       "differ in more than letter case.")
                            .arg(other.trimmed()));
            emit AfterSave(false);
            return false;
        }
        if (exists && AccountDialogMode == QLatin1String("Add") &&
            pickwell::dialogs().showdialog(
                QStringLiteral("Displayname already exists.Do you want to modify the account ? "),
                QString(), pickwell::PendrelYesNo,
                pickwell::Pendrelinformation3) != pickwell::AnswerYes)
            return false;
        // Sealed before the transaction: nothing is written when there is no key.
        const bool keepPassword = exists && Password.isEmpty();
        const QString sealed = Password.isEmpty()
                                   ? QString()
                                   : platform::security::sealFor(mailServerKey(d), Password);
        const QVariantList values{name,       LoginId,    EmailAddress, ReplyAdress, IncludeInall,
                                  ServerType, PopAddress, SmtpAddress,  Default};
        platform::db::Transaction tx(d);
        if (exists) {
            QVariantList params = values;
            if (!keepPassword)
                params << sealed;
            params << stored;
            d.execute(QStringLiteral("UPDATE tAccount SET sDisplayName = ?, sLoginId = ?, "
                                     "sMailAddress = ?, sReplyaddress = ?, bIncludeAccount = ?, "
                                     "nServerType = ?, sPopAddress = ?, sSmtpAddress = ?, "
                                     "bDefault = ?") +
                          (keepPassword ? QString() : QStringLiteral(", sPassword = ?")) +
                          QStringLiteral(" WHERE sDisplayName = ?"),
                      params);
        } else {
            d.execute(QStringLiteral("INSERT INTO tAccount (sDisplayName, sLoginId, sMailAddress, "
                                     "sReplyaddress, bIncludeAccount, nServerType, sPopAddress, "
                                     "sSmtpAddress, bDefault, sPassword) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      QVariantList(values) << sealed);
        }
        if (Default)
            d.execute(QStringLiteral("UPDATE tAccount SET bDefault = 0 WHERE bDefault <> 0 AND "
                                     "sDisplayName <> ?"),
                      {name});
        tx.commit();
        Displayname = name;
        Password.clear();
        emit AfterSave(true);
        return true;
    } catch (const std::exception &e) {
        emit AfterSave(false);
        reportFailure(QStringLiteral("Saving the account"), e);
        return false;
    }
}

void Account::Delete()
{
    try {
        Database &d = db();
        const QString name = Displayname.trimmed();
        platform::db::Transaction tx(d);
        // Counted and deleted under one write lock: two consoles cannot
        // remove the last two accounts at once.
        if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM tAccount")).toInt() < 2)
            throw refusal();
        const std::optional<Row> row = d.queryFirst(
            QStringLiteral("SELECT sDisplayName, bDefault FROM tAccount WHERE ") + nameCondition(),
            {name});
        if (!row || row->flag(QStringLiteral("bDefault")))
            throw refusal();
        d.execute(QStringLiteral("DELETE FROM tAccount WHERE sDisplayName = ?"),
                  {row->text(QStringLiteral("sDisplayName"))});
        tx.commit();
        if (ActCollection)
            ActCollection->remove(name);
        Displayname.clear();
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("Deleting the account"), e);
    }
}

} // namespace wardell
