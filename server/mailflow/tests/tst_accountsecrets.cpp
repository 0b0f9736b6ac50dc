#include "platform/core/comerror.h"
#include "platform/db/database.h"
#include "server/mailflow/accountsecrets.h"
#include "tests/support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using mailflow::AccountSecrets;

class TestAccountSecrets : public QObject
{
    Q_OBJECT

private slots:
    void sealedPasswordOpens_data();
    void sealedPasswordOpens();
    void keyFileIsTheServersAlone();
    void wrongKeyOrTextIsRefused();
    void publicKeyIsPublished();
};

void TestAccountSecrets::sealedPasswordOpens_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "s3cret";
    QTest::newRow("unicode") << "päßwörd €";
    QTest::newRow("empty") << "";
}

void TestAccountSecrets::sealedPasswordOpens()
{
    QFETCH(QString, password);
    QTemporaryDir dir;
    const auto server = AccountSecrets::open(dir.filePath(QStringLiteral("k/mail-server.key")));
    const QString sealed =
        password.isEmpty() ? QString() : AccountSecrets::seal(server.publicKeyText(), password);
    QVERIFY(!sealed.contains(password) || password.isEmpty());
    QCOMPARE(server.accountPassword(sealed), password);
}

void TestAccountSecrets::keyFileIsTheServersAlone()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mail-server.key"));
    const auto first = AccountSecrets::open(file);
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0600);

    ::chmod(QFile::encodeName(file).constData(), 0644);
    const auto again = AccountSecrets::open(file);
    QCOMPARE(again.publicKeyText(), first.publicKeyText());
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0600);
    QCOMPARE(
        again.accountPassword(AccountSecrets::seal(first.publicKeyText(), QStringLiteral("pw"))),
        QStringLiteral("pw"));
}

void TestAccountSecrets::wrongKeyOrTextIsRefused()
{
    QTemporaryDir dir;
    const auto server = AccountSecrets::open(dir.filePath(QStringLiteral("a.key")));
    const auto other = AccountSecrets::open(dir.filePath(QStringLiteral("b.key")));
    const QString forOther = AccountSecrets::seal(other.publicKeyText(), QStringLiteral("pw"));
    QVERIFY_THROWS_EXCEPTION(platform::ComError, server.accountPassword(forOther));
    QVERIFY_THROWS_EXCEPTION(platform::ComError,
                             server.accountPassword(QStringLiteral("plain text")));
    QByteArray tampered = QByteArray::fromBase64(
        AccountSecrets::seal(server.publicKeyText(), QStringLiteral("pw")).toLatin1());
    tampered[tampered.size() - 1] = char(tampered.back() ^ 1);
    QVERIFY_THROWS_EXCEPTION(platform::ComError,
                             server.accountPassword(QString::fromLatin1(tampered.toBase64())));

    QFile broken(dir.filePath(QStringLiteral("broken.key")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("public=abc\n");
    broken.close();
    QVERIFY_THROWS_EXCEPTION(platform::ComError, AccountSecrets::open(broken.fileName()));
}

void TestAccountSecrets::publicKeyIsPublished()
{
    testsupport::TestDatabase t;
    QTemporaryDir dir;
    const auto server = AccountSecrets::open(dir.filePath(QStringLiteral("a.key")));
    server.publish(t.db());
    server.publish(t.db());
    const auto row = testsupport::firstRow(
        t.db(),
        QStringLiteral("SELECT sRowDescription, Parameter1 FROM tSettings WHERE nRowID = 3"));
    QCOMPARE(row.text(QStringLiteral("sRowDescription")), QStringLiteral("Mail Key"));
    QCOMPARE(row.text(QStringLiteral("Parameter1")), server.publicKeyText());
}

QTEST_APPLESS_MAIN(TestAccountSecrets)
#include "tst_accountsecrets.moc"
