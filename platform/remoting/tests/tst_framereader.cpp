#include "platform/remoting/framereader.h"
#include "platform/remoting/protocol.h"

#include <QJsonArray>
#include <QTest>
#include <QtEndian>

using platform::remoting::encodeFrame;
using platform::remoting::FrameReader;
using platform::remoting::MaxFrameBytes;

namespace {

QByteArray rawFrame(quint32 length, const QByteArray &body)
{
    QByteArray f(4, Qt::Uninitialized);
    qToBigEndian<quint32>(length, f.data());
    return f + body;
}

QByteArray frameOf(const QByteArray &body)
{
    return rawFrame(quint32(body.size()), body);
}

// A JSON object of exactly `size` bytes.
QByteArray objectOfSize(int size)
{
    const QByteArray head = "{\"x\":\"";
    const QByteArray tail = "\"}";
    return head + QByteArray(size - head.size() - tail.size(), 'a') + tail;
}

} // namespace

class TestFrameReader : public QObject
{
    Q_OBJECT

private slots:
    void stream_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("messages");
        QTest::addColumn<bool>("broken");
        const QByteArray one = encodeFrame(QJsonObject{{"t", "call"}});
        QTest::newRow("one frame") << one << 1 << false;
        QTest::newRow("two frames in one read") << one + one << 2 << false;
        QTest::newRow("half a header") << one.left(2) << 0 << false;
        QTest::newRow("half a body") << one.left(one.size() - 1) << 0 << false;
        QTest::newRow("empty frame") << rawFrame(0, QByteArray()) << 0 << true;
        QTest::newRow("at the bound") << frameOf(objectOfSize(MaxFrameBytes)) << 1 << false;
        QTest::newRow("over the bound, refused at its header")
            << rawFrame(quint32(MaxFrameBytes) + 1, "{") << 0 << true;
        QTest::newRow("a huge length") << rawFrame(0xFFFFFFFFu, QByteArray()) << 0 << true;
        QTest::newRow("not JSON") << frameOf("hello") << 0 << true;
        QTest::newRow("JSON but not an object") << frameOf("[1,2]") << 0 << true;
        QTest::newRow("good frame, then a bad one") << one + frameOf("nope") << 1 << true;
        QTest::newRow("a text line instead of a frame")
            << QByteArray("GET / HTTP/1.0\r\n\r\n") << 0 << true;
    }

    void stream()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, messages);
        QFETCH(bool, broken);
        // Byte by byte and all at once must read the same.
        for (const bool trickle : {false, true}) {
            FrameReader r;
            int got = 0;
            FrameReader::Status last = FrameReader::Status::NeedMore;
            auto drain = [&] {
                QJsonObject m;
                while ((last = r.next(m)) == FrameReader::Status::Message)
                    ++got;
            };
            if (trickle) {
                for (char c : bytes) {
                    r.append(QByteArray(1, c));
                    drain();
                }
            } else {
                r.append(bytes);
                drain();
            }
            QCOMPARE(got, messages);
            QCOMPARE(last == FrameReader::Status::Broken, broken);
            QCOMPARE(r.error().isEmpty(), !broken);
        }
    }

    void brokenStaysBroken()
    {
        FrameReader r;
        r.append(rawFrame(0, QByteArray()));
        QJsonObject m;
        QCOMPARE(r.next(m), FrameReader::Status::Broken);
        r.append(encodeFrame(QJsonObject{{"t", "call"}}));
        QCOMPARE(r.next(m), FrameReader::Status::Broken);
    }

    void contentSurvives()
    {
        const QJsonObject sent{
            {"t", "call"}, {"args", QJsonArray{7, true, "Zoë", platform::remoting::objectRef(3)}}};
        FrameReader r;
        r.append(encodeFrame(sent));
        QJsonObject got;
        QCOMPARE(r.next(got), FrameReader::Status::Message);
        QCOMPARE(got, sent);
        QCOMPARE(platform::remoting::refId(got.value("args").toArray().at(3)), 3);
        QVERIFY(!platform::remoting::refId(got.value("args").toArray().at(0)));
    }
};

QTEST_GUILESS_MAIN(TestFrameReader)
#include "tst_framereader.moc"
