#include "views/view/viewobject.h"

#include "dialogs/cdlg.h"
#include "platform/db/database.h"
#include "platform/db/nextautonumber.h"
#include "platform/db/sametext.h"
#include "platform/db/transaction.h"
#include "views/criteria/busypointer.h"
#include "views/criteria/viewslog.h"
#include "views/view/viewbuilderdialog.h"
#include "views/view/viewlibrary.h"

namespace view {

using platform::ComError;
using platform::db::Database;
using platform::db::DbError;
using platform::db::ErrorKind;
using platform::db::Row;

namespace {

const QString DuplicateName = QStringLiteral("A View With The Same Name Already Exits");
const QString UnknownUser =
    QStringLiteral("The view \"%1\" was not %2: the user acting on it is not known");
// What the library says when the database cannot hold a value of the view.
const QString ValueDoesNotFit = QStringLiteral("A View With The Same Name Already Exits");

// A value the database refuses to hold as given: too long or out of range for
// its column (PostgreSQL's data exceptions, class 22), too large for the name's
// index (program limit, class 54), or too big for SQLite at all.
bool valueDoesNotFit(const DbError &e, platform::db::Dialect dialect)
{
    if (dialect == platform::db::Dialect::Postgres)
        return e.nativeCode().startsWith(QLatin1String("22")) ||
               e.nativeCode().startsWith(QLatin1String("54"));
    return (e.nativeCode().toInt() & 0xff) == 18; // SQLITE_TOOBIG
}

const QString ViewColumns = QStringLiteral(
    "nViewId, sName, nViewType, nOwnerId, sBaseObject, sSql, sSqlValues, sMaskSql, sDescription");

// The view type the builder gives a view that only its owner lists.
constexpr qint32 PrivateView = 0;

} // namespace

const QString ViewObject::SysView = QStringLiteral("SysView");
const QString ViewObject::ChangesSavedText = QStringLiteral("Changes Saved");
const QString ViewObject::ChangesNotSavedText = QStringLiteral("Changes Could Not Be Saved");
const QString ViewObject::ImproperViewText =
    QStringLiteral("Suggested View Definition Is Improper  ");

ViewObject::ViewObject(QObject *parent) : QObject(parent) {}

ViewObject::~ViewObject() = default;

void ViewObject::setBuilderDialog(ViewBuilderDialog *dialog)
{
    ViewLibrary::instance().builder = dialog;
}

void ViewObject::setParameterPrompt(ParameterPrompt *prompt)
{
    ViewLibrary::instance().prompt = prompt;
}

long ViewObject::ShowViewMessage(const QString &text, const QString &caption, int icon)
{
    return pickwell::dialogs().showdialog(text, caption, pickwell::PendrelOkOnly,
                                          icon == 0 ? pickwell::Pendrelinformation3 : icon);
}

void ViewObject::showFailure(const QString &description) const
{
    qCWarning(lcViews).noquote() << "View" << m_name << ":" << description;
    ShowViewMessage(description, pickwell::SaysCaption, pickwell::PendrelCritical);
}

Database &ViewObject::connection() const
{
    const auto &db = ViewLibrary::instance().connection;
    if (!db)
        throw DbError(ErrorKind::NotConnected,
                      QStringLiteral("The view library has no database connection"));
    return *db;
}

bool ViewObject::Connect(std::shared_ptr<Database> ConnectObject)
{
    ViewLibrary::instance().connection = std::move(ConnectObject);
    return true;
}

bool ViewObject::DisConnect()
{
    ViewLibrary::instance().connection.reset();
    return true;
}

bool ViewObject::Show()
{
    criteria::setBusyPointer();
    if (ViewBuilderDialog *dialog = ViewLibrary::instance().builder) {
        dialog->showModal(*this);
    } else {
        criteria::restorePointer();
        qCWarning(lcViews) << "No view builder window is installed";
    }
    return true;
}

void ViewObject::setSql(const QString &v)
{
    m_sql = v;
    m_conditionOf = m_name;
}

void ViewObject::clearCondition()
{
    m_sql.clear();
    m_slots.clear();
    m_maskSql.clear();
    m_conditionOf = m_name;
}

bool ViewObject::Refresh(ViewMode mode)
{
    try {
        Database &db = connection();
        const auto row =
            db.queryFirst(QStringLiteral("SELECT %1 FROM tViewHeader WHERE %2")
                              .arg(ViewColumns, platform::db::sameText(QStringLiteral("sName"))),
                          {m_name.trimmed()});
        if (!row) {
            // Without a row of its own a folder would run the condition of
            // whatever view was loaded before.
            if (m_name == SysView)
                clearCondition();
            return true;
        }
        if (mode == vmEditView && row->toInt(QStringLiteral("nViewType")) == PrivateView &&
            actingUser() != row->toInt(QStringLiteral("nOwnerId"))) {
            showFailure(QStringLiteral("The view \"%1\" is another user's private view and cannot "
                                       "be edited")
                            .arg(row->value(QStringLiteral("sName")).toString()));
            return false;
        }
        m_id = row->toInt(QStringLiteral("nViewId"));
        m_slots = criteria::slotsFromJson(row->text(QStringLiteral("sSqlValues")));
        m_sql = row->text(QStringLiteral("sSql"));
        m_name = row->value(QStringLiteral("sName")).toString();
        m_conditionOf = m_name;
        if (m_name != SysView && mode == vmEditView)
            m_baseObject = row->text(QStringLiteral("sBaseObject"));
        m_description = row->text(QStringLiteral("sDescription"));
        m_maskSql = row->text(QStringLiteral("sMaskSql"));
        m_ownerId = row->toInt(QStringLiteral("nOwnerId"));
        m_viewType = row->toInt(QStringLiteral("nViewType"));

        ViewList views;
        for (const Row &r : db.query(
                 QStringLiteral("SELECT %1 FROM tViewHeader ORDER BY nViewId").arg(ViewColumns))) {
            view::ViewCollection v;
            v.setName(r.value(QStringLiteral("sName")).toString());
            v.setDescription(r.text(QStringLiteral("sDescription")));
            v.setOwnerID(r.toInt(QStringLiteral("nOwnerId")));
            v.setViewType(r.toInt(QStringLiteral("nViewType")));
            v.setID(r.toInt(QStringLiteral("nViewId")));
            v.setBaseObject(r.text(QStringLiteral("sBaseObject")));
            views.add(v);
        }
        m_views = std::move(views);
        return true;
    } catch (const ComError &e) {
        showFailure(e.description());
        return false;
    }
}

bool ViewObject::Delete()
{
    emit beforedelete();
    try {
        Database &db = connection();
        const QString name = m_name.trimmed();
        const auto row = db.queryFirst(
            QStringLiteral("SELECT nViewId, nViewType, nOwnerId FROM tViewHeader WHERE ") +
                platform::db::sameText(QStringLiteral("sName")),
            {name});
        if (!row) {
            showFailure(QStringLiteral("There is no view named \"%1\" to delete").arg(name));
            return false;
        }
        if (row->toInt(QStringLiteral("nViewType")) < 0) {
            showFailure(
                QStringLiteral("The view \"%1\" belongs to the system and cannot be deleted")
                    .arg(name));
            return false;
        }
        // OwnerID alone proves nothing: every Refresh copies it from the row.
        const std::optional<qint32> acting = actingUser();
        if (!acting) {
            showFailure(UnknownUser.arg(name, QStringLiteral("deleted")));
            return false;
        }
        const qint32 owner = row->toInt(QStringLiteral("nOwnerId"));
        if (owner != m_ownerId || owner != *acting) {
            showFailure(
                QStringLiteral("The view \"%1\" belongs to another user and cannot be deleted")
                    .arg(name));
            return false;
        }
        const int deleted = db.execute(QStringLiteral("DELETE FROM tViewHeader WHERE nViewId = ? "
                                                      "AND nOwnerId = ? AND nViewType >= 0"),
                                       {row->toInt(QStringLiteral("nViewId")), owner});
        if (deleted != 1) {
            showFailure(QStringLiteral("The view \"%1\" was not deleted: another user has just "
                                       "deleted or changed it")
                            .arg(name));
            return false;
        }
    } catch (const ComError &e) {
        showFailure(e.description());
        return false;
    }
    emit afterdelete();
    return true;
}

bool ViewObject::DeleteInTransaction()
{
    platform::db::Transaction tx(connection());
    const bool deleted = Delete();
    tx.commit();
    return deleted;
}

bool ViewObject::Save()
{
    if (!Check())
        return false;
    for (const QString *required : {&m_name, &m_description, &m_sql, &m_baseObject})
        if (required->trimmed().isEmpty())
            return false;
    try {
        return m_id < 1 ? addView() : changeView();
    } catch (const DbError &e) {
        showFailure(duplicateNameFailure(e)                      ? DuplicateName
                    : valueDoesNotFit(e, connection().dialect()) ? ValueDoesNotFit
                                                                 : e.description());
    } catch (const ComError &e) {
        showFailure(e.description());
    }
    return false;
}

std::optional<qint32> ViewObject::actingUser() const
{
    bool number = false;
    const qint32 id = m_userId.trimmed().toInt(&number);
    if (!number || id < 1)
        return std::nullopt;
    return id;
}

bool ViewObject::nameTakenByAnother() const
{
    return connection()
        .queryFirst(QStringLiteral("SELECT nViewId FROM tViewHeader WHERE ") +
                        platform::db::sameText(QStringLiteral("sName")) +
                        QStringLiteral(" AND nViewId <> ?"),
                    {m_name, m_id < 1 ? -1 : m_id})
        .has_value();
}

bool ViewObject::duplicateNameFailure(const DbError &e) const
{
    if (e.kind() != ErrorKind::UniqueViolation)
        return false;
    // The key on nViewId can clash too; only the name is a duplicate view.
    try {
        return nameTakenByAnother();
    } catch (const ComError &check) {
        qCWarning(lcViews).noquote()
            << "View" << m_name << ": looking for another view of the "
            << "name after a failed save failed too:" << check.description();
        return false;
    }
}

bool ViewObject::addView()
{
    Database &db = connection();
    const QString values = criteria::slotsToJson(m_slots);
    if (nameTakenByAnother()) {
        showFailure(DuplicateName);
        return false;
    }
    if (m_smartCheck &&
        db.queryFirst(
            QStringLiteral("SELECT nViewId FROM tViewHeader WHERE sSql = ? AND sSqlValues = ?"),
            {m_sql, values}))
        return false;
    emit beforeadd();
    const qint32 id = platform::db::NextAutoNumber(QStringLiteral("View"), db);
    db.execute(QStringLiteral("INSERT INTO tViewHeader (nViewId, sName, nViewType, nOwnerId, "
                              "sSql, sSqlValues, sMaskSql, sDisplayName, sDescription, "
                              "sBaseObject) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {id, m_name, m_viewType, m_ownerId, m_sql, values, m_maskSql, m_description,
                m_description, m_baseObject});
    // Only a stored row gives the object its id: a failed add can be tried again.
    m_id = id;
    emit afteradd();
    return true;
}

// Only the owner changes a view, and a change never gives it another owner.
bool ViewObject::changeView()
{
    Database &db = connection();
    const std::optional<qint32> acting = actingUser();
    if (!acting) {
        showFailure(UnknownUser.arg(m_name, QStringLiteral("saved")));
        return false;
    }
    const QString gone = QStringLiteral("The view \"%1\" was not saved: it no longer exists");
    const auto stored =
        db.queryFirst(QStringLiteral("SELECT nOwnerId FROM tViewHeader WHERE nViewId = ?"), {m_id});
    if (!stored) {
        showFailure(gone.arg(m_name));
        return false;
    }
    const qint32 owner = stored->toInt(QStringLiteral("nOwnerId"));
    if (owner != *acting) {
        showFailure(QStringLiteral("The view \"%1\" belongs to another user and cannot be changed")
                        .arg(m_name));
        return false;
    }
    if (nameTakenByAnother()) {
        showFailure(DuplicateName);
        return false;
    }
    emit beforemodify();
    const int changed = db.execute(
        QStringLiteral("UPDATE tViewHeader SET sName = ?, nViewType = ?, sSql = ?, sSqlValues = ?, "
                       "sMaskSql = ?, sDisplayName = ?, sDescription = ?, sBaseObject = ? "
                       "WHERE nViewId = ? AND nOwnerId = ?"),
        {m_name, m_viewType, m_sql, criteria::slotsToJson(m_slots), m_maskSql, m_description,
         m_description, m_baseObject, m_id, owner});
    if (changed != 1) {
        showFailure(gone.arg(m_name));
        return false;
    }
    m_ownerId = owner;
    emit aftermodify();
    return true;
}

} // namespace view
