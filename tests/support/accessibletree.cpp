#include "tests/support/accessibletree.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QThread>

namespace {

struct ObjectRef
{
    QString service;
    QDBusObjectPath path;
};

struct ActionInfo
{
    QString name;
    QString description;
    QString keys;
};

} // namespace

Q_DECLARE_METATYPE(ObjectRef)
Q_DECLARE_METATYPE(ActionInfo)

namespace {

QDBusArgument &operator<<(QDBusArgument &a, const ObjectRef &r)
{
    a.beginStructure();
    a << r.service << r.path;
    a.endStructure();
    return a;
}

const QDBusArgument &operator>>(const QDBusArgument &a, ObjectRef &r)
{
    a.beginStructure();
    a >> r.service >> r.path;
    a.endStructure();
    return a;
}

QDBusArgument &operator<<(QDBusArgument &a, const ActionInfo &r)
{
    a.beginStructure();
    a << r.name << r.description << r.keys;
    a.endStructure();
    return a;
}

const QDBusArgument &operator>>(const QDBusArgument &a, ActionInfo &r)
{
    a.beginStructure();
    a >> r.name >> r.description >> r.keys;
    a.endStructure();
    return a;
}

const QString Registry = QStringLiteral("org.a11y.atspi.Registry");
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString AccessibleIface = QStringLiteral("org.a11y.atspi.Accessible");

// AT-SPI's state numbers of the states the tests look at.
const struct
{
    int bit;
    const char *name;
} States[] = {{1, "active"},   {4, "checked"},     {8, "enabled"},   {11, "focusable"},
              {12, "focused"}, {22, "selectable"}, {23, "selected"}, {24, "sensitive"},
              {25, "showing"}, {30, "visible"}};

} // namespace

namespace testsupport {

struct AccessibleTree::Bus
{
    QString name;
    QDBusConnection connection{QString()};

    QDBusMessage call(const Accessible &o, const QString &iface, const QString &method,
                      const QVariantList &args = {}) const
    {
        QDBusMessage m = QDBusMessage::createMethodCall(o.service, o.path, iface, method);
        m.setArguments(args);
        return connection.call(m, QDBus::Block, 5000);
    }
    QVariant property(const Accessible &o, const QString &iface, const QString &name) const
    {
        const QDBusMessage r = call(o, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {iface, name});
        if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty())
            return {};
        return r.arguments().first().value<QDBusVariant>().variant();
    }
};

AccessibleTree::AccessibleTree(const QString &sessionBus)
{
    qDBusRegisterMetaType<ObjectRef>();
    qDBusRegisterMetaType<QList<ObjectRef>>();
    qDBusRegisterMetaType<ActionInfo>();
    qDBusRegisterMetaType<QList<ActionInfo>>();
    static int made = 0;
    const QString sessionName = QStringLiteral("quorvel-session-%1").arg(++made);
    QDBusConnection session = QDBusConnection::connectToBus(sessionBus, sessionName);
    if (!session.isConnected()) {
        m_failure = QStringLiteral("no session bus at %1").arg(sessionBus);
        return;
    }
    const QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusReply<QString> address = session.call(ask, QDBus::Block, 5000);
    QDBusConnection::disconnectFromBus(sessionName);
    if (!address.isValid()) {
        m_failure = QStringLiteral("no accessibility bus: %1").arg(address.error().message());
        return;
    }
    m_bus = new Bus;
    m_bus->name = QStringLiteral("quorvel-a11y-%1").arg(made);
    m_bus->connection = QDBusConnection::connectToBus(address.value(), m_bus->name);
    m_up = m_bus->connection.isConnected();
    if (!m_up)
        m_failure =
            QStringLiteral("the accessibility bus at %1 took no connection").arg(address.value());
}

AccessibleTree::~AccessibleTree()
{
    if (m_bus)
        QDBusConnection::disconnectFromBus(m_bus->name);
    delete m_bus;
}

QList<Accessible> AccessibleTree::children(const Accessible &of) const
{
    QList<Accessible> out;
    if (!m_up)
        return out;
    const QDBusMessage r = m_bus->call(of, AccessibleIface, QStringLiteral("GetChildren"));
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty())
        return out;
    QList<ObjectRef> refs;
    r.arguments().first().value<QDBusArgument>() >> refs;
    for (const ObjectRef &ref : refs) {
        Accessible a{ref.service, ref.path.path(), {}, {}};
        const QDBusMessage role = m_bus->call(a, AccessibleIface, QStringLiteral("GetRoleName"));
        if (role.type() == QDBusMessage::ReplyMessage && !role.arguments().isEmpty())
            a.role = role.arguments().first().toString();
        a.name = m_bus->property(a, AccessibleIface, QStringLiteral("Name")).toString();
        out << a;
    }
    return out;
}

