#include "client/core/attachments.h"

#include "client/core/clienterrors.h"
#include "client/core/clientfailure.h"
#include "client/core/clienttexts.h"
#include "client/core/message.h"

#include <QFileInfo>

namespace pendrel {

namespace {

platform::ComError noSuchItem(const QString &which)
{
    return errors::make(errors::NoSuchItem, QStringLiteral("There is no attachment %1").arg(which));
}

} // namespace

Attachments::Attachments(QObject *parent) : QObject(parent) {}

Attachments::~Attachments() = default;

bool Attachments::parentShown() const
{
    if (!m_parent)
        throw errors::make(errors::ObjectNotSet, ClientTexts::NoParentMessage);
    return m_parent->Show();
}

int Attachments::indexOf(const QString &key) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).Name == key)
            return i;
    return -1;
}

int Attachments::checkedPosition(int index) const
{
    if (index < 1 || index > m_items.size())
        throw noSuchItem(QString::number(index));
    return index - 1;
}

int Attachments::checkedPosition(const QString &key) const
{
    const int i = indexOf(key);
    if (i < 0)
        throw noSuchItem(key);
    return i;
}

std::optional<AttachmentFile> Attachments::Item(int Index) const
{
    // Filled in place: an empty optional handed through the trap as its failure value
    // trips GCC's uninitialised-use warning under the sanitizers.
    std::optional<AttachmentFile> item;
    trapped(QStringLiteral("Reading an attachment"), false, [&] {
        item = m_items.at(checkedPosition(Index));
        return true;
    });
    return item;
}

std::optional<AttachmentFile> Attachments::Item(const QString &Key) const
{
    // Filled in place: an empty optional handed through the trap as its failure value
    // trips GCC's uninitialised-use warning under the sanitizers.
    std::optional<AttachmentFile> item;
    trapped(QStringLiteral("Reading an attachment"), false, [&] {
        item = m_items.at(checkedPosition(Key));
        return true;
    });
    return item;
}

void Attachments::Add(QString FileName, const QString &Key)
{
    Q_UNUSED(Key)
    trapped(QStringLiteral("Adding an attachment"), false, [&] {
        if (parentShown())
            emit Adding(FileName);
        if (FileName.trimmed().isEmpty())
            return false;
        const QFileInfo info(FileName);
        if (!info.isFile())
            throw errors::make(errors::FileNotFound, ClientTexts::FileNotFound.arg(FileName));
        if (indexOf(info.fileName()) >= 0)
            throw errors::make(errors::KeyInUse, ClientTexts::FileAlreadyAttached);
        m_items.append(AttachmentFile{info.fileName(), info.absoluteFilePath()});
        return true;
    });
}

void Attachments::removeAt(int position)
{
    if (parentShown())
        emit Removing(m_items.at(position).Name);
    m_items.removeAt(position);
}

void Attachments::Remove(int Index)
{
    trapped(QStringLiteral("Removing an attachment"), false, [&] {
        removeAt(checkedPosition(Index));
        return true;
    });
}

void Attachments::Remove(const QString &Key)
{
    trapped(QStringLiteral("Removing an attachment"), false, [&] {
        removeAt(checkedPosition(Key));
        return true;
    });
}

void Attachments::executeAt(int position)
{
    if (parentShown())
        emit Executing(m_items.at(position).Path);
}

void Attachments::Execute(int Index)
{
    trapped(QStringLiteral("Opening an attachment"), false, [&] {
        executeAt(checkedPosition(Index));
        return true;
    });
}

void Attachments::Execute(const QString &Key)
{
    trapped(QStringLiteral("Opening an attachment"), false, [&] {
        executeAt(checkedPosition(Key));
        return true;
    });
}

} // namespace pendrel
