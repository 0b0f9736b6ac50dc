#pragma once

#include "controls/iconmenu/menurecords.h"
#include "controls/imagelist/imagelist.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class QAction;
class QMenu;

namespace platform {
class PropertyBag;
}

namespace pulldex {

class IconMenuStyle;

// Draws a host window's menus with images, check marks, highlight, shortcut texts and
// separators, from one record (clsMenuIcon) per item. The host places it on itself,
// sets BackColor, hwnd and SysMenu and then SubClass true when it loads, and SubClass
// false when it unloads. SysMenu true draws every menu of the window (its pop-up and
// context menus, and those of its menu bar) with the control's own glyphs; false
// draws the window's menu bar with the pictures of the host's image list.
//
// Records are kept two ways: by caption key (MenuItemsIcons, the configured ones,
// saved with the host) and by item identifier (ccMenuId, the items walked).
class uctlPulldex : public QWidget
{
    Q_OBJECT
public:
    explicit uctlPulldex(QWidget *parent = nullptr);
    ~uctlPulldex() override;

    // Absent until read from a bag or set.
    std::shared_ptr<MenuRecords> MenuItemsIcons() const { return m_menuItemsIcons; }
    void setMenuItemsIcons(const std::shared_ptr<MenuRecords> &records);
    MenuRecords &ccMenuId() { return m_ccMenuId; }
    const MenuRecords &ccMenuId() const { return m_ccMenuId; }

    controls::ImageList *ImageList() const { return m_imageList; }
    void setImageList(controls::ImageList *list) { m_imageList = list; }
    // The host's image lists by name, found afresh on each call.
    QList<controls::ImageList *> ImageLists() const;
    // Records of the host's menu items by caption key, made on the first call.
    std::shared_ptr<MenuRecords> MenuItems();
    QString ImageListString() const { return m_imageListString; }
    // A name that no image list of the host has is refused (false) and the name
    // kept; blanks are taken without a check.
    bool setImageListString(const QString &name);

    // The caption key of sStr, which becomes lower case.
    static QString NumToString(QString &sStr);
    // Takes the menu and its submenus over: one record per item in ccMenuId, drawn
    // by this control from then on. nC is not used.
    void MenuRecursion(QMenu *hM, int nC = 0);
    // Drops what MenuRecursion recorded of a menu that is going away (its
    // items' records, its submenus'), so menus made for one showing do not
    // pile up records over a session.
    void ReleaseMenu(QMenu *hM);

    bool SubClass() const { return m_hooked; }
    void setSubClass(bool on);
    // Makes MenuItemsIcons the records MenuItems returns.
    void Refresh();

    bool SysMenu() const { return m_sysMenu; }
    void setSysMenu(bool on) { m_sysMenu = on; }
    // The window menu, the one menu whose Restore, Move, Size, Minimize,
    // Maximize and Close get the window-command glyphs and widths (with
    // SysMenu). A menu marked after its window's control hooked is walked then.
    static void markWindowMenu(QMenu *menu);
    static bool isWindowMenu(const QMenu *menu);
    // "&HBBGGRR", used as it is.
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 colour) { m_backColor = colour; }
    QWidget *hwnd() const { return m_host; }
    void sethwnd(QWidget *window) { m_host = window; }

    void WriteProperties(platform::PropertyBag &bag);
    void ReadProperties(const platform::PropertyBag &bag);

    // Our own: the identifier of a menu item (its record's key in ccMenuId is its
    // decimal text), given on first use; the record an item is drawn from; the glyphs.
    static qint32 menuItemId(QAction *action);
    // The column break an item got from its record's Style at the walk:
    // MF_MENUBREAK (a new column), MF_MENUBARBREAK (a new column after a line)
    // or 0.
    static constexpr int MenuBreak = 0x40;
    static constexpr int MenuBarBreak = 0x20;
    static int columnBreakOf(const QAction *action);
    MenuRecord recordOf(const QAction *action) const;
    controls::ImageList *imgCheck() const { return m_imgCheck; }
    // The image list the items' pictures come from, none when it is missing.
    controls::ImageList *pictureList() const;

    // The design size the control keeps, in twips.
    static constexpr int DesignSize = 555;

private:
    // The window the control is placed on; the hooked window when it has none.
    QWidget *hostForm() const;
    void walk(const QList<QAction *> &actions);
    void takeOver(QMenu *menu);
    void giveBack();
    void completeWindowCommands();

    std::shared_ptr<MenuRecords> m_menuItemsIcons;
    MenuRecords m_ccMenuId;
    std::shared_ptr<MenuRecords> m_menuItems;
    QPointer<controls::ImageList> m_imageList;
    QString m_imageListString;
    QList<QPointer<controls::ImageList>> m_hostImageLists;
    controls::ImageList *m_imgCheck;
    std::unique_ptr<IconMenuStyle> m_style;
    QList<QPointer<QMenu>> m_menus;
    QPointer<QWidget> m_host;
    qint32 m_backColor = 0;
    bool m_sysMenu = false;
    bool m_hooked = false;
    bool m_loading = false;
};

} // namespace pulldex
