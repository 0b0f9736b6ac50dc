#include "platform/core/comerror.h"
#include "platform/registry/registry.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using platform::Registry;

class TestRegistry : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
private slots:
    void init()
    {
        qputenv("QUORVEL_REGISTRY_DIR", m_dir.path().toLocal8Bit());
        Registry().deleteKey(QStringLiteral("Software"));
    }

    void missingKeyAndValue()
    {
        Registry r;
        QVERIFY(!r.keyExists(QStringLiteral("Software\\QuorvelApp")));
        try {
            r.value(QStringLiteral("Software\\QuorvelApp"), QStringLiteral("DB Path"));
            QFAIL("no error for a missing key");
        } catch (const platform::ComError &e) {
            QCOMPARE(e.number(), Registry::MissingKeyError);
        }
        r.createKey(QStringLiteral("Software\\QuorvelApp"));
        QVERIFY(r.keyExists(QStringLiteral("Software\\QuorvelApp")));
        QVERIFY_THROWS_EXCEPTION(platform::ComError, r.value(QStringLiteral("Software\\QuorvelApp"),
                                                             QStringLiteral("DB Path")));
    }

    void valuesRoundTripWhole()
    {
        // A long value, with characters that mean something to INI files.
        const QString text = QStringLiteral("provider=SQLite;DATA SOURCE={/srv/a;b=c/") +
                             QString(600, QLatin1Char('x')) + QStringLiteral("/quorvel.db}");
        Registry().setValue(QStringLiteral("Software\\QuorvelApp"), QStringLiteral("DB Path"),
                            text);
        // A fresh instance reads what the file holds, not a cache.
        QCOMPARE(
            Registry().value(QStringLiteral("Software\\QuorvelApp"), QStringLiteral("DB Path")),
            text);
        Registry().setValue(QStringLiteral("Software\\QuorvelApp"), QStringLiteral("Report Path"),
                            QStringLiteral("/srv/reports"));
        QCOMPARE(
            Registry().value(QStringLiteral("Software/QuorvelApp/"), QStringLiteral("Report Path")),
            QStringLiteral("/srv/reports"));
    }

    void deleteKeyTakesSubKeys()
    {
        Registry r(Registry::Root::ClassesRoot);
        r.setValue(QStringLiteral("Klaxo.CMyClass\\Clsid"), QStringLiteral("x"),
                   QStringLiteral("1"));
        r.setValue(QStringLiteral("Klaxo.CMyClass"), QStringLiteral("y"), QStringLiteral("2"));
        r.deleteKey(QStringLiteral("Klaxo.CMyClass"));
        QVERIFY(!r.keyExists(QStringLiteral("Klaxo.CMyClass")));
        QVERIFY(!r.keyExists(QStringLiteral("Klaxo.CMyClass\\Clsid")));
        r.deleteKey(QStringLiteral("Nothing\\Here")); // no error
        // The two roots are separate files.
        QVERIFY(Registry().filePath() != r.filePath());
    }

    // Settings may hold what reaches the database: a file found readable by
    // others is narrowed to its owner when it is opened.
    void widerSettingsFileIsNarrowed()
    {
        Registry().setValue(QStringLiteral("Software\\QuorvelApp"), QStringLiteral("DB Path"),
                            QStringLiteral("x"));
        const QString file = Registry().filePath();
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("mode 0644.*now 0600")));
        QCOMPARE(
            Registry().value(QStringLiteral("Software\\QuorvelApp"), QStringLiteral("DB Path")),
            QStringLiteral("x"));
        QCOMPARE(QFileInfo(file).permissions() &
                     (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                      QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
