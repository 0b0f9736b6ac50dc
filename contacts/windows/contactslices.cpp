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
            // Positions looked up once: a lookup by name for every cell costs more than the read.
            int at[6] = {-1};
            while (contacts->next(row)) {
                if (at[0] < 0) {
                    const QStringList names = row.columnNames();
                    const char *wanted[6] = {"sDisplayname", "sEMail",       "sOfficephone",
                                             "sHomephone",   "bCustDefault", "nCustID"};
                    for (int c = 0; c < 6; ++c)
                        for (int i = 0; i < names.size(); ++i)
                            if (names[i].compare(QLatin1String(wanted[c]), Qt::CaseInsensitive) ==
                                0)
                                at[c] = i;
                }
                m_afterId = row.value(at[5]).toInt();
                rows.append({m_afterId, row.value(at[0]).toString(), row.value(at[1]).toString(),
                             row.value(at[2]).toString(), row.value(at[3]).toString(),
                             row.value(at[4]).toInt() != 0});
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
