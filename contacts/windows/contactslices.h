#pragma once

#include "contacts/contactrow.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

namespace contavos {

class Contavo;

// The contacts of an entry type read into a window a slice at a time, in id
// order: the first slice at once, the rest in slices of a few milliseconds on
// the event loop, so a long book shows its first rows at once. `take` gets
// each slice; `done` runs once, when the book is through or a read failed (the
// library has then shown why).
class ContactSlices : public QObject
{
    Q_OBJECT
public:
    using Take = std::function<void(const QList<ContactRow> &)>;
    ContactSlices(Contavo &book, qint32 entryType, Take take, std::function<void()> done,
                  QObject *parent);

    void start();
    // The rest at once, for a command that needs the whole list.
    void finish();
    // The rest is not wanted; `done` does not run.
    void stop() { m_running = false; }
    bool running() const { return m_running; }

private:
    bool readSlice(int limit); // false once through
    void readMore();

    Contavo &m_book;
    qint32 m_entryType;
    qint32 m_afterId = 0;
    Take m_take;
    std::function<void()> m_done;
    bool m_running = false;
};

} // namespace contavos
