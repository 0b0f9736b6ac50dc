#pragma once

#include "aids/templates/templatecollection.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace platform::db {
class Database;
}

namespace templatelib {

class frmTemplate;

// The reply templates of tTemplate: the current template (Id, Name, Text),
// the list of the last Refresh, and the template window.
//
// The library keeps the connection of the last Connect for every object of
// the process that has none of its own; Disconnect lets go of this object's
// hold only, so another object (the console's, the client's) goes on working.
// Operations return false (GetTemplatename an empty text) on a failure,
// which is logged; only Delete's refusal is shown.
class TemplateObject : public QObject
{
    Q_OBJECT
public:
    explicit TemplateObject(QObject *parent = nullptr);
    ~TemplateObject() override;

    // In the database's order; names are unique in any letter case.
    const QList<TemplateCollection> &templates() const { return m_templates; }
    // The entry of that name in any letter case, as the keyed list finds it; null when none.
    const TemplateCollection *templateNamed(const QString &name) const;

    qint32 Id() const { return m_id; }
    void setId(qint32 id) { m_id = id; }
    QString Name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString Text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    bool Connect(std::shared_ptr<platform::db::Database> cnnDb);
    bool Disconnect();
    // The template window, modal over `owner`; true when it has closed.
    bool Show(QWidget *owner = nullptr);
    // Raises BeforeInsertToReply with Text; a handler's Cancel closes the window.
    bool InsertText();
    bool Refresh();
    // Empties Text, then loads Name and Text of template Id (Name stays when
    // there is none).
    bool Fetch();
    // Refused with the message "Could not perform the desired activity" for
    // the last template and the acknowledgement template.
    bool Delete();
    // "ADD" a new template, or "MOD" the one of Id. Blank names or texts,
    // and names another template has in any letter case, store nothing.
    bool Save(const QString &strMode);
    QString GetTemplatename(qint32 nTempid);

    // The window that is open for this object, if any.
    frmTemplate *window() const;

signals:
    void BeforeInsertToReply(const QString &InsertText, bool *Cancel);

private:
    std::shared_ptr<platform::db::Database> connection() const;
    bool nameTakenByAnother(platform::db::Database &db, qint32 exceptId) const;

    std::shared_ptr<platform::db::Database> m_db;
    qint32 m_id = 0;
    QString m_name;
    QString m_text;
    QList<TemplateCollection> m_templates;
    QPointer<frmTemplate> m_window;
};

} // namespace templatelib
