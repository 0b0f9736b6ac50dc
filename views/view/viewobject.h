#pragma once

#include "views/criteria/criteriamembers.h"
#include "views/criteria/recordset.h"
#include "views/criteria/valueslot.h"
#include "views/view/directions.h"
#include "views/view/viewlist.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
class DbError;
} // namespace platform::db

namespace view {

class ParameterPrompt;
class ViewBuilderDialog;

// The client's folders and saved views as recordsets, the list of saved
// views, and loading, storing and deleting one saved view (tViewHeader).
//
// Every ViewObject of the process works on the one connection handed to
// `Connect`. Members raise no error: a failure is shown through the dialog
// library (caption "Quorvel Says") and the member returns its failure result.
//
// A condition is kept three ways: `MaskSql` as the user composed it, `Sql`
// as generated SQL with '?' placeholders only, and `SqlValues` saying what is
// bound to each '?' when the view is fetched (MYSELF, TODAY and login names
// are resolved then, for the fetching user).
class ViewObject : public QObject, public criteria::CriteriaMembers
{
    Q_OBJECT

public:
    static const QString SysView; // the name the built-in folders run under
    // What the view builder reports after Save and Check.
    static const QString ChangesSavedText;
    static const QString ChangesNotSavedText;
    static const QString ImproperViewText;

    explicit ViewObject(QObject *parent = nullptr);
    ~ViewObject() override;

    // Absent until the first Refresh that finds its view.
    const ViewList *ViewCollection() const { return m_views ? &*m_views : nullptr; }
    void setViewCollection(std::optional<ViewList> views) { m_views = std::move(views); }

    Directions Direction() const { return m_direction; }
    void setDirection(qint32 v) { m_direction = Directions(v); }

    bool Connect(std::shared_ptr<platform::db::Database> ConnectObject);
    bool DisConnect();
    // Hands this object to the view builder window, shown modally.
    bool Show();
    // Null when the rows cannot be read for a reason other than the query
    // (logged); a recordset that is not open when the query failed (shown).
    std::shared_ptr<criteria::Recordset> Fetch();
    // Loading another user's private view for editing is refused (shown).
    bool Refresh(ViewMode mode = vmFetchValues);
    // Changing and deleting a stored view are its owner's, as `UserID` names
    // him; a change keeps the stored owner whatever `OwnerID` says.
    bool Delete();
    // `Delete` in a transaction of its own on the library's connection, so the
    // row and what the listeners of `afterdelete` write land together or not
    // at all. A failure to begin or to commit, or one a listener raises, rolls
    // back and reaches the caller.
    bool DeleteInTransaction();
    bool Save();

    // The criteria vocabulary, for the view builder: GetOperands and its
    // siblings come from CriteriaMembers. A failure other than the database's
    // gives no values, silently.
    std::optional<QStringList> GetValues(const QVariant &lngOperandId);
    // Turns MaskSql into Sql and SqlValues and has the database check it.
    bool Check();

    QString MaskSql() const { return m_maskSql; }
    void setMaskSql(const QString &v) { m_maskSql = v; }
    QString Sql() const { return m_sql; }
    void setSql(const QString &v);
    const criteria::ValueSlots &SqlValues() const { return m_slots; }
    qint32 OwnerID() const { return m_ownerId; }
    void setOwnerID(qint32 v) { m_ownerId = v; }
    qint32 ViewType() const { return m_viewType; }
    void setViewType(qint32 v) { m_viewType = v; }
    QString Name() const { return m_name; }
    // Trimmed: a view name never begins or ends with blanks.
    void setName(const QString &v) { m_name = v.trimmed(); }
    qint32 ID() const { return m_id; }
    void setID(qint32 v) { m_id = v; }
    QString UserID() const { return m_userId; }
    void setUserID(const QString &v) { m_userId = v; }
    QString Description() const { return m_description; }
    void setDescription(const QString &v) { m_description = v; }
    bool SmartCheck() const { return m_smartCheck; }
    void setSmartCheck(bool v) { m_smartCheck = v; }
    QString BaseObject() const { return m_baseObject; }
    void setBaseObject(const QString &v) { m_baseObject = v; }

    QString Parameter1() const { return m_parameters[0]; }
    void setParameter1(const QString &v) { m_parameters[0] = v; }
    QString Parameter2() const { return m_parameters[1]; }
    void setParameter2(const QString &v) { m_parameters[1] = v; }
    QString Parameter3() const { return m_parameters[2]; }
    void setParameter3(const QString &v) { m_parameters[2] = v; }
    QString Parameter4() const { return m_parameters[3]; }
    void setParameter4(const QString &v) { m_parameters[3] = v; }
    QString Parameter5() const { return m_parameters[4]; }
    void setParameter5(const QString &v) { m_parameters[4] = v; }

    // The process's windows; not owned. Without a builder `Show` only logs;
    // the prompt defaults to the input box.
    static void setBuilderDialog(ViewBuilderDialog *dialog);
    static void setParameterPrompt(ParameterPrompt *prompt);

    // The library's message routine: "Quorvel Says" boxes with one button.
    static long ShowViewMessage(const QString &text, const QString &caption, int icon);

signals:
    void beforemodify();
    void aftermodify();
    void beforeadd();
    void afteradd();
    void beforedelete();
    void afterdelete();

protected:
    platform::db::Database &connection() const override;
    void showFailure(const QString &description) const override;

private:
    bool conditionApplies() const;
    void clearCondition();
    QString askParameter(const QString &placeholder) const;
    QVariantList bindFetchValues(const criteria::ValueSlots &slotList);
    // The user the caller says acts (`UserID`); none when it names no user.
    std::optional<qint32> actingUser() const;
    bool nameTakenByAnother() const;
    bool duplicateNameFailure(const platform::db::DbError &e) const;
    bool addView();
    bool changeView();

    std::optional<ViewList> m_views;
    qint32 m_id = 0;
    qint32 m_ownerId = 0;
    qint32 m_viewType = 0;
    Directions m_direction = vdNone;
    QString m_userId;
    QString m_name;
    QString m_sql;
    criteria::ValueSlots m_slots;
    QString m_maskSql;
    QString m_description;
    QString m_baseObject;
    std::array<QString, 5> m_parameters;
    bool m_smartCheck = false;
    // The view whose condition Sql holds, so a folder never runs another's.
    QString m_conditionOf;
};

} // namespace view
