#pragma once

#include <QString>
#include <QVariant>
#include <memory>

namespace dropkin {

// One entry of a flat combo: what its drop-down row shows. A plain record: setting a
// field changes nothing else at once; the row shows it the next time it is drawn.
class FlatItem
{
public:
    QString Text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    // The text area's colour as "&HBBGGRR"; -1 is none (white, or the highlight).
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 colour) { m_backColor = colour; }
    QString Font() const { return m_font; }
    void setFont(const QString &face) { m_font = face; }
    QString Key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    // The number or key of the entry's picture in the combo's image list.
    QVariant Icon() const { return m_icon; }
    void setIcon(const QVariant &icon) { m_icon = icon; }
    // The entry's position from 1, kept in step when entries before it are removed.
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    QVariant Tag() const { return m_tag; }
    void setTag(const QVariant &tag) { m_tag = tag; }
    // The font's height in pixels.
    int FontSize() const { return m_fontSize; }
    void setFontSize(int pixels) { m_fontSize = pixels; }

private:
    QString m_text;
    qint32 m_backColor = -1;
    QString m_font = QStringLiteral("MS Sans Serif");
    QString m_key;
    QVariant m_icon;
    int m_index = 0;
    QVariant m_tag;
    int m_fontSize = 10;
};

// Hosts keep entries as long as they like; a removed entry stays readable.
using FlatItemRef = std::shared_ptr<FlatItem>;

} // namespace dropkin
