#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace testsupport {

// One object of a program as assistive technology sees it.
struct Accessible
{
    QString service; // the program's name on the accessibility bus
    QString path;
    QString role; // AT-SPI's role name: "push button", "popup menu", "menu item", "label"...
    QString name;
    bool isNull() const { return service.isEmpty(); }
};

// The eyes of a screen reader on an accessible desktop (Desktop(dir, true)): the
// accessibility tree of each program, read over AT-SPI on the desktop's session bus.
class AccessibleTree
{
public:
    explicit AccessibleTree(const QString &sessionBus);
    ~AccessibleTree();
    AccessibleTree(const AccessibleTree &) = delete;
    AccessibleTree &operator=(const AccessibleTree &) = delete;

    bool isUp() const { return m_up; }
    QString failure() const { return m_failure; }

    // The root of the program of `pid`, once it joined the bus (within `timeoutMs`).
    Accessible application(qint64 pid, int timeoutMs = 20000) const;
    QList<Accessible> children(const Accessible &of) const;
    // Every object below `root` of that name and role (an empty role: any), depth first.
    QList<Accessible> find(const Accessible &root, const QString &name,
                           const QString &role = QString(), int maxChildren = 400) const;
    // The first such object within `timeoutMs`, or a null one.
    Accessible waitFor(const Accessible &root, const QString &name, const QString &role = QString(),
                       int timeoutMs = 10000) const;
    QString text(const Accessible &object) const;       // the Text interface's whole text
    QStringList states(const Accessible &object) const; // "enabled", "focused", "selected"...
    QStringList actions(const Accessible &object) const;
    bool doAction(const Accessible &object, const QString &action) const;
    // The object's place on the screen.
    QRect extents(const Accessible &object) const;
    // "role name" lines, indented by depth, for a failure's message.
    QString dump(const Accessible &root, int depth = 6) const;

private:
    QList<Accessible> search(const Accessible &root, const QString &name, const QString &role,
                             int maxChildren, bool first) const;
    struct Bus;
    Bus *m_bus = nullptr;
    bool m_up = false;
    QString m_failure;
};

} // namespace testsupport
