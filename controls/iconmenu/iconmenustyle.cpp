#include "controls/iconmenu/iconmenustyle.h"

#include "controls/iconmenu/checkglyphs.h"
#include "controls/iconmenu/uctlpulldex.h"
#include "platform/style/colours.h"
#include "platform/style/flatstyle.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>

namespace pulldex {

namespace {

using glyphory::clsMenuIcon;

const QColor Grey(0x80, 0x80, 0x80);
constexpr int ShortCutGap = 20;
constexpr int TextGap = 8; // at least between caption and shortcut text
constexpr int ArrowWidth = 10;

// The text a menu puts in an item's option: the action's text and its shortcut.
QString optionText(const QAction *action)
{
    QString text = action->text();
    if (text.indexOf(QLatin1Char('\t')) < 0 && !action->shortcut().isEmpty())
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    return text;
}

// A line from `from` towards `to`, leaving out its end point.
void lineTo(QPainter *painter, QPoint from, QPoint to)
{
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()),
                      (to.y() > from.y()) - (to.y() < from.y()));
    if (step.isNull())
        return;
    painter->drawLine(from, to - step);
}

// The width a menu adds to all its items for the texts after their tabs.
int menuTabWidth(const QMenu *menu)
{
    const QFontMetrics metrics = menu->fontMetrics();
    int width = 0;
    for (const QAction *action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QString text = action->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab >= 0)
            width = std::max(width, metrics.horizontalAdvance(text.mid(tab + 1)));
        else if (!action->shortcut().isEmpty())
            width = std::max(width, metrics.horizontalAdvance(
                                        action->shortcut().toString(QKeySequence::NativeText)));
    }
    return width;
}

QFont normalWeight(QFont font)
{
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

IconMenuStyle::IconMenuStyle(const uctlPulldex *control)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_control(control)
{
}

int IconMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                               const QWidget *widget) const
{
    switch (metric) {
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void IconMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                  QPainter *painter, const QWidget *widget) const
{
    if (element == PE_PanelMenu) {
        painter->fillRect(option->rect, platform::style::fromBgr(quint32(m_control->BackColor())));
        platform::style::FlatStyle::drawFrame(painter, option->rect, false);
        return;
    }
    if (element == PE_FrameMenu) {
        platform::style::FlatStyle::drawFrame(painter, option->rect, false);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QAction *IconMenuStyle::measuredAction(const QMenu *menu, const QStyleOptionMenuItem *item) const
{
    const QList<QAction *> actions = menu->actions();
    const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;
    const auto matches = [&](const QAction *a) {
        if (!a->isVisible() || a->isSeparator() != separator)
            return false;
        return separator || optionText(a) == item->text;
    };
    int &cursor = m_measureCursor[menu];
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = pass == 0 ? cursor : 0; i < actions.size(); ++i) {
            if (matches(actions.at(i))) {
                cursor = i + 1;
                return actions.at(i);
            }
        }
    }
    return nullptr;
}

QSize IconMenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                      const QSize &size, const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    const auto *menu = qobject_cast<const QMenu *>(widget);
    if (type != CT_MenuItem || !item || !menu)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const MenuRecord record = m_control->recordOf(measuredAction(menu, item));
    if (!record)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    int width = record->Width() + WidthAddition;
    if (record->MenuName() != clsMenuIcon::separatorName()) {
        // Never narrower than its texts need.
        const QFontMetrics metrics(normalWeight(item->font));
        int needed = NoImageWidth + 5 +
                     metrics.horizontalAdvance(QString(record->MenuName()).remove('&')) +
                     ShortCutGap;
        if (!record->ShortCut().isEmpty())
            needed += TextGap + metrics.horizontalAdvance(record->ShortCut());
        if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
            needed += ArrowWidth;
        width = std::max(width, needed);
    }
    // The menu adds its tab width to every item; the record's width is the whole.
    return QSize(std::max(1, width - menuTabWidth(menu)), record->Height());
}

