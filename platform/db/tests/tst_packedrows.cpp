#include "platform/core/sharedtexts.h"
#include "platform/db/packedrows.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

using platform::SharedTexts;
using platform::db::Columns;
using platform::db::PackedPiece;
using platform::db::PackedRows;
using platform::db::Row;
using platform::db::RowPacker;

namespace {

struct Odd
{
    int n = 0;
    bool operator==(const Odd &other) const { return n == other.n; }
};

} // namespace

Q_DECLARE_METATYPE(Odd)

class TestPackedRows : public QObject
{
    Q_OBJECT

    // The same value of the same type, null or not; a date-time of the same kind too.
    static void same(const QVariant &got, const QVariant &want, const QByteArray &where)
    {
        QVERIFY2(got.metaType() == want.metaType(), where.constData());
        QVERIFY2(got.isNull() == want.isNull(), where.constData());
        QVERIFY2(got.isValid() == want.isValid(), where.constData());
        QVERIFY2(got == want, where.constData());
        if (want.metaType().id() == QMetaType::QDateTime && !want.isNull()) {
            const QDateTime a = got.toDateTime(), b = want.toDateTime();
            QVERIFY2(a.timeSpec() == b.timeSpec(), where.constData());
            QVERIFY2(a.offsetFromUtc() == b.offsetFromUtc(), where.constData());
            QVERIFY2(a.date() == b.date() && a.time() == b.time(), where.constData());
        }
    }

private slots:
    // Every kind of value a result brings, and some it never does, reads back as it
    // went in, in rows enough for several blocks.
    void rowsReadBackAsTheyCame()
    {
        const auto columns = QSharedPointer<const Columns>::create(QStringList{
            "id", "from", "subject", "body", "count", "received", "flag", "other", "none"});
        const QString longText = QString(QStringLiteral("Grüße aus Köln – 注文 ")).repeated(40);
        const QDateTime local(QDate(2026, 3, 29), QTime(2, 30, 15, 250));
        const QList<QVariant> dates{
            QVariant(local),
            QVariant(QDateTime(QDate(1901, 1, 1), QTime(0, 0), Qt::UTC)),
            QVariant(QDateTime(QDate(2026, 12, 30), QTime(23, 59, 59), Qt::OffsetFromUTC, -16200)),
            QVariant(QDateTime(QDate(2026, 10, 25), QTime(2, 30),
                               QTimeZone(QByteArrayLiteral("Europe/Berlin")))),
            QVariant(QMetaType::fromType<QDateTime>()),
            QVariant(QDateTime())};
        const QList<QVariant> subjects{QVariant(QStringLiteral("Bestellung Nr. 5 – Frage")),
                                       QVariant(QString(QLatin1String(""))),
                                       QVariant(QMetaType::fromType<QString>()), QVariant(longText),
                                       QVariant(QStringLiteral("é"))};
        const QList<QVariant> counts{QVariant(0),
                                     QVariant(-1),
                                     QVariant(qlonglong(std::numeric_limits<qint64>::min())),
                                     QVariant(qlonglong(std::numeric_limits<qint64>::max())),
                                     QVariant(uint(4000000000u)),
                                     QVariant(qulonglong(std::numeric_limits<quint64>::max())),
                                     QVariant(-2.5),
                                     QVariant(QMetaType::fromType<qlonglong>())};
        QList<Row> in;
        PackedRows packed;
        constexpr int Rows = 5000;
        for (int i = 0; i < Rows; ++i) {
            QVector<QVariant> values{
                QVariant(qlonglong(i)),
                QVariant(QStringLiteral("Kunde %1 <kunde%1@example.com>").arg(i % 7)),
                subjects[i % subjects.size()],
                QVariant(QStringLiteral("Body %1 ").arg(i) + longText),
                counts[i % counts.size()],
                dates[i % dates.size()],
                QVariant(i % 2 == 0),
                i % 11 == 0 ? QVariant::fromValue(Odd{i}) : QVariant(QByteArray("\0x", 2)),
                QVariant()};
            in.append(Row(columns, values));
            packed.append(in.last());
        }
        // A row of another result is kept whole.
        const auto otherColumns = QSharedPointer<const Columns>::create(QStringList{"x"});
        in.append(Row(otherColumns, {QVariant(QStringLiteral("elsewhere"))}));
        packed.append(in.last());
        QCOMPARE(packed.size(), qsizetype(in.size()));
        for (qsizetype i = 0; i < in.size(); ++i) {
            const Row got = packed.at(i);
            QCOMPARE(got.columnNames(), in[i].columnNames());
            QCOMPARE(got.size(), in[i].size());
            for (int c = 0; c < got.size(); ++c) {
                same(got.value(c), in[i].value(c),
                     QByteArray::number(i) + ":" + QByteArray::number(c));
                if (QTest::currentTestFailed())
                    return;
            }
        }
        // The seven senders are held once for all rows: far less than the rows' texts.
        QVERIFY2(packed.heldBytes() < Rows * (2 * longText.size() + 200),
                 qPrintable(QString::number(packed.heldBytes())));
    }

