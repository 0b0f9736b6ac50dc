#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

namespace pendrel {

class Message;

// One attached file: its name without folder and its full path.
struct AttachmentFile
{
    QString Name;
    QString Path;
};

// The attached files of one message, in the order they were added, each known
// by its position (from 1) or its file name. The list holds no contents and
// has no link to a folder: removing an item deletes no file.
//
// While the owning message is shown in a window the list tells it of every
// addition, removal and opening (the suite's events Add, Remove and Execute;
// here `Adding`, `Removing` and `Executing`, as C++ cannot give a signal the
// name of a member function of the same class).
//
// Members show their failures through ShowErrorText and change nothing then.
class Attachments : public QObject
{
    Q_OBJECT

public:
    explicit Attachments(QObject *parent = nullptr);
    ~Attachments() override;

    Message *Parent() const { return m_parent; }
    void setParentMessage(Message *message) { m_parent = message; }

    qint32 Count() const { return qint32(m_items.size()); }
    std::optional<AttachmentFile> Item(int Index) const;
    std::optional<AttachmentFile> Item(const QString &Key) const;
    // `Key` is accepted and not used: an item's key is its file name.
    void Add(QString FileName = QString(), const QString &Key = QString());
    void Remove(int Index);
    void Remove(const QString &Key);
    // Asks the shown message to open the file; does nothing when it is not shown.
    void Execute(int Index);
    void Execute(const QString &Key);

    const QList<AttachmentFile> &items() const { return m_items; }

signals:
    // A handler may replace the name: the window's choice, or empty to add nothing.
    void Adding(QString &FileName);
    void Removing(const QString &FileName);
    void Executing(const QString &Path);

private:
    bool parentShown() const;
    int indexOf(const QString &key) const;
    int checkedPosition(int index) const;
    int checkedPosition(const QString &key) const;
    void removeAt(int position);
    void executeAt(int position);

    QPointer<Message> m_parent;
    QList<AttachmentFile> m_items;
};

} // namespace pendrel
