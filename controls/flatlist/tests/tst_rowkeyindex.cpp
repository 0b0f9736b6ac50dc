#include "controls/flatlist/rowkeyindex.h"

#include <QByteArray>
#include <QHash>
#include <QTest>
#include <vector>

using rowlane::RowKeyIndex;

namespace {

// One step of a run: `count` new keys; every `every`-th live key taken out; the keys
// taken out put back under new ids; `count` times a key taken out and at once another
// put in; or everything cleared.
struct Step
{
    enum Kind
    {
        Add,
        RemoveEvery,
        PutBack,
        Swap,
        Clear
    } kind;
    int count = 0;
};

// The index beside a plain map of the same keys, each key's bytes kept by its id as
// the list keeps them in its rows.
class Beside
{
public:
    Beside() : m_index([this](quint32 id, QByteArrayView utf8) { return m_keyOfId[id] == utf8; }) {}

    void add(const QByteArray &key)
    {
        const auto id = quint32(m_keyOfId.size());
        m_keyOfId.push_back(key);
        m_index.insert(key, id);
        m_live.insert(key, id);
        m_gone.remove(key);
    }
    QByteArray addNew()
    {
        const QByteArray key = "key " + QByteArray::number(m_next++);
        add(key);
        return key;
    }
    void remove(const QByteArray &key)
    {
        m_index.erase(key, m_live.take(key));
        m_gone.insert(key);
    }
    void clear()
    {
        m_index.clear();
        for (auto it = m_live.cbegin(); it != m_live.cend(); ++it)
            m_gone.insert(it.key());
        m_live.clear();
    }
    QList<QByteArray> liveKeys() const { return m_live.keys(); }
    QList<QByteArray> goneKeys() const { return m_gone.values(); }

    // Every live key finds its id, every key taken out none.
    bool same(QString &why) const
    {
        if (m_index.size() != m_live.size()) {
            why = QStringLiteral("%1 entries for %2 keys").arg(m_index.size()).arg(m_live.size());
            return false;
        }
        for (auto it = m_live.cbegin(); it != m_live.cend(); ++it) {
            if (m_index.find(it.key()) != it.value()) {
                why = QStringLiteral("%1 not found as %2")
                          .arg(QString::fromUtf8(it.key()))
                          .arg(it.value());
                return false;
            }
        }
        for (const QByteArray &key : m_gone) {
            if (m_index.find(key) != RowKeyIndex::NoId) {
                why = QStringLiteral("%1 found after it went").arg(QString::fromUtf8(key));
                return false;
            }
        }
        return true;
    }

private:
    std::vector<QByteArray> m_keyOfId;
    QHash<QByteArray, quint32> m_live;
    QSet<QByteArray> m_gone;
    int m_next = 0;
    RowKeyIndex m_index;
};

} // namespace

class TestRowKeyIndex : public QObject
{
    Q_OBJECT

private slots:
    void equalsAPlainMapWhileItGrows_data();
    void equalsAPlainMapWhileItGrows();
};

// Tables from 32,768 entries on are cleared ahead while they fill (from five eighths
// full) and emptied into their successor a few entries an insertion after they are
// full (three quarters): the steps below land removals and insertions in each of those
// stretches, and removals enough that a table full of removed entries is made again.
void TestRowKeyIndex::equalsAPlainMapWhileItGrows_data()
{
    QTest::addColumn<QList<Step>>("steps");
    using S = Step;
    QTest::newRow("filled across five growths") << QList<S>{{S::Add, 200000}};
    QTest::newRow("removals and keys put back while the next table is cleared") << QList<S>{
        {S::Add, 22000}, {S::RemoveEvery, 3}, {S::PutBack}, {S::Add, 2000}, {S::Swap, 500}};
    QTest::newRow("removals and keys put back while the old table empties")
        << QList<S>{{S::Add, 24600}, {S::Swap, 3000}, {S::RemoveEvery, 2}, {S::Add, 10000},
                    {S::PutBack},    {S::Add, 20000}, {S::RemoveEvery, 5}, {S::PutBack}};
    QTest::newRow("a table full of removed entries made again") << QList<S>{
        {S::Add, 21000}, {S::Swap, 60000}, {S::RemoveEvery, 1}, {S::Add, 100}, {S::PutBack}};
    QTest::newRow("cleared while the next table is cleared, and filled again")
        << QList<S>{{S::Add, 45000}, {S::Clear}, {S::Add, 50000}, {S::Clear}, {S::PutBack}};
}

void TestRowKeyIndex::equalsAPlainMapWhileItGrows()
{
    QFETCH(QList<Step>, steps);
    Beside index;
    QString why;
    for (const Step &s : steps) {
        switch (s.kind) {
        case Step::Add:
            for (int i = 0; i < s.count; ++i) {
                index.addNew();
                // Looked at a few times in each stretch of a growth.
                if (i % 4099 == 0)
                    QVERIFY2(index.same(why), qPrintable(why));
            }
            break;
        case Step::RemoveEvery: {
            const QList<QByteArray> live = index.liveKeys();
            for (qsizetype i = 0; i < live.size(); i += s.count)
                index.remove(live[i]);
            break;
        }
        case Step::PutBack:
            for (const QByteArray &key : index.goneKeys())
                index.add(key);
            break;
        case Step::Swap: {
            // The oldest live key each time.
            QList<QByteArray> live = index.liveKeys();
            for (int i = 0; i < s.count; ++i) {
                index.remove(live[i]);
                live << index.addNew();
                if (i % 4099 == 0)
                    QVERIFY2(index.same(why), qPrintable(why));
            }
            break;
        }
        case Step::Clear:
            index.clear();
            break;
        }
        QVERIFY2(index.same(why), qPrintable(why));
    }
}

QTEST_GUILESS_MAIN(TestRowKeyIndex)
#include "tst_rowkeyindex.moc"
