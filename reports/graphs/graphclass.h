#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace plotwise {

// One graph the control offers (`Plotwise.GraphClass`).
class GraphClass
{
public:
    long GraphId = 0;
    QString Name;
};

// The graphs, keyed by the id's decimal text; the same object for the
// control's lifetime, refilled in place.
class GraphCollection
{
public:
    int Count() const { return int(m_items.size()); }
    // From 1, as the client counts.
    GraphClass &Item(int index) const { return *m_items.at(index - 1); }
    GraphClass *Item(const QString &key) const;
    void Add(std::shared_ptr<GraphClass> item) { m_items.append(std::move(item)); }
    void Clear() { m_items.clear(); }

private:
    QList<std::shared_ptr<GraphClass>> m_items;
};

// The chart kinds and bar shapes the client asks for.
enum Types
{
    kqxVertical = 1,
    kqxHorizondal = 2,
    kqxPie = 3,
    kqxPoint = 4,
};
enum Shapes
{
    kqxRectangle = 1,
    kqxPyramid = 2,
    kqxInvertedPyramid = 3,
    kqxCylinderShape = 4,
    kqxElipse = 5,
    kqxArrow = 6,
};

} // namespace plotwise
