#include "controls/menuitemrecord/clsmenuicon.h"

#include "platform/core/propertybag.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcGlyphory, "quorvel.glyphory")

namespace glyphory {

namespace {

// A 32-bit value from the bag: absent reads as 0, a value that is no number fails.
bool readInteger(const platform::PropertyBag &bag, const QString &name, qint32 *value)
{
    const QVariant stored = bag.ReadProperty(name);
    if (!stored.isValid() || stored.isNull()) {
        *value = 0;
        return true;
    }
    bool ok = false;
    const qlonglong number = stored.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<qint32>::min() ||
        number > std::numeric_limits<qint32>::max()) {
        qCWarning(lcGlyphory) << "Reading the menu item record failed:" << name
                              << "holds no 32-bit number:" << stored;
        return false;
    }
    *value = qint32(number);
    return true;
}

} // namespace

clsMenuIcon::clsMenuIcon() : m_index(QVariant::fromValue<qint16>(0)), m_height(20), m_width(120) {}

clsMenuIcon::clsMenuIcon(ReadingBack) {}

std::shared_ptr<clsMenuIcon> clsMenuIcon::readBack(const platform::PropertyBag &bag, bool *complete)
{
    std::shared_ptr<clsMenuIcon> record(new clsMenuIcon(ReadingBack{}));
    const bool read = record->ReadProperties(bag);
    if (complete)
        *complete = read;
    return record;
}

bool clsMenuIcon::isNoImage(const QVariant &index)
{
    if (index.typeId() == QMetaType::QString)
        return false;
    bool ok = false;
    const qlonglong number = index.toLongLong(&ok);
    return !ok || number == 0;
}

void clsMenuIcon::setMenuName(const QString &name)
{
    m_menuName = name;
    emit PropertyChanged(QStringLiteral("MenuName"));
}

void clsMenuIcon::setIndex(const QVariant &index)
{
    m_index = index;
    emit PropertyChanged(QStringLiteral("Index"));
}

void clsMenuIcon::setShortCut(const QString &text)
{
    m_shortCut = text;
    emit PropertyChanged(QStringLiteral("ShortCut"));
}

void clsMenuIcon::setHeight(qint32 pixels)
{
    m_height = pixels;
    emit PropertyChanged(QStringLiteral("Height"));
}

void clsMenuIcon::setWidth(qint32 pixels)
{
    m_width = pixels;
    emit PropertyChanged(QStringLiteral("Width"));
}

void clsMenuIcon::setStyle(qint32 style)
{
    m_style = style;
    emit PropertyChanged(QStringLiteral("Style"));
}

void clsMenuIcon::WriteProperties(platform::PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("MenuName"), m_menuName);
    bag.WriteProperty(QStringLiteral("Index"), m_index);
    bag.WriteProperty(QStringLiteral("ShortCut"), m_shortCut);
    bag.WriteProperty(QStringLiteral("Height"), m_height);
    bag.WriteProperty(QStringLiteral("Width"), m_width);
    bag.WriteProperty(QStringLiteral("Style"), m_style);
}

bool clsMenuIcon::ReadProperties(const platform::PropertyBag &bag)
{
    m_menuName = bag.text(QStringLiteral("MenuName"));
    m_index = bag.ReadProperty(QStringLiteral("Index"));
    m_shortCut = bag.text(QStringLiteral("ShortCut"));
    return readInteger(bag, QStringLiteral("Height"), &m_height) &&
           readInteger(bag, QStringLiteral("Width"), &m_width) &&
           readInteger(bag, QStringLiteral("Style"), &m_style);
}

} // namespace glyphory
