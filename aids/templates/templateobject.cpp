#include "aids/templates/templateobject.h"

#include "aids/templates/frmtemplate.h"
#include "aids/templates/templatefailure.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/nextautonumber.h"
#include "platform/db/sametext.h"

namespace templatelib {

namespace db = platform::db;

namespace {

const QString RefusedText = QStringLiteral("Could not perform the desired activity");

// The connection of the last Connect, for objects that hold none of their own.
std::weak_ptr<db::Database> &libraryConnection()
{
    static std::weak_ptr<db::Database> connection;
    return connection;
}

} // namespace

TemplateObject::TemplateObject(QObject *parent) : QObject(parent) {}

TemplateObject::~TemplateObject() = default;

frmTemplate *TemplateObject::window() const
{
    return m_window;
}

const TemplateCollection *TemplateObject::templateNamed(const QString &name) const
{
    for (const TemplateCollection &entry : m_templates)
        if (entry.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

std::shared_ptr<db::Database> TemplateObject::connection() const
{
    std::shared_ptr<db::Database> connection = m_db ? m_db : libraryConnection().lock();
    if (!connection || !connection->isOpen())
        throw db::DbError(db::ErrorKind::NotConnected,
                          QStringLiteral("The template library has no database connection"));
    return connection;
}

bool TemplateObject::Connect(std::shared_ptr<db::Database> cnnDb)
{
    if (!cnnDb)
        return false;
    m_db = cnnDb;
    libraryConnection() = cnnDb;
    return true;
}

bool TemplateObject::Disconnect()
{
    m_db.reset();
    return true;
}

bool TemplateObject::Show(QWidget *owner)
{
    // Browsing fetches each template clicked; only OK keeps what was picked.
    const qint32 id = m_id;
    const QString name = m_name;
    const QString text = m_text;
    frmTemplate window(*this, owner);
    m_window = &window;
    const int result = window.exec();
    m_window = nullptr;
    if (result != QDialog::Accepted) {
        m_id = id;
        m_name = name;
        m_text = text;
    }
    return true;
}

bool TemplateObject::InsertText()
{
    bool cancel = false;
    QPointer<TemplateObject> self = this;
    emit BeforeInsertToReply(m_text, &cancel);
    if (self && cancel && m_window)
        m_window->close();
    return true;
}

bool TemplateObject::Refresh()
{
    return quiet(QStringLiteral("Loading the templates"), false, [&] {
        QList<TemplateCollection> loaded;
        for (const db::Row &row : connection()->query(QStringLiteral(
                 "SELECT nTemplateId, sTemplateName, sTemplateText FROM tTemplate"))) {
            if (row.isNull(QStringLiteral("sTemplateName")) ||
                row.isNull(QStringLiteral("sTemplateText")))
                throw db::DbError(db::ErrorKind::Other,
                                  QStringLiteral("Template %1 has no name or no text")
                                      .arg(row.toInt(QStringLiteral("nTemplateId"))));
            TemplateCollection entry{row.toInt(QStringLiteral("nTemplateId")),
                                     row.text(QStringLiteral("sTemplateName")),
                                     row.text(QStringLiteral("sTemplateText"))};
            for (const TemplateCollection &seen : loaded)
                if (seen.Name.compare(entry.Name, Qt::CaseInsensitive) == 0)
                    throw db::DbError(
                        db::ErrorKind::UniqueViolation,
                        QStringLiteral("The template name \"%1\" is repeated").arg(entry.Name));
            loaded.append(entry);
        }
        m_templates = loaded;
        return true;
    });
}

bool TemplateObject::Fetch()
{
    m_text.clear();
    const bool done = quiet(QStringLiteral("Fetching a template"), false, [&] {
        const std::optional<db::Row> row = connection()->queryFirst(
            QStringLiteral("SELECT nTemplateId, sTemplateName, sTemplateText FROM tTemplate "
                           "WHERE nTemplateId = ?"),
            {m_id});
        if (row) {
            m_name = row->text(QStringLiteral("sTemplateName"));
            m_text = row->text(QStringLiteral("sTemplateText"));
        }
        return true;
    });
    if (!done)
        m_text.clear();
    return done;
}

bool TemplateObject::nameTakenByAnother(db::Database &database, qint32 exceptId) const
{
    return database
        .queryFirst(
            QStringLiteral("SELECT nTemplateId FROM tTemplate WHERE %1 AND nTemplateId <> ?")
                .arg(db::sameText(QStringLiteral("sTemplateName"))),
            {m_name.trimmed(), exceptId})
        .has_value();
}

bool TemplateObject::Save(const QString &strMode)
{
    if (m_name.trimmed().isEmpty() || m_text.trimmed().isEmpty())
        return false;
    return quiet(QStringLiteral("Saving a template"), false, [&] {
        const std::shared_ptr<db::Database> database = connection();
        if (strMode == QLatin1String("ADD")) {
            // No id is below 1, so this asks whether any template has the name.
            if (nameTakenByAnother(*database, 0))
                return false;
            const qint32 id = db::NextAutoNumber(QStringLiteral("Template"), *database);
            database->execute(QStringLiteral("INSERT INTO tTemplate (nTemplateId, sTemplateName, "
                                             "sTemplateText) VALUES (?, ?, ?)"),
                              {id, m_name, m_text});
            m_id = id;
            return true;
        }
        if (strMode == QLatin1String("MOD")) {
            if (m_id < 1 || nameTakenByAnother(*database, m_id))
                return false;
            return database->execute(QStringLiteral("UPDATE tTemplate SET sTemplateName = ?, "
                                                    "sTemplateText = ? WHERE nTemplateId = ?"),
                                     {m_name, m_text, m_id}) > 0;
        }
        return false;
    });
}

bool TemplateObject::Delete()
{
    if (m_id <= 0)
        return false;
    try {
        const std::shared_ptr<db::Database> database = connection();
        const qint32 count =
            database->scalar(QStringLiteral("SELECT COUNT(*) FROM tTemplate")).toInt();
        const bool acknowledgement =
            database
                ->queryFirst(QStringLiteral("SELECT nTemplate FROM tConfig WHERE nTemplate = ?"),
                             {m_id})
                .has_value();
        if (count <= 1 || acknowledgement) {
            ShowTemplateError(RefusedText);
            return false;
        }
        database->execute(QStringLiteral("DELETE FROM tTemplate WHERE nTemplateId = ?"), {m_id});
        return true;
    } catch (const std::exception &e) {
        qCWarning(lcTemplate).noquote() << "Deleting a template failed:" << e.what();
        return false;
    }
}

QString TemplateObject::GetTemplatename(qint32 nTempid)
{
    return quiet(QStringLiteral("Reading a template name"), QString(), [&] {
        return connection()
            ->scalar(QStringLiteral("SELECT sTemplateName FROM tTemplate WHERE nTemplateId = ?"),
                     {nTempid})
            .toString();
    });
}

} // namespace templatelib
