#include "views/find/findobject.h"

#include "dialogs/cdlg.h"
#include "platform/core/trapped.h"
#include "platform/db/database.h"
#include "views/criteria/busypointer.h"
#include "views/criteria/conditioncheck.h"
#include "views/criteria/querytexts.h"
#include "views/criteria/slotbinder.h"
#include "views/criteria/viewslog.h"
#include "views/criteria/vocabularyqueries.h"
#include "views/find/finddialog.h"
#include "views/find/findlibrary.h"

namespace find {

using platform::ComError;
using platform::db::Database;
using platform::db::DbError;
using platform::db::ErrorKind;

const QString FindObject::ImproperConditionText =
    QStringLiteral("Improper Find Condition Specified");

FindObject::FindObject(QObject *parent) : QObject(parent) {}

FindObject::~FindObject() = default;

bool FindObject::SearchingThreads()
{
    return FindLibrary::instance().searchingThreads;
}

void FindObject::setSearchDialog(FindDialog *dialog)
{
    FindLibrary::instance().dialog = dialog;
}

long FindObject::ShowFindMessage(const QString &text, const QString &caption, int icon)
{
    return pickwell::dialogs().showdialog(text, caption, pickwell::PendrelOkOnly,
                                          icon == 0 ? pickwell::Pendrelinformation3 : icon);
}

void FindObject::showFailure(const QString &description) const
{
    qCWarning(lcViews).noquote() << "Search:" << description;
    ShowFindMessage(description, pickwell::SaysCaption, pickwell::PendrelCritical);
}

Database &FindObject::connection() const
{
    const auto &db = FindLibrary::instance().connection;
    if (!db)
        throw DbError(ErrorKind::NotConnected,
                      QStringLiteral("The search library has no database connection"));
    return *db;
}

bool FindObject::Connect(std::shared_ptr<Database> ConnectObject)
{
    FindLibrary::instance().connection = std::move(ConnectObject);
    return true;
}

bool FindObject::DisConnect()
{
    FindLibrary &library = FindLibrary::instance();
    library.connection.reset();
    if (library.dialog)
        library.dialog->unload();
    return true;
}

bool FindObject::Show(QWidget *MDI)
{
    criteria::setBusyPointer();
    if (!MDI) {
        criteria::restorePointer();
        showFailure(QStringLiteral("The search window needs the main window as its owner"));
        return false;
    }
    if (FindDialog *dialog = FindLibrary::instance().dialog) {
        dialog->showModeless(*this, MDI);
    } else {
        criteria::restorePointer();
        qCWarning(lcViews) << "No search window is installed";
    }
    return true;
}

std::shared_ptr<criteria::Recordset> FindObject::Fetch()
{
    FindLibrary &library = FindLibrary::instance();
    try {
        library.searchingThreads = false;
        const QString base = m_baseObject;
        const QString sql = m_sql;
        if (base == QLatin1String("Threads"))
            library.searchingThreads = true;
        QString query =
            criteria::selectListFor(base, false) + QLatin1Char(' ') + criteria::generalSource();
        const bool withCondition = !sql.trimmed().isEmpty();
        if (withCondition)
            query += QLatin1Char(' ') + sql;
        try {
            criteria::BindContext context;
            context.userId = m_userId;
            context.db = &connection();
            const QVariantList values =
                withCondition ? criteria::bindSlots(m_slots, context) : QVariantList();
            return std::make_shared<criteria::Recordset>(criteria::fieldsFor(base),
                                                         connection().query(query, values));
        } catch (const DbError &e) {
            showFailure(e.description());
            return std::make_shared<criteria::Recordset>();
        }
    } catch (const std::exception &e) {
        showFailure(platform::describeFailure(e));
        return nullptr;
    }
}

std::optional<QStringList> FindObject::GetValues(const QVariant &lngOperandId)
{
    try {
        return criteria::valueEntries(connection(), lngOperandId);
    } catch (const ComError &e) {
        showFailure(e.description());
        return std::nullopt;
    }
}

bool FindObject::Check()
{
    try {
        const criteria::CheckedCondition c = criteria::checkCondition(
            connection(), m_maskSql, m_baseObject, false, m_userId, criteria::TextIndex::Use);
        m_sql = c.sql;
        m_slots = c.values;
        return true;
    } catch (const ComError &e) {
        qCInfo(lcViews).noquote() << "The search condition" << m_maskSql
                                  << "is improper:" << e.description();
        return false;
    }
}

std::shared_ptr<criteria::Recordset> FindObject::RunSearch(const QString &condition,
                                                           const QString &objectType)
{
    setMaskSql(condition.trimmed());
    setBaseObject(objectType.trimmed());
    if (!Check()) {
        showFailure(ImproperConditionText);
        return nullptr;
    }
    return Fetch();
}

QVariant FindObject::PropogateEvent(criteria::Recordset &TempResultset, qint32 &TempAbsPos,
                                    qint32 &TempOpmode)
{
    try {
        emit MenuItemClicked(TempResultset, TempAbsPos, TempOpmode);
    } catch (const ComError &e) {
        showFailure(e.description());
    } catch (const std::exception &e) {
        showFailure(QString::fromUtf8(e.what()));
    }
    return QVariant();
}

} // namespace find
