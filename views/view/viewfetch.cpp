#include "platform/db/database.h"
#include "views/criteria/querytexts.h"
#include "views/criteria/slotbinder.h"
#include "views/criteria/viewslog.h"
#include "views/view/foldersource.h"
#include "views/view/parameterprompt.h"
#include "views/view/viewlibrary.h"
#include "views/view/viewobject.h"

#include <QHash>

namespace view {

using platform::ComError;
using platform::db::DbError;

bool ViewObject::conditionApplies() const
{
    if (m_sql.trimmed().isEmpty())
        return false;
    return m_name != SysView || m_conditionOf == SysView;
}

QString ViewObject::askParameter(const QString &placeholder) const
{
    static InputBoxPrompt inputBox;
    ParameterPrompt *prompt = ViewLibrary::instance().prompt;
    if (!prompt)
        prompt = &inputBox;
    return prompt->ask(QStringLiteral("Enter Value for : ") + placeholder,
                       QStringLiteral(" Parameter ... "));
}

// The k-th distinct placeholder of the query takes Parameter<k>, whatever its
// digits say; a blank one is asked for and kept. Placeholders after the fifth
// take the fifth's value. Values are bound, never searched again, so a value
// holding the word "Parameter" is just a value.
QVariantList ViewObject::bindFetchValues(const criteria::ValueSlots &slotList)
{
    QHash<QString, QString> given;
    QString previous;
    int k = 0;
    for (const criteria::ValueSlot &s : slotList) {
        if (s.source != criteria::ValueSlot::Source::Placeholder || given.contains(s.value))
            continue;
        ++k;
        QString value = previous;
        if (k <= int(m_parameters.size())) {
            QString &parameter = m_parameters[size_t(k - 1)];
            if (parameter.trimmed().isEmpty())
                parameter = askParameter(s.value);
            value = parameter;
        }
        previous = value;
        given.insert(s.value, value);
    }
    criteria::BindContext context;
    context.userId = m_userId;
    context.db = &connection();
    context.placeholder = [&given](const QString &name) { return given.value(name); };
    return criteria::bindSlots(slotList, context);
}

std::shared_ptr<criteria::Recordset> ViewObject::Fetch()
{
    try {
        const FolderSource source = folderSource(m_direction);
        QString from = source.sql;
        criteria::ValueSlots slotList = source.values;
        if (conditionApplies()) {
            from += QLatin1Char(' ') + m_sql;
            slotList += m_slots;
        }
        try {
            const QVariantList values = bindFetchValues(slotList);
            const criteria::ListQuery query =
                criteria::listQuery(m_baseObject, m_name == SysView, from, connection().dialect());
            return std::make_shared<criteria::Recordset>(
                criteria::fieldsFor(m_baseObject),
                connection().openCursor(query.sql, values, query.distinctColumn,
                                        query.dateColumns));
        } catch (const ComError &e) {
            // What the database or the user's values refused: told, and the
            // caller gets a recordset that is not open.
            showFailure(e.description());
            return std::make_shared<criteria::Recordset>();
        }
    } catch (const std::exception &e) {
        qCWarning(lcViews) << "Fetching the view" << m_name << "failed:" << e.what();
        return nullptr;
    }
}

} // namespace view