    // Rows packed on another thread reach the rows in pieces while it packs on in the
    // same blocks, after rows packed here with texts of their own numbers: each row reads
    // back as it was, its shared texts, odd values and odd rows included.
    void piecesFromAnotherThreadFollowRowsPackedHere()
    {
        const auto columns =
            QSharedPointer<const Columns>::create(QStringList{"id", "from", "subject", "other"});
        const auto otherColumns = QSharedPointer<const Columns>::create(QStringList{"x"});
        const auto rowAt = [&](int i) {
            if (i % 997 == 500)
                return Row(otherColumns, {QVariant(QStringLiteral("elsewhere %1").arg(i))});
            return Row(columns,
                       {QVariant(i), QVariant(QStringLiteral("Kunde %1 – Köln").arg(i % 13)),
                        QVariant(QStringLiteral("Betreff %1 ").arg(i).repeated(1 + i % 40)),
                        i % 11 == 0 ? QVariant::fromValue(Odd{i}) : QVariant(qlonglong(i))});
        };
        constexpr int Here = 300;
        constexpr int Rows = 60000;
        PackedRows packed;
        for (int i = 0; i < Here; ++i)
            packed.append(rowAt(i));
        std::mutex mutex;
        std::condition_variable handed;
        std::deque<std::vector<PackedPiece>> pieces;
        bool done = false;
        std::thread packer([&] {
            RowPacker p;
            for (int i = Here; i < Rows; ++i) {
                p.append(rowAt(i));
                if (i % 256 == 0 || i == Rows - 1) {
                    std::lock_guard lock(mutex);
                    pieces.push_back(p.take());
                    handed.notify_one();
                }
            }
            std::lock_guard lock(mutex);
            done = true;
            handed.notify_one();
        });
        qsizetype checked = 0;
        bool failed = false;
        for (;;) {
            std::vector<PackedPiece> next;
            {
                std::unique_lock lock(mutex);
                handed.wait(lock, [&] { return !pieces.empty() || done; });
                if (pieces.empty())
                    break;
                next = std::move(pieces.front());
                pieces.pop_front();
            }
            for (PackedPiece &piece : next)
                packed.append(std::move(piece));
            // Read while the packer writes on in the last block.
            for (; checked < packed.size() && !failed; ++checked) {
                const Row got = packed.at(checked), want = rowAt(int(checked));
                failed = got.columns() != want.columns() || got.values() != want.values();
            }
        }
        packer.join();
        QVERIFY2(!failed, qPrintable(QString::number(checked)));
        QCOMPARE(packed.size(), qsizetype(Rows));
        for (int i = 0; i < Rows; ++i)
            QCOMPARE(packed.at(i).values(), rowAt(i).values());
    }

    // A text shared once stays the same for each row that has it; a column whose texts
    // never repeat stops adding them, and another column still shares its own.
    void sharedTextsStayTheirRowsAndTheirColumns()
    {
        SharedTexts texts;
        SharedTexts::Column ids, senders;
        const quint32 a = texts.share(QStringLiteral("Support"), senders);
        QVERIFY(a != SharedTexts::None);
        for (int i = 0; i < 100000; ++i)
            texts.share(QString::number(1000000 + i), ids);
        QVERIFY2(texts.size() < 10000, qPrintable(QString::number(texts.size())));
        QCOMPARE(texts.share(QStringLiteral("Support"), senders), a);
        const quint32 b = texts.share(QStringLiteral("Vertrieb – Köln"), senders);
        QVERIFY(b != SharedTexts::None && b != a);
        QCOMPARE(texts.text(a), QStringLiteral("Support"));
        QCOMPARE(texts.text(b), QStringLiteral("Vertrieb – Köln"));
        QCOMPARE(texts.share(QString(), senders), SharedTexts::None);
        QCOMPARE(texts.share(QString(SharedTexts::MaxLength + 1, QLatin1Char('x')), senders),
                 SharedTexts::None);
    }
};

QTEST_GUILESS_MAIN(TestPackedRows)
#include "tst_packedrows.moc"
