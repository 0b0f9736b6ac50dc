#include <QTest>
class TestThreadAgeing : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestThreadAgeing)
#include "tst_threadageing.moc"
