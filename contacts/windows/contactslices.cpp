#include "contacts/windows/contactslices.h"

#include "contacts/contactfailure.h"
#include "contacts/contavo.h"
#include "platform/db/rowcursor.h"

#include <QElapsedTimer>
#include <QTimer>

namespace contavos {

namespace {

constexpr int FirstSliceRows = 200;
constexpr int SliceRows = 2000;
constexpr qint64 SliceMs = 12;

} // namespace

ContactSlices::ContactSlices(Contavo &book, qint32 entryType, Take take, std::function<void()> done,
                             QObject *parent)
    : QObject(parent), m_book(book), m_entryType(entryType), m_take(std::move(take)),
      m_done(std::move(done))
{
}

void ContactSlices::start()
{
    m_running = true;
    if (readSlice(FirstSliceRows))
        QTimer::singleShot(0, this, &ContactSlices::readMore);
}

void ContactSlices::finish()
{
    while (m_running && readSlice(SliceRows)) {
    }
}

void ContactSlices::readMore()
{
    QElapsedTimer slice;
    slice.start();
    bool more = m_running;
    while (more && (more = readSlice(SliceRows)) && slice.elapsed() < SliceMs) {
    }
    if (more)
        QTimer::singleShot(0, this, &ContactSlices::readMore);
}

bool ContactSlices::readSlice(int limit)
{
    if (!m_running)
        return false;
    QList<ContactRow> rows;
    auto contacts = m_book.GetDisplaynameTypeAfter(m_entryType, m_afterId, limit);
    bool read = contacts != nullptr;
    if (contacts)
        try {
            platform::db::Row row;
            ContactRowReader reader;
            while (contacts->next(row)) {
                rows.append(reader.read(row));
                m_afterId = rows.last().id;
            }
        } catch (const std::exception &e) {
            // The rows read so far stay; the list ends there.
            qCWarning(lcContacts) << "Reading the contacts stopped:" << e.what();
            read = false;
        }
    m_take(rows);
    if (read && rows.size() >= limit)
        return true;
    m_running = false;
    m_done();
    return false;
}

} // namespace contavos