Accessible AccessibleTree::application(qint64 pid, int timeoutMs) const
{
    if (!m_up)
        return {};
    QDeadlineTimer deadline(timeoutMs);
    const Accessible desktop{Registry, RootPath, QStringLiteral("desktop frame"), {}};
    for (;;) {
        for (const Accessible &app : children(desktop)) {
            const QDBusReply<uint> owner = m_bus->connection.interface()->servicePid(app.service);
            if (owner.isValid() && qint64(owner.value()) == pid)
                return app;
        }
        if (deadline.hasExpired())
            return {};
        QThread::msleep(200);
    }
}

QList<Accessible> AccessibleTree::find(const Accessible &root, const QString &name,
                                       const QString &role, int maxChildren) const
{
    return search(root, name, role, maxChildren, false);
}

QList<Accessible> AccessibleTree::search(const Accessible &root, const QString &name,
                                         const QString &role, int maxChildren, bool first) const
{
    QList<Accessible> found;
    QList<Accessible> todo{root};
    int seen = 0;
    while (!todo.isEmpty() && seen < 20000) {
        const Accessible at = todo.takeFirst();
        const QList<Accessible> kids = children(at);
        for (int i = 0; i < kids.size() && i < maxChildren; ++i) {
            const Accessible &k = kids.at(i);
            ++seen;
            QString plain = k.name;
            plain.remove(QLatin1Char('&'));
            if ((k.name == name || plain.compare(name, Qt::CaseInsensitive) == 0) &&
                (role.isEmpty() || k.role == role)) {
                found << k;
                if (first)
                    return found;
            }
            todo << k;
        }
    }
    return found;
}

Accessible AccessibleTree::waitFor(const Accessible &root, const QString &name, const QString &role,
                                   int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const QList<Accessible> found = search(root, name, role, 400, true);
        if (!found.isEmpty())
            return found.first();
        if (deadline.hasExpired())
            return {};
        QThread::msleep(200);
    }
}

QString AccessibleTree::text(const Accessible &object) const
{
    if (!m_up)
        return {};
    const QDBusMessage r = m_bus->call(object, QStringLiteral("org.a11y.atspi.Text"),
                                       QStringLiteral("GetText"), {0, -1});
    return r.type() == QDBusMessage::ReplyMessage && !r.arguments().isEmpty()
               ? r.arguments().first().toString()
               : QString();
}

QStringList AccessibleTree::states(const Accessible &object) const
{
    QStringList out;
    if (!m_up)
        return out;
    const QDBusMessage r = m_bus->call(object, AccessibleIface, QStringLiteral("GetState"));
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty())
        return out;
    QList<uint> words;
    r.arguments().first().value<QDBusArgument>() >> words;
    const quint64 bits =
        (words.size() > 1 ? quint64(words.at(1)) << 32 : 0) | (words.isEmpty() ? 0 : words.at(0));
    for (const auto &s : States)
        if (bits & (quint64(1) << s.bit))
            out << QString::fromLatin1(s.name);
    return out;
}

QStringList AccessibleTree::actions(const Accessible &object) const
{
    QStringList out;
    if (!m_up)
        return out;
    const QDBusMessage r =
        m_bus->call(object, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetActions"));
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty())
        return out;
    QList<ActionInfo> infos;
    r.arguments().first().value<QDBusArgument>() >> infos;
    for (const ActionInfo &a : infos)
        out << a.name;
    return out;
}

bool AccessibleTree::doAction(const Accessible &object, const QString &action) const
{
    const int index = int(actions(object).indexOf(action));
    if (index < 0)
        return false;
    const QDBusMessage r = m_bus->call(object, QStringLiteral("org.a11y.atspi.Action"),
                                       QStringLiteral("DoAction"), {index});
    return r.type() == QDBusMessage::ReplyMessage && !r.arguments().isEmpty() &&
           r.arguments().first().toBool();
}

QRect AccessibleTree::extents(const Accessible &object) const
{
    if (!m_up)
        return {};
    // Coordinates of the screen (0).
    const QDBusMessage r = m_bus->call(object, QStringLiteral("org.a11y.atspi.Component"),
                                       QStringLiteral("GetExtents"), {uint(0)});
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty())
        return {};
    int x = 0, y = 0, w = 0, h = 0;
    const QDBusArgument box = r.arguments().first().value<QDBusArgument>();
    box.beginStructure();
    box >> x >> y >> w >> h;
    box.endStructure();
    return QRect(x, y, w, h);
}

QString AccessibleTree::dump(const Accessible &root, int depth) const
{
    QString out;
    const auto walk = [&](const auto &self, const Accessible &at, int level) -> void {
        if (level > depth)
            return;
        const QList<Accessible> kids = children(at);
        for (int i = 0; i < kids.size() && i < 60; ++i) {
            out += QString(level * 2, QLatin1Char(' ')) + kids.at(i).role + QStringLiteral(" \"") +
                   kids.at(i).name + QStringLiteral("\"\n");
            self(self, kids.at(i), level + 1);
        }
    };
    walk(walk, root, 0);
    return out;
}

} // namespace testsupport
