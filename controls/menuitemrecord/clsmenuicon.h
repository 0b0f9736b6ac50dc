#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace platform {
class PropertyBag;
}

namespace glyphory {

// How the icon menus draw one menu item: its text, the image beside it (0 for none,
// else a number or key in the image list used), the shortcut text at its right edge,
// its height and width in pixels and whether it starts a new column (0 none, 1 a
// column, 2 a column after a line). It holds data only and checks no value.
//
// Every setter reports the property's name through PropertyChanged, also when the
// value stays the same, so that whoever keeps the record saves it again.
class clsMenuIcon : public QObject
{
    Q_OBJECT
public:
    // A new record: empty texts, Index the 16-bit integer 0, 20 high, 120 wide.
    clsMenuIcon();
    // A record read back from a bag; what the bag cannot give stays empty or 0, and
    // *complete tells whether every value could be read.
    static std::shared_ptr<clsMenuIcon> readBack(const platform::PropertyBag &bag,
                                                 bool *complete = nullptr);

    QString MenuName() const { return m_menuName; }
    void setMenuName(const QString &name);
    // Kept with its type: a number stays a number of the same width, a text a text.
    QVariant Index() const { return m_index; }
    void setIndex(const QVariant &index);
    QString ShortCut() const { return m_shortCut; }
    void setShortCut(const QString &text);
    qint32 Height() const { return m_height; }
    void setHeight(qint32 pixels);
    qint32 Width() const { return m_width; }
    void setWidth(qint32 pixels);
    qint32 Style() const { return m_style; }
    void setStyle(qint32 style);

    // The six values under "MenuName", "Index", "ShortCut", "Height", "Width", "Style".
    void WriteProperties(platform::PropertyBag &bag) const;
    // Reads the six in that order and stops at the first that cannot be taken (the
    // log says which); false then. The values read before it stay.
    bool ReadProperties(const platform::PropertyBag &bag);

    // Whether an Index names no image: the number 0 (a text is always a key).
    static bool isNoImage(const QVariant &index);

    // The text that marks a separator.
    static QString separatorName() { return QStringLiteral("Sep"); }

signals:
    void PropertyChanged(const QString &name);

private:
    struct ReadingBack
    {
    };
    explicit clsMenuIcon(ReadingBack);

    QString m_menuName;
    QVariant m_index;
    QString m_shortCut;
    qint32 m_height = 0;
    qint32 m_width = 0;
    qint32 m_style = 0;
};

using MenuRecord = std::shared_ptr<clsMenuIcon>;

} // namespace glyphory
