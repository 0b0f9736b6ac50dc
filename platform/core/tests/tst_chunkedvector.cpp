#include "platform/core/chunkedvector.h"

#include <QString>
#include <QTest>
#include <algorithm>
#include <vector>

using platform::ChunkedVector;

namespace {

constexpr int B = int(ChunkedVector<QString>::ChunkSize);

// One change to both vectors: what a list does to its rows.
struct Step
{
    enum Kind
    {
        Append,
        Remove,
        Insert,
        Resize
    } kind;
    int at = 0;    // the place, or the new size for Resize
    int count = 1; // elements removed or appended
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class TestChunkedVector : public QObject
{
    Q_OBJECT

private slots:
    // Each case is a run of changes; after each one the chunked vector holds what a
    // plain vector holds, read by place and by iterator.
    void followsAPlainVector_data()
    {
        QTest::addColumn<std::vector<Step>>("steps");
        using S = Step;
        QTest::newRow("appends fill blocks exactly")
            << std::vector<S>{{S::Append, 0, B}, {S::Append, 0, B + 1}};
        QTest::newRow("removal at a block's end and start")
            << std::vector<S>{{S::Append, 0, 3 * B},
                              {S::Remove, B - 1},
                              {S::Remove, B - 1},
                              {S::Remove, 2 * B - 3},
                              {S::Remove, 0}};
        QTest::newRow("a run removed across two blocks")
            << std::vector<S>{{S::Append, 0, 3 * B + 5}, {S::Remove, B - 10, B + 20}};
        QTest::newRow("removing the last rows drops the empty block")
            << std::vector<S>{{S::Append, 0, B + 1},
                              {S::Remove, B, 1},
                              {S::Append, 0, 2},
                              {S::Remove, 0, B + 2},
                              {S::Append, 0, 1}};
        QTest::newRow("insertion at a block's end moves the block's last into the next")
            << std::vector<S>{
                   {S::Append, 0, B}, {S::Insert, B - 1}, {S::Insert, 0}, {S::Insert, B + 2}};
        QTest::newRow("resize up and down across blocks") << std::vector<S>{{S::Resize, B - 1},
                                                                            {S::Resize, 2 * B + 1},
                                                                            {S::Resize, B},
                                                                            {S::Resize, 0},
                                                                            {S::Append, 0, 3}};
    }
    void followsAPlainVector()
    {
        QFETCH(std::vector<Step>, steps);
        ChunkedVector<QString> chunked;
        std::vector<QString> plain;
        int next = 0;
        for (const Step &s : steps) {
            switch (s.kind) {
            case Step::Append:
                for (int i = 0; i < s.count; ++i) {
                    const QString v = QString::number(next++);
                    chunked.append(v);
                    plain.push_back(v);
                }
                break;
            case Step::Remove:
                chunked.remove(s.at, s.count);
                plain.erase(plain.begin() + s.at, plain.begin() + s.at + s.count);
                break;
            case Step::Insert: {
                const QString v = QStringLiteral("in%1").arg(next++);
                chunked.insert(s.at, v);
                plain.insert(plain.begin() + s.at, v);
                break;
            }
            case Step::Resize:
                chunked.resize(s.at);
                plain.resize(size_t(s.at));
                break;
            }
            QCOMPARE(chunked.size(), qsizetype(plain.size()));
            for (size_t i = 0; i < plain.size(); ++i)
                QCOMPARE(chunked[qsizetype(i)], plain[i]);
            QVERIFY(std::equal(chunked.begin(), chunked.end(), plain.begin(), plain.end()));
            // No room held beyond the block the last element is in.
            QVERIFY(chunked.capacityBytes() <=
                    qint64((plain.size() / size_t(B) + 1) * size_t(B) * sizeof(QString)));
        }
    }
};

QTEST_APPLESS_MAIN(TestChunkedVector)
#include "tst_chunkedvector.moc"
