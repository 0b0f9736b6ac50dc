#include "controls/commandbar/tool.h"

#include <QBitmap>
#include <QPixmap>
#include <QWidget>

namespace commandbar {

Tool::Tool(long id, const QString &name, QObject *parent) : QObject(parent), m_id(id), m_name(name)
{
}

template <typename T> void Tool::set(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
}

void Tool::setCaption(const QString &caption)
{
    set(m_caption, caption);
}

void Tool::setTipText(const QString &tip)
{
    set(m_tipText, tip);
}

void Tool::setCategory(const QString &category)
{
    m_category = category;
}

void Tool::setKind(ToolKind kind)
{
    set(m_kind, kind);
}

void Tool::setSubBand(const QString &bandName)
{
    set(m_subBand, bandName);
}

void Tool::setPicture(const QImage &bitmap, const QColor &maskColour)
{
    QPixmap pixmap = QPixmap::fromImage(bitmap);
    if (maskColour.isValid())
        pixmap.setMask(pixmap.createMaskFromColor(maskColour, Qt::MaskInColor));
    m_picture = QIcon(pixmap);
    emit changed();
}

void Tool::setShortcuts(const QStringList &keyTexts)
{
    set(m_shortcuts, keyTexts);
}

QList<QKeySequence> Tool::keySequences() const
{
    QList<QKeySequence> keys;
    for (const QString &text : m_shortcuts) {
        const QKeySequence key = keySequenceFromText(text);
        if (!key.isEmpty())
            keys.append(key);
    }
    return keys;
}

void Tool::setChecked(bool checked)
{
    set(m_checked, checked);
}

void Tool::setEnabled(bool enabled)
{
    set(m_enabled, enabled);
}

void Tool::setVisible(bool visible)
{
    set(m_visible, visible);
}

void Tool::setDisplayStyle(DisplayStyle style)
{
    set(m_displayStyle, style);
}

void Tool::setCaptionPosition(int position)
{
    set(m_captionPosition, position);
}

void Tool::setWidth(int twips)
{
    set(m_width, twips);
}

void Tool::setHostedControl(QWidget *control)
{
    if (m_hostedControl == control)
        return;
    m_hostedControl = control;
    emit changed();
}

void Tool::addItem(const QString &text)
{
    m_items.append(text);
    emit changed();
}

void Tool::clearItems()
{
    if (m_items.isEmpty() && m_listIndex < 0)
        return;
    m_items.clear();
    m_listIndex = -1;
    emit changed();
}

void Tool::setListIndex(int index)
{
    if (index < 0 || index >= m_items.size())
        index = -1;
    if (index == m_listIndex)
        return;
    m_listIndex = index;
    if (index >= 0)
        m_text = m_items.at(index);
    emit changed();
}

void Tool::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_listIndex = int(m_items.indexOf(text));
    emit changed();
}

QKeySequence keySequenceFromText(const QString &keyText)
{
    QString text = keyText.trimmed();
    text.replace(QStringLiteral("Control+"), QStringLiteral("Ctrl+"), Qt::CaseInsensitive);
    const QKeySequence key = QKeySequence::fromString(text, QKeySequence::PortableText);
    return key.count() == 1 && key[0].key() != Qt::Key_unknown ? key : QKeySequence();
}

} // namespace commandbar
