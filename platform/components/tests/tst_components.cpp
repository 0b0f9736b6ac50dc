#include "platform/components/components.h"
#include "platform/core/comerror.h"

#include <QTest>

using platform::Components;

class Probe : public QObject
{
    Q_OBJECT
};

class Other : public QObject
{
    Q_OBJECT
};

class TestComponents : public QObject
{
    Q_OBJECT
private slots:
    void createByName()
    {
        Components::registerFactory(QStringLiteral("Klaxo.CMyClass"),
                                    [] { return std::make_unique<Probe>(); });
        QVERIFY(Components::isRegistered(QStringLiteral("klaxo.cmyclass")));
        auto o = Components::create(QStringLiteral(" KLAXO.CMyClass "));
        QVERIFY(qobject_cast<Probe *>(o.get()));
        auto p = Components::createAs<Probe>(QStringLiteral("Klaxo.CMyClass"));
        QVERIFY(p);
        QVERIFY_THROWS_EXCEPTION(platform::ComError,
                                 Components::createAs<Other>(QStringLiteral("Klaxo.CMyClass")));
        Components::unregisterFactory(QStringLiteral("Klaxo.CMyClass"));
        try {
            Components::create(QStringLiteral("Klaxo.CMyClass"));
            QFAIL("created an unregistered class");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), Components::CannotCreateError);
            QVERIFY(e.description().contains(QStringLiteral("Klaxo.CMyClass")));
        }
    }
};

QTEST_GUILESS_MAIN(TestComponents)
#include "tst_components.moc"