void IconMenuStyle::drawControl(ControlElement element, const QStyleOption *option,
                                QPainter *painter, const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    const auto *menu = qobject_cast<const QMenu *>(widget);
    if (element == CE_MenuItem && item && menu) {
        QAction *action = menu->actionAt(item->rect.center());
        if (m_control->recordOf(action)) {
            paintItem(item, action, painter, menu);
            return;
        }
    }
    if (element == CE_MenuEmptyArea) {
        painter->fillRect(option->rect, platform::style::fromBgr(quint32(m_control->BackColor())));
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void IconMenuStyle::paintItem(const QStyleOptionMenuItem *item, QAction *action, QPainter *painter,
                              const QMenu *menu) const
{
    const MenuRecord record = m_control->recordOf(action);
    const QColor back = platform::style::fromBgr(quint32(m_control->BackColor()));
    const QColor highlight = item->palette.color(QPalette::Active, QPalette::Highlight);
    const QColor menuColour = item->palette.color(QPalette::Window);
    const bool separator = record->MenuName() == clsMenuIcon::separatorName();
    const bool disabled = !(item->state & State_Enabled);
    const bool selected = (item->state & State_Selected) && !separator;
    const bool checked = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
    const QRect rc = item->rect;
    const int L = rc.left();
    const int T = rc.top();
    const int R = rc.left() + rc.width();
    const int B = rc.top() + rc.height();

    painter->save();
    // Background: a selected item gets its highlight only right of the image box.
    QColor brush = back;
    if (separator || disabled)
        painter->fillRect(rc, back);
    else if (selected)
        brush = highlight;
    else
        painter->fillRect(rc, back);

    // The image: the check mark for a checked item, else the record's own.
    QPixmap image;
    if (checked) {
        image = m_control->imgCheck()->ListImages(1).value_or(QPixmap());
    } else if (!clsMenuIcon::isNoImage(record->Index())) {
        controls::ImageList *list = m_control->pictureList();
        const std::optional<QPixmap> picture =
            list ? list->ListImages(record->Index()) : std::nullopt;
        if (picture) {
            QPixmap composed(picture->size());
            composed.fill(back);
            QPainter p(&composed);
            QPixmap shown = *picture;
            if (list == m_control->imgCheck())
                shown.setMask(picture->createMaskFromColor(glyphMaskColour()));
            p.drawPixmap(0, 0, shown);
            p.end();
            image = composed;
        }
    }
    int w = NoImageWidth;
    if (!image.isNull()) {
        w = image.width();
        const int h = image.height();
        const QColor topLeft = disabled ? menuColour : selected ? QColor(Qt::white) : back;
        const QColor bottomRight = disabled ? menuColour : selected ? Grey : menuColour;
        painter->setPen(topLeft);
        lineTo(painter, QPoint(L + 1, T + 1), QPoint(L + 1, T + 2 + h));
        lineTo(painter, QPoint(L + 1, T + 1), QPoint(L + 2 + w, T + 1));
        painter->setPen(bottomRight);
        lineTo(painter, QPoint(L + 2 + w, T + 2 + h), QPoint(L + 2 + w, T + 2));
        lineTo(painter, QPoint(L + 2 + w, T + 2 + h), QPoint(L + 2, T + 2 + h));
        painter->fillRect(QRect(QPoint(L + w + 4, T), QPoint(R - 1, B - 1)), brush);
        painter->drawPixmap(L + 2, T + 2, image);
    } else {
        painter->fillRect(rc, brush);
    }

    const QRect text(QPoint(L + w + 5, T + 3), QPoint(R - 1, B - 1));
    painter->setFont(normalWeight(item->font));
    if (separator) {
        const int k = int(std::nearbyint(record->Height() / 4.0));
        painter->setPen(Grey);
        lineTo(painter, QPoint(L + w + 5, T + 3 + k), QPoint(R - 10, T + 3 + k));
        painter->setPen(Qt::white);
        lineTo(painter, QPoint(L + w + 5, T + 4 + k), QPoint(R - 10, T + 4 + k));
        painter->restore();
        return;
    }
    const int flags = Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::AlignTop;
    const auto drawTexts = [&](const QRect &r, int shortCutRight) {
        painter->drawText(r, flags | Qt::AlignLeft, record->MenuName());
        QRect right = r;
        right.setRight(shortCutRight - 1);
        painter->drawText(right, flags | Qt::AlignRight, record->ShortCut());
    };
    // Disabled text takes the one disabled colour of every menu of the suite: the
    // etched white and light grey read at little more than 2 to 1.
    painter->setPen(disabled   ? platform::style::disabledTextColour()
                    : selected ? QColor(Qt::white)
                               : QColor(Qt::black));
    drawTexts(text, R - ShortCutGap);
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOption arrow(*item);
        arrow.rect = QRect(R - ShortCutGap + 4, T, ArrowWidth, rc.height());
        arrow.palette.setColor(QPalette::ButtonText, selected ? Qt::white : Qt::black);
        QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, menu);
    }
    painter->restore();
}

} // namespace pulldex
