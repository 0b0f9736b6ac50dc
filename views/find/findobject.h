#pragma once

#include "views/criteria/criteriamembers.h"
#include "views/criteria/recordset.h"
#include "views/criteria/valueslot.h"
#include "views/find/findoperationtype.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class QWidget;

namespace platform::db {
class Database;
}

namespace find {

class FindDialog;

// An ad-hoc search over every undeleted message (or the threads that hold
// them), composed from the same criteria as saved views. The choice of read,
// reply, forward or delete on a found message goes back to the client as
// `MenuItemClicked`.
//
// Every member except Check and the accessors shows a failure through the
// dialog library ("Quorvel Says") and returns its failure result.
class FindObject : public QObject, public criteria::CriteriaMembers
{
    Q_OBJECT

public:
    static const QString ImproperConditionText; // "Improper Find Condition Specified"

    explicit FindObject(QObject *parent = nullptr);
    ~FindObject() override;

    QString MaskSql() const { return m_maskSql; }
    void setMaskSql(const QString &v) { m_maskSql = v; }
    QString Sql() const { return m_sql; }
    void setSql(const QString &v) { m_sql = v; }
    const criteria::ValueSlots &SqlValues() const { return m_slots; }
    QString UserID() const { return m_userId; }
    void setUserID(const QString &v) { m_userId = v; }
    QString BaseObject() const { return m_baseObject; }
    void setBaseObject(const QString &v) { m_baseObject = v; }
    // Kept as text: 7 reads back as "7".
    QVariant AbsolutePosition() const { return m_absolutePosition; }
    void setAbsolutePosition(const QVariant &v) { m_absolutePosition = v.toString(); }

    bool Connect(std::shared_ptr<platform::db::Database> ConnectObject);
    bool DisConnect();
    // Opens the search window, owned by `MDI`, the client's main window.
    bool Show(QWidget *MDI);
    // Null after a failure other than the query's; not open when the query failed.
    std::shared_ptr<criteria::Recordset> Fetch();

    // GetOperands and its siblings come from CriteriaMembers.
    std::optional<QStringList> GetValues(const QVariant &lngOperandId);
    // Turns MaskSql into Sql; false, silently, when it cannot.
    bool Check();
    // The search window's search: the condition (trimmed) and the object
    // type go into the object; a condition that does not check is told with
    // ImproperConditionText and gives no recordset.
    std::shared_ptr<criteria::Recordset> RunSearch(const QString &condition,
                                                   const QString &objectType);

    // Raises MenuItemClicked with the same references; the handler runs
    // before this returns. Always an empty value.
    QVariant PropogateEvent(criteria::Recordset &TempResultset, qint32 &TempAbsPos,
                            qint32 &TempOpmode);

    // Whether the last Fetch of this thread searched threads.
    static bool SearchingThreads();
    // The thread's search window; not owned.
    static void setSearchDialog(FindDialog *dialog);
    static long ShowFindMessage(const QString &text, const QString &caption, int icon);

signals:
    void MenuItemClicked(criteria::Recordset &Resultset, qint32 &AbsolutePosition,
                         qint32 &OperationMode);

protected:
    platform::db::Database &connection() const override;
    void showFailure(const QString &description) const override;

private:
    QString m_maskSql;
    QString m_sql;
    criteria::ValueSlots m_slots;
    QString m_userId;
    QString m_baseObject;
    QString m_absolutePosition;
};

} // namespace find
