#include "controls/iconmenu/iconmenustyle.h"

#include "controls/iconmenu/checkglyphs.h"
#include "controls/iconmenu/uctlpulldex.h"
#include "platform/style/colours.h"
#include "platform/style/flatstyle.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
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

bool breaksIntoColumns(const QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    return std::any_of(actions.cbegin(), actions.cend(), [](const QAction *a) {
        return a->isVisible() && uctlPulldex::columnBreakOf(a) != 0;
    });
}

// What the menu would hand the style for an item.
QStyleOptionMenuItem optionOf(const QMenu *menu, QAction *action, const QRect &rect)
{
    QStyleOptionMenuItem option;
    option.initFrom(menu);
    option.rect = rect;
    option.font = action->font().resolve(menu->font());
    option.text = optionText(action);
    option.state = QStyle::State_None;
    if (action->isEnabled() && menu->isEnabled())
        option.state |= QStyle::State_Enabled;
    if (menu->activeAction() == action && !action->isSeparator())
        option.state |= QStyle::State_Selected;
    option.menuItemType = action->isSeparator() ? QStyleOptionMenuItem::Separator
                          : action->menu()      ? QStyleOptionMenuItem::SubMenu
                                                : QStyleOptionMenuItem::Normal;
    option.checkType = !action->isCheckable() ? QStyleOptionMenuItem::NotCheckable
                       : action->actionGroup() && action->actionGroup()->isExclusive()
                           ? QStyleOptionMenuItem::Exclusive
                           : QStyleOptionMenuItem::NonExclusive;
    option.checked = action->isChecked();
    return option;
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

QRect IconMenuStyle::itemRect(const QMenu *menu, const QAction *action) const
{
    const auto found = m_columns.constFind(menu);
    return found == m_columns.cend() ? QRect() : found->items.value(action);
}

// The items in the menu's own order, each break starting a new column at the top;
// the menu's margins stay as it laid them out.
void IconMenuStyle::layOutColumns(QMenu *menu)
{
    m_columns.remove(menu);
    if (!breaksIntoColumns(menu))
        return;
    QList<std::pair<QAction *, QRect>> shown;
    for (QAction *a : menu->actions()) {
        const QRect r = menu->actionGeometry(a);
        if (a->isVisible() && r.isValid() && !r.isEmpty())
            shown.append({a, r});
    }
    if (shown.isEmpty())
        return;
    int left = shown.first().second.left();
    int top = shown.first().second.top();
    int width = 0;
    int bottom = 0;
    for (const auto &[a, r] : shown) {
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        width = std::max(width, r.width());
        bottom = std::max(bottom, r.bottom() + 1);
    }
    const int rightMargin = menu->width() - (left + width);
    const int bottomMargin = menu->height() - bottom;
    Columns columns;
    int x = left;
    int y = top;
    int tallest = top;
    bool first = true;
    for (const auto &[a, r] : shown) {
        const int flag = uctlPulldex::columnBreakOf(a);
        if (flag && !first) {
            x += width;
            if (flag == uctlPulldex::MenuBarBreak) {
                columns.barLines.append(x + BarBreakGap / 2);
                x += BarBreakGap;
            }
            y = top;
        }
        first = false;
        columns.items.insert(a, QRect(x, y, width, r.height()));
        y += r.height();
        tallest = std::max(tallest, y);
    }
    m_columns.insert(menu, columns);
    menu->resize(x + width + rightMargin, tallest + bottomMargin);
}

void IconMenuStyle::paintColumns(QMenu *menu)
{
    const Columns &columns = m_columns[menu];
    QPainter painter(menu);
    QStyleOption frame;
    frame.initFrom(menu);
    drawPrimitive(PE_PanelMenu, &frame, &painter, menu);
    for (QAction *a : menu->actions()) {
        const auto found = columns.items.constFind(a);
        if (found == columns.items.cend())
            continue;
        const QStyleOptionMenuItem option = optionOf(menu, a, *found);
        if (m_control->recordOf(a))
            paintItem(&option, a, &painter, menu);
        else
            QProxyStyle::drawControl(CE_MenuItem, &option, &painter, menu);
    }
    for (int x : columns.barLines) {
        const int top = menu->rect().top() + 2;
        const int bottom = menu->rect().bottom() - 2;
        painter.setPen(Grey);
        painter.drawLine(x - 1, top, x - 1, bottom);
        painter.setPen(Qt::white);
        painter.drawLine(x, top, x, bottom);
    }
}

QAction *IconMenuStyle::columnActionAt(const QMenu *menu, const QPoint &pos) const
{
    const auto found = m_columns.constFind(menu);
    if (found == m_columns.cend())
        return nullptr;
    for (auto it = found->items.cbegin(); it != found->items.cend(); ++it)
        if (it.value().contains(pos))
            return const_cast<QAction *>(it.key());
    return nullptr;
}

bool IconMenuStyle::eventFilter(QObject *watched, QEvent *event)
{
    auto *menu = qobject_cast<QMenu *>(watched);
    if (!menu)
        return QProxyStyle::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
        layOutColumns(menu);
        break;
    case QEvent::Hide:
        m_columns.remove(menu);
        break;
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
    case QEvent::ActionChanged:
        // The menu lays itself out again as one column: the columns follow.
        if (menu->isVisible())
            QMetaObject::invokeMethod(
                this,
                [this, guarded = QPointer<QMenu>(menu)] {
                    if (guarded && guarded->isVisible()) {
                        layOutColumns(guarded);
                        guarded->update();
                    }
                },
                Qt::QueuedConnection);
        break;
    default:
        break;
    }
    if (!m_columns.contains(menu))
        return QProxyStyle::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        paintColumns(menu);
        return true;
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = mouse->position().toPoint();
        if (!menu->rect().contains(pos))
            return false;
        QAction *a = columnActionAt(menu, pos);
        if (a != menu->activeAction() && (!a || !a->isSeparator()))
            menu->setActiveAction(a);
        menu->update();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return menu->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint());
    case QEvent::MouseButtonRelease: {
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (!menu->rect().contains(pos))
            return false;
        QAction *a = columnActionAt(menu, pos);
        if (a && a->isEnabled() && !a->isSeparator() && !a->menu()) {
            // The menu's own Enter runs the item as a click would, closing the menus.
            menu->setActiveAction(a);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &enter);
        }
        return true;
    }
    default:
        return QProxyStyle::eventFilter(watched, event);
    }
}

} // namespace pulldex
