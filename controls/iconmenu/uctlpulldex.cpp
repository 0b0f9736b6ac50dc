#include "controls/iconmenu/uctlpulldex.h"

#include "controls/iconmenu/captionkey.h"
#include "controls/iconmenu/checkglyphs.h"
#include "controls/iconmenu/iconmenustyle.h"
#include "platform/core/propertybag.h"
#include "platform/style/twips.h"

#include <QAction>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <atomic>

Q_LOGGING_CATEGORY(lcPulldex, "quorvel.pulldex")

namespace pulldex {

namespace {

const char *const IdProperty = "quorvelMenuItemId";
const char *const WindowMenuProperty = "quorvelWindowMenu";
const char *const ColumnBreakProperty = "quorvelColumnBreak";

// The window's own commands, glyph keys where the glyphs have one.
struct WindowCommand
{
    const char *caption;
    const char *glyph; // none: no image
};
constexpr WindowCommand WindowCommands[] = {
    {"Restore", "Restore"},   {"Move", nullptr},        {"Size", nullptr},
    {"Minimize", "Minimize"}, {"Maximize", "Maximize"}, {"Close", "Close"},
};
constexpr int WindowCommandWidth = 75;
constexpr int WindowSeparatorHeight = 10;

// The item's text and shortcut text as the menu shows them: what follows a tab is the
// shortcut text; without a tab the action's own shortcut gives it.
void captionOf(const QAction *action, QString *caption, QString *shortCut)
{
    const QString text = action->text();
    if (action->isSeparator() || text.trimmed().isEmpty()) {
        *caption = glyphory::clsMenuIcon::separatorName();
        shortCut->clear();
        return;
    }
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        *caption = text.left(tab);
        QString rest = text.mid(tab + 1);
        while (rest.startsWith(QLatin1Char(' ')))
            rest.remove(0, 1);
        *shortCut = rest;
        return;
    }
    *caption = text;
    *shortCut = action->shortcut().toString(QKeySequence::NativeText);
}

// The window's other actions (shortcuts of its own, its editors' actions) are no
// menu items.
bool inAMenu(const QAction *action)
{
    const QList<QObject *> holders = action->associatedObjects();
    return std::any_of(holders.cbegin(), holders.cend(), [](const QObject *holder) {
        return qobject_cast<const QMenu *>(holder) || qobject_cast<const QMenuBar *>(holder);
    });
}

QString withoutMnemonic(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

} // namespace

uctlPulldex::uctlPulldex(QWidget *parent)
    : QWidget(parent), m_imgCheck(new controls::ImageList(this)),
      m_style(std::make_unique<IconMenuStyle>(this))
{
    m_imgCheck->setObjectName(QStringLiteral("imgCheck"));
    fillCheckGlyphs(m_imgCheck);
    setFixedSize(platform::style::toPixels(QSize(DesignSize, DesignSize)));
    // It has no task on the window's surface.
    setVisible(false);
    setAttribute(Qt::WA_DontShowOnScreen);
}

uctlPulldex::~uctlPulldex()
{
    giveBack();
}

QWidget *uctlPulldex::hostForm() const
{
    return parentWidget() ? parentWidget()->window() : m_host.data();
}

void uctlPulldex::setMenuItemsIcons(const std::shared_ptr<MenuRecords> &records)
{
    m_menuItemsIcons = records;
}

QList<controls::ImageList *> uctlPulldex::ImageLists() const
{
    QList<controls::ImageList *> lists;
    QWidget *form = hostForm();
    if (!form)
        return lists;
    const auto found = form->findChildren<controls::ImageList *>();
    for (controls::ImageList *list : found) {
        if (list->parent() == this)
            continue;
        const bool taken = std::any_of(lists.cbegin(), lists.cend(), [list](auto *other) {
            return other->Name().compare(list->Name(), Qt::CaseInsensitive) == 0;
        });
        if (!taken)
            lists.append(list);
    }
    return lists;
}

std::shared_ptr<MenuRecords> uctlPulldex::MenuItems()
{
    if (m_menuItems)
        return m_menuItems;
    m_menuItems = std::make_shared<MenuRecords>();
    QWidget *form = hostForm();
    if (!form)
        return m_menuItems;
    for (QAction *action : form->findChildren<QAction *>()) {
        if (action->isSeparator() || action->text().isEmpty() || !inAMenu(action))
            continue;
        QString caption;
        QString shortCut;
        captionOf(action, &caption, &shortCut);
        auto record = std::make_shared<glyphory::clsMenuIcon>();
        record->setMenuName(caption);
        record->setIndex(QVariant::fromValue<qint16>(0));
        QString copy = caption;
        m_menuItems->Add(record, NumToString(copy));
    }
    return m_menuItems;
}

bool uctlPulldex::setImageListString(const QString &name)
{
    if (name.trimmed().isEmpty() || m_loading) {
        m_imageListString = name;
        return true;
    }
    const QList<controls::ImageList *> lists = ImageLists();
    const bool valid = std::any_of(lists.cbegin(), lists.cend(), [&name](auto *list) {
        return list->Name().compare(name.trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (!valid) {
        qCWarning(lcPulldex) << "Invalid ImageList:" << name << "names no image list of the window";
        return false;
    }
    m_imageListString = name;
    return true;
}

QString uctlPulldex::NumToString(QString &sStr)
{
    sStr = sStr.toLower();
    const QString key = captionKey(sStr);
    if (key.isEmpty())
        qCWarning(lcPulldex) << "The caption key of a text of" << sStr.size()
                             << "characters leaves 32 bits";
    return key;
}

qint32 uctlPulldex::menuItemId(QAction *action)
{
    static std::atomic<qint32> next{1};
    const QVariant stored = action->property(IdProperty);
    if (stored.isValid())
        return stored.toInt();
    const qint32 id = next++;
    action->setProperty(IdProperty, id);
    return id;
}

MenuRecord uctlPulldex::recordOf(const QAction *action) const
{
    if (!action)
        return nullptr;
    const QVariant id = action->property(IdProperty);
    return id.isValid() ? m_ccMenuId.Item(QString::number(id.toInt())) : nullptr;
}

controls::ImageList *uctlPulldex::pictureList() const
{
    if (m_sysMenu)
        return m_imgCheck;
    if (m_imageList)
        return m_imageList;
    for (const auto &list : m_hostImageLists)
        if (list && list->Name().compare(m_imageListString.trimmed(), Qt::CaseInsensitive) == 0)
            return list;
    return nullptr;
}

void uctlPulldex::MenuRecursion(QMenu *hM, int)
{
    if (!hM)
        return;
    takeOver(hM);
    walk(hM->actions());
}

void uctlPulldex::walk(const QList<QAction *> &actions)
{
    int columnBreak = 0; // a Style outside 0-2 keeps the flag of the item before
    for (QAction *action : actions) {
        if (QMenu *sub = action->menu())
            MenuRecursion(sub);
        QString caption;
        QString shortCut;
        captionOf(action, &caption, &shortCut);
        QString copy = caption.trimmed();
        const QString key = NumToString(copy);
        MenuRecord record = m_menuItemsIcons ? m_menuItemsIcons->Item(key) : nullptr;
        if (!record) {
            record = std::make_shared<glyphory::clsMenuIcon>();
            record->setMenuName(caption);
            record->setShortCut(shortCut);
        }
        // An item walked before keeps the record it got first.
        m_ccMenuId.Add(record, QString::number(menuItemId(action)));
        switch (record->Style()) {
        case 0:
            columnBreak = 0;
            break;
        case 1:
            columnBreak = MenuBreak;
            break;
        case 2:
            columnBreak = MenuBarBreak;
            break;
        default:
            break;
        }
        action->setProperty(ColumnBreakProperty, columnBreak);
    }
}

void uctlPulldex::ReleaseMenu(QMenu *hM)
{
    if (!hM)
        return;
    for (QAction *action : hM->actions()) {
        if (QMenu *sub = action->menu())
            ReleaseMenu(sub);
        const QVariant id = action->property(IdProperty);
        if (id.isValid())
            m_ccMenuId.Remove(QString::number(id.toInt()));
    }
    m_menus.removeIf([hM](const QPointer<QMenu> &m) { return !m || m == hM; });
    if (hM->style() == m_style.get()) {
        hM->removeEventFilter(m_style.get());
        hM->setStyle(nullptr);
    }
}

int uctlPulldex::columnBreakOf(const QAction *action)
{
    return action ? action->property(ColumnBreakProperty).toInt() : 0;
}

void uctlPulldex::takeOver(QMenu *menu)
{
    if (menu->style() == m_style.get())
        return;
    menu->setStyle(m_style.get());
    menu->installEventFilter(m_style.get());
    m_menus.append(menu);
}

void uctlPulldex::giveBack()
{
    for (const auto &menu : std::as_const(m_menus))
        if (menu) {
            menu->removeEventFilter(m_style.get());
            menu->setStyle(nullptr);
        }
    m_menus.clear();
}

void uctlPulldex::markWindowMenu(QMenu *menu)
{
    menu->setProperty(WindowMenuProperty, true);
    // A window menu made after its window's icon menu hooked is taken over now.
    QWidget *window = menu->parentWidget() ? menu->parentWidget()->window() : nullptr;
    if (!window)
        return;
    for (uctlPulldex *control : window->findChildren<uctlPulldex *>()) {
        if (!control->m_hooked || !control->m_sysMenu || control->m_host != window)
            continue;
        control->MenuRecursion(menu);
        control->completeWindowCommands();
    }
}

bool uctlPulldex::isWindowMenu(const QMenu *menu)
{
    return menu->property(WindowMenuProperty).toBool();
}

void uctlPulldex::completeWindowCommands()
{
    if (!m_host)
        return;
    // A "Close" of a File menu is the file's, not the window's: only the window menu.
    for (QMenu *menu : m_host->findChildren<QMenu *>()) {
        if (!isWindowMenu(menu))
            continue;
        const QList<QAction *> actions = menu->actions();
        for (int i = 0; i < actions.size(); ++i) {
            const MenuRecord record = recordOf(actions.at(i));
            if (!record || record->MenuName() == glyphory::clsMenuIcon::separatorName())
                continue;
            const QString caption = withoutMnemonic(record->MenuName()).trimmed();
            for (const WindowCommand &command : WindowCommands) {
                if (caption.compare(QLatin1String(command.caption), Qt::CaseInsensitive) != 0)
                    continue;
                if (command.glyph && glyphory::clsMenuIcon::isNoImage(record->Index()))
                    record->setIndex(QString::fromLatin1(command.glyph));
                record->setWidth(WindowCommandWidth);
                // The line before Close is the short one of the window's commands.
                if (command.glyph && QLatin1String(command.glyph) == QLatin1String("Close") &&
                    i > 0) {
                    const MenuRecord before = recordOf(actions.at(i - 1));
                    if (before && before->MenuName() == glyphory::clsMenuIcon::separatorName()) {
                        before->setHeight(WindowSeparatorHeight);
                        before->setWidth(WindowCommandWidth);
                    }
                }
            }
        }
    }
}

void uctlPulldex::setSubClass(bool on)
{
    if (on == m_hooked)
        return;
    if (!on) {
        giveBack();
        m_hooked = false;
        return;
    }
    m_ccMenuId = MenuRecords();
    if (m_host) {
        if (m_sysMenu) {
            for (QMenu *menu : m_host->findChildren<QMenu *>())
                MenuRecursion(menu);
        } else if (auto *bar = m_host->findChild<QMenuBar *>()) {
            walk(bar->actions());
        }
    }
    m_hostImageLists.clear();
    for (controls::ImageList *list : ImageLists())
        m_hostImageLists.append(list);
    if (m_sysMenu)
        completeWindowCommands();
    m_hooked = true;
}

void uctlPulldex::Refresh()
{
    m_menuItemsIcons = MenuItems();
}

void uctlPulldex::WriteProperties(platform::PropertyBag &bag)
{
    if (!m_menuItemsIcons)
        m_menuItemsIcons = std::make_shared<MenuRecords>();
    for (int i = 1; i <= m_menuItemsIcons->Count(); ++i) {
        platform::PropertyBag nested;
        m_menuItemsIcons->Item(i)->WriteProperties(nested);
        bag.WriteProperty(QStringLiteral("clsMI%1").arg(i), QVariant::fromValue(nested));
    }
    bag.WriteProperty(QStringLiteral("Count"), qint32(m_menuItemsIcons->Count()));
    bag.WriteProperty(QStringLiteral("ImageList"), m_imageListString);
}

void uctlPulldex::ReadProperties(const platform::PropertyBag &bag)
{
    const int count = bag.integer(QStringLiteral("Count"));
    m_menuItemsIcons = std::make_shared<MenuRecords>();
    bool complete = true;
    for (int i = 1; i <= count && complete; ++i) {
        const QVariant stored = bag.ReadProperty(QStringLiteral("clsMI%1").arg(i));
        if (!stored.canConvert<platform::PropertyBag>()) {
            qCWarning(lcPulldex) << "Reading the icon menu's records stopped: no record" << i;
            complete = false;
            break;
        }
        const auto record =
            glyphory::clsMenuIcon::readBack(stored.value<platform::PropertyBag>(), &complete);
        if (!complete)
            break;
        QString caption = record->MenuName();
        if (!m_menuItemsIcons->Add(record, NumToString(caption))) {
            qCWarning(lcPulldex) << "Reading the icon menu's records stopped: record" << i
                                 << "has the caption key of an earlier one:" << caption;
            complete = false;
        }
    }
    if (!complete)
        return;
    m_loading = true;
    setImageListString(bag.text(QStringLiteral("ImageList")));
    m_loading = false;
}

} // namespace pulldex
