#include <QTest>
class TestThreadOutgoing : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestThreadOutgoing)
#include "tst_threadoutgoing.moc"
