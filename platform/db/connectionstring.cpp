#include "platform/db/connectionstring.h"

#include "platform/db/dberror.h"

namespace platform::db {

namespace {

bool needsBraces(const QString &v)
{
    if (v != v.trimmed())
        return true;
    for (QChar c : v)
        if (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}') ||
            c == QLatin1Char('='))
            return true;
    return false;
}

QString quoted(const QString &v)
{
    if (!needsBraces(v))
        return v;
    QString out = QStringLiteral("{");
    for (QChar c : v) {
        out += c;
        if (c == QLatin1Char('}'))
            out += c;
    }
    return out + QLatin1Char('}');
}

[[noreturn]] void bad(const QString &text, const QString &why)
{
    Q_UNUSED(text);
    throw DbError(ErrorKind::Other,
                  QStringLiteral("The connection text is not valid: %1").arg(why));
}

bool isPasswordKey(const QString &k)
{
    return k.compare(QLatin1String("pwd"), Qt::CaseInsensitive) == 0 ||
           k.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0;
}

} // namespace

ConnectionString ConnectionString::parse(const QString &text)
{
    ConnectionString cs;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        // key
        const int eq = text.indexOf(QLatin1Char('='), i);
        const int semi = text.indexOf(QLatin1Char(';'), i);
        if (semi != -1 && (eq == -1 || semi < eq)) {
            if (!text.mid(i, semi - i).trimmed().isEmpty())
                bad(text, QStringLiteral("a part has no '='"));
            i = semi + 1;
            continue;
        }
        if (eq == -1) {
            if (!text.mid(i).trimmed().isEmpty())
                bad(text, QStringLiteral("a part has no '='"));
            break;
        }
        const QString key = text.mid(i, eq - i).trimmed();
        if (key.isEmpty())
            bad(text, QStringLiteral("a part has no name"));
        i = eq + 1;
        while (i < n && text.at(i) == QLatin1Char(' '))
            ++i;
        QString value;
        if (i < n && text.at(i) == QLatin1Char('{')) {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = text.at(i);
                if (c == QLatin1Char('}')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('}')) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                value += c;
                ++i;
            }
            if (!closed)
                bad(text, QStringLiteral("a '{' is not closed"));
            while (i < n && text.at(i) == QLatin1Char(' '))
                ++i;
            if (i < n && text.at(i) != QLatin1Char(';'))
                bad(text, QStringLiteral("text follows a '}'"));
            ++i;
        } else {
            const int end = text.indexOf(QLatin1Char(';'), i);
            value = text.mid(i, end == -1 ? -1 : end - i).trimmed();
            i = end == -1 ? n : end + 1;
        }
        cs.setValue(key, value);
    }
    if (cs.m_pairs.isEmpty())
        bad(text, QStringLiteral("it is empty"));
    return cs;
}

ConnectionString ConnectionString::sqliteFile(const QString &path)
{
    ConnectionString cs;
    cs.setValue(QStringLiteral("provider"), QStringLiteral("SQLite"));
    cs.setValue(QStringLiteral("DATA SOURCE"), path);
    return cs;
}

ConnectionString ConnectionString::postgres(const QString &host, int port, const QString &user,
                                            const QString &database)
{
    ConnectionString cs;
    cs.setValue(QStringLiteral("driver"), QStringLiteral("PostgreSQL"));
    cs.setValue(QStringLiteral("server"), host);
    if (port > 0)
        cs.setValue(QStringLiteral("port"), QString::number(port));
    cs.setValue(QStringLiteral("uid"), user);
    cs.setValue(QStringLiteral("database"), database);
    return cs;
}

bool ConnectionString::isSqlite() const
{
    return value(QStringLiteral("provider"))
               .compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0;
}

bool ConnectionString::isPostgres() const
{
    const auto pg = QLatin1String("PostgreSQL");
    return value(QStringLiteral("driver")).compare(pg, Qt::CaseInsensitive) == 0 ||
           value(QStringLiteral("provider")).compare(pg, Qt::CaseInsensitive) == 0;
}

QString ConnectionString::value(const QString &key) const
{
    for (const auto &p : m_pairs)
        if (p.first.compare(key, Qt::CaseInsensitive) == 0)
            return p.second;
    return QString();
}

bool ConnectionString::contains(const QString &key) const
{
    for (const auto &p : m_pairs)
        if (p.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void ConnectionString::setValue(const QString &key, const QString &value)
{
    for (auto &p : m_pairs)
        if (p.first.compare(key, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    m_pairs.append({key.trimmed(), value});
}

void ConnectionString::remove(const QString &key)
{
    m_pairs.removeIf([&](const auto &p) { return p.first.compare(key, Qt::CaseInsensitive) == 0; });
}

ConnectionString ConnectionString::withoutSecrets() const
{
    ConnectionString cs = *this;
    cs.m_pairs.removeIf([](const auto &p) { return isPasswordKey(p.first); });
    return cs;
}

QString ConnectionString::toString() const
{
    QStringList parts;
    for (const auto &p : m_pairs)
        parts << p.first + QLatin1Char('=') + quoted(p.second);
    return parts.join(QLatin1Char(';'));
}

} // namespace platform::db
