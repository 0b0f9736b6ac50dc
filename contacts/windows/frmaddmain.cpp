#include "contacts/windows/frmaddmain.h"

#include "contacts/contactmessage.h"
#include "contacts/contacttexts.h"
#include "contacts/contavo.h"
#include "contacts/windows/contactlists.h"
#include "contacts/windows/contactslices.h"
#include "contacts/windows/rowpopup.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/statusclock.h"
#include "controls/commandbar/toolrows.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "controls/flatlist/flistview.h"
#include "dialogs/cdlg.h"
#include "platform/db/rowcursor.h"
#include "platform/style/colours.h"
#include "platform/style/twips.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace contavos {

using commandbar::Band;
using commandbar::BandKind;
using commandbar::Tool;
using commandbar::ToolKind;

namespace {

constexpr int MergeDefaultPicture = 3;

const QStringList EntryTools{"mnuigroup",  "mnuiexport",   "mnuimerge",      "mnuiproperty",
                             "mnuidelete", "tbrinewgroup", "tbriproperties", "tbriexport",
                             "tbrimerge",  "tbridelete"};

QString cellOr(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

frmAddmain::frmAddmain(Contavo &book, QWidget *parent) : QDialog(parent), m_book(book)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Address Book"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *host = new QMainWindow(this);
    host->setWindowFlags(Qt::Widget);
    outer->addWidget(host);
    m_bar = new commandbar::CommandBar(host);
    buildBands();

    auto *client = new QWidget;
    client->setAutoFillBackground(true);
    QPalette p = client->palette();
    p.setColor(QPalette::Window, platform::style::suiteColour());
    client->setPalette(p);
    auto *top = new QHBoxLayout;
    auto *nameLabel = new QLabel(QStringLiteral("Type &name :"));
    m_search = new QLineEdit;
    nameLabel->setBuddy(m_search);
    m_block.sethWnd(m_search);
    auto *typeLabel = new QLabel(QStringLiteral("Contact &type :"));
    m_type = new dropkin::FlatCombo;
    typeLabel->setBuddy(m_type);
    m_type->FlatItems()->Add(QString(), ContactTexts::CustomerList);
    m_type->FlatItems()->Add(QString(), ContactTexts::PersonalList);
    top->addWidget(nameLabel);
    top->addWidget(m_search, 1);
    top->addSpacing(8);
    top->addWidget(typeLabel);
    top->addWidget(m_type, 1);
    m_tree = new QTreeWidget;
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(platform::style::toPixels(3000));
    m_list = new rowlane::FListView;
    setUpList(m_list, {{QStringLiteral(" Name"), 3000},
                       {ContactTexts::EmailAddress, 3000},
                       {QStringLiteral("Business Tel."), 1750},
                       {QStringLiteral("Home Tel."), 1750}});
    const QStyle *style = QApplication::style();
    lstvwMailAddress()->setSmallIcons({style->standardIcon(QStyle::SP_FileIcon),
                                       style->standardIcon(QStyle::SP_DirIcon),
                                       style->standardIcon(QStyle::SP_FileLinkIcon)});
    lstvwMailAddress()->setLabelEdit(true);
    auto *grid = new QGridLayout(client);
    grid->addWidget(m_tree, 0, 0, 2, 1);
    grid->addLayout(top, 0, 1);
    grid->addWidget(m_list, 1, 1);
    grid->setColumnStretch(1, 1);
    host->setCentralWidget(client);
    resize(platform::style::toPixels(10500), platform::style::toPixels(7000));

    connect(m_bar, &commandbar::CommandBar::toolClick, this,
            [this](Tool *tool) { runTool(tool->name()); });
    connect(m_search, &QLineEdit::textChanged, this, &frmAddmain::search);
    connect(m_type, &dropkin::FlatCombo::Change, this, [this] {
        if (m_filling)
            return;
        m_book.displaytype = m_type->Text();
        m_book.Entrytype =
            m_book.displaytype == ContactTexts::CustomerList ? CustomerListType : PersonalListType;
        refill();
    });
    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { showGroup(node); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this] { refill(); });
    connect(lstvwMailAddress(), &QAbstractItemView::doubleClicked, this, &frmAddmain::properties);
    connect(lstvwMailAddress(), &rowlane::ListViewCtrl::AfterLabelEdit, this,
            &frmAddmain::afterLabelEdit);
    connect(&m_book, &Contavo::groupRemoved, this, &frmAddmain::groupRemoved);
    lstvwMailAddress()->installEventFilter(this);
    auto *popup = new RowPopup(this, m_bar);
    popup->attach(lstvwMailAddress(), QStringLiteral("tbTreeView"), [this] { preparePopup(); });

    setTabOrder(m_search, m_type);
    setTabOrder(m_type, m_tree);
    setTabOrder(m_tree, lstvwMailAddress());
    if (m_book.Entrytype != PersonalListType)
        m_book.Entrytype = CustomerListType;
    refill();
    m_gradient.sethWnd(this);
    m_gradient.setSubClass(true);
}

frmAddmain::~frmAddmain()
{
    hide();
    m_list->CloseMe();
    m_gradient.setSubClass(false);
}

rowlane::ListViewCtrl *frmAddmain::lstvwMailAddress() const
{
    return m_list->ListViewCtrl();
}

void frmAddmain::buildBands()
{
    using commandbar::addToolBand;
    addToolBand(m_bar, QStringLiteral("mnupopfile"), BandKind::Popup,
                {{"mnuicontact", QStringLiteral("&New Contact"), {}, QStringLiteral("Control+N")},
                 {"mnuigroup", QStringLiteral("New &Group"), {}, QStringLiteral("Control+G")},
                 {"niline1"},
                 {"mnuiexport", QStringLiteral("&Export")},
                 {"mnuimerge", QStringLiteral("&Merge Customers")},
                 {"niline2"},
                 {"mnuiproperty", QStringLiteral("&Properties"), {}, QStringLiteral("Control+P")},
                 {"mnuidelete", QStringLiteral("&Delete")},
                 {"niline3"},
                 {"mnuiexit", QStringLiteral("E&xit")}});
    addToolBand(m_bar, QStringLiteral("mnuaddress"), BandKind::MenuBar,
                {{"mnufile", QStringLiteral("&Action")}});
    m_bar->tool(QStringLiteral("mnufile"))->setSubBand(QStringLiteral("mnupopfile"));
    addToolBand(
        m_bar, QStringLiteral("tbrfile"), BandKind::Toolbar,
        {{"tbrinewcontact", QStringLiteral("&New Contact"), QStringLiteral("Add New Contact")},
         {"tbrinewgroup", QStringLiteral("New &Group"), QStringLiteral("Add New Group")},
         {"tbribreak"},
         {"tbriproperties", QStringLiteral("&Properties"),
          QStringLiteral("Contact/Group Properties")},
         {"tbridelete", QStringLiteral("&Delete"), QStringLiteral("Delete Contact/Group"), {}},
         {"tbribreak1"},
         {"tbriexport", QStringLiteral("&Export"), QStringLiteral("&Export")},
         {"tbrimerge", QStringLiteral("&Merge Customers"), QStringLiteral("&Merge Customers")},
         {"tbribreak2"},
         {"tbriexit", QStringLiteral("E&xit"), QStringLiteral("E&xit")}});
    addToolBand(m_bar, QStringLiteral("statusbar"), BandKind::StatusBar,
                {{"stbcount", QStringLiteral(" ")},
                 {"stbnum", QStringLiteral("NUM")},
                 {"stbins", QStringLiteral("INS")},
                 {"stbcaps", QStringLiteral("CAPS")},
                 {"stbscrl", QStringLiteral("SCRL")},
                 {"stbdate", QStringLiteral(" ")},
                 {"stbtime", QStringLiteral(" ")}});
    for (const char *pane :
         {"stbcount", "stbnum", "stbins", "stbcaps", "stbscrl", "stbdate", "stbtime"})
        m_bar->tool(QString::fromLatin1(pane))->setKind(ToolKind::Text);
    // The lock states cannot be read portably: their panes stay, hidden, as on
    // the client's status bar.
    for (const char *pane : {"stbnum", "stbins", "stbcaps", "stbscrl"})
        m_bar->tool(QString::fromLatin1(pane))->setVisible(false);
    for (const char *pane : {"stbdate", "stbtime"})
        m_bar->tool(QString::fromLatin1(pane))->setWidth(66 * 15);
    new commandbar::StatusClock(*m_bar, QStringLiteral("statusbar"), QStringLiteral("stbdate"),
                                QStringLiteral("stbtime"));
    addToolBand(m_bar, QStringLiteral("tbTreeView"), BandKind::Popup,
                {{"popproperties", QStringLiteral("&Properties")},
                 {"popdelete", QStringLiteral("&Delete")},
                 {"popview", QStringLiteral("Mergelist")}});
    commandbar::refuseCustomizing(m_bar);
    m_bar->recalcLayout();
}

void frmAddmain::runTool(const QString &name)
{
    finishFill();
    if (name == QLatin1String("mnuicontact") || name == QLatin1String("tbrinewcontact"))
        newContact();
    else if (name == QLatin1String("mnuigroup") || name == QLatin1String("tbrinewgroup"))
        newGroup();
    else if (name == QLatin1String("mnuiexport") || name == QLatin1String("tbriexport"))
        exportContacts();
    else if (name == QLatin1String("mnuiproperty") || name == QLatin1String("tbriproperties") ||
             name == QLatin1String("popproperties"))
        properties();
    else if (name == QLatin1String("mnuidelete") || name == QLatin1String("tbridelete") ||
             name == QLatin1String("popdelete")) {
        // A Delete meant for the search box's text deletes no entry.
        if (QApplication::focusWidget() != m_search)
            deleteEntry();
    } else if (name == QLatin1String("mnuiexit") || name == QLatin1String("tbriexit"))
        accept();
    else if (name == QLatin1String("mnuimerge") || name == QLatin1String("tbrimerge"))
        merge();
    else if (name == QLatin1String("popview"))
        viewmerge();
}

void frmAddmain::setEntryToolsEnabled(bool enabled)
{
    commandbar::enableTools(m_bar, EntryTools, enabled);
}

void frmAddmain::refill()
{
    Populate();
    setEntryToolsEnabled(lstvwMailAddress()->ListItems().Count() > 0);
    lstvwMailAddress()->setFocus();
}

void frmAddmain::showCount(bool members)
{
    const int n = lstvwMailAddress()->ListItems().Count();
    m_bar->tool(QStringLiteral("stbcount"))
        ->setCaption(members ? QStringLiteral("%1 [Items]").arg(n)
                             : QStringLiteral("%1 Item(s)").arg(n));
    m_bar->recalcLayout();
}

void frmAddmain::Populate()
{
    m_groupView = false;
    m_filling = true;
    m_type->setText(m_book.Entrytype == CustomerListType ? ContactTexts::CustomerList
                                                         : ContactTexts::PersonalList);
    m_filling = false;
    m_tree->clear();
    auto *root = new QTreeWidgetItem(m_tree, {QStringLiteral("Main Identity's Contacts")});
    root->setData(0, Qt::UserRole, QStringLiteral("S"));
    root->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
    rowlane::ListViewCtrl *list = lstvwMailAddress();
    list->ListItems().Clear();

    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon); // looked up once, not per node
    m_groups.clear();
    if (auto groups = m_book.GetGroupType(m_book.Entrytype)) {
        platform::db::Row row;
        while (groups->next(row)) {
            const qint32 id = row.toInt(QStringLiteral("nGroupId"));
            const QString name = row.text(QStringLiteral("sGroupName"));
            auto *node = new QTreeWidgetItem(root, {name});
            node->setData(0, Qt::UserRole, QString::number(id) + QLatin1Char('T'));
            node->setIcon(0, folder);
            m_groups.append({id, name});
        }
    }
    root->setExpanded(true);
    m_search->clear();
    if (m_slices) {
        m_slices->stop();
        m_slices->deleteLater();
    }
    m_slices = new ContactSlices(
        m_book, m_book.Entrytype, [this](const QList<ContactRow> &rows) { addContacts(rows); },
        [this] { addGroups(); }, this);
    m_slices->start();
}

void frmAddmain::addContacts(const QList<ContactRow> &rows)
{
    rowlane::ListViewCtrl *list = lstvwMailAddress();
    const int before = list->ListItems().Count();
    QList<QStringList> cells;
    QStringList keys;
    cells.reserve(rows.size());
    keys.reserve(rows.size());
    for (const ContactRow &r : rows) {
        keys.append(contactKey(r.id));
        cells.append(
            {shownName(r.name), cellOr(r.email), cellOr(r.officephone), cellOr(r.homephone)});
    }
    list->ListItems().AddRows(cells, keys, ContactPicture);
    for (int i = 0; i < rows.size(); ++i) {
        const ContactRow &r = rows[i];
        rowlane::ListItem item = list->ListItems().Item(before + i + 1);
        if (r.mergeDefault && !r.name.isEmpty())
            item.setSmallIcon(MergeDefaultPicture);
        item.setToolTipText(r.email.isEmpty() ? r.name : r.name + QStringLiteral(" \\ ") + r.email);
    }
}

void frmAddmain::addGroups()
{
    QHash<qint32, QString> memberTips;
    if (auto members = m_book.GetGroupMembersOfType(m_book.Entrytype)) {
        platform::db::Row row;
        while (members->next(row))
            memberTips[row.toInt(QStringLiteral("nGroupId"))] +=
                QStringLiteral(" \\ ") + row.text(QStringLiteral("sgroupmembers"));
    }
    // One batch: a row added alone makes the view take the whole list again.
    QList<QStringList> cells;
    QStringList keys;
    for (const auto &[id, name] : m_groups) {
        cells.append({name});
        keys.append(groupKey(id));
    }
    rowlane::ListViewCtrl *list = lstvwMailAddress();
    const int first = list->ListItems().Count() + 1;
    list->ListItems().AddRows(cells, keys, GroupPicture);
    for (int i = 0; i < m_groups.size(); ++i) {
        rowlane::ListItem item = list->ListItems().Item(first + i);
        item.setBold(true);
        const auto &[id, name] = m_groups[i];
        item.setToolTipText(name + QLatin1Char(' ') + memberTips.value(id));
    }
    showCount(false);
    setEntryToolsEnabled(list->ListItems().Count() > 0);
}

bool frmAddmain::filling() const
{
    return m_slices && m_slices->running();
}

void frmAddmain::finishFill()
{
    if (m_slices)
        m_slices->finish();
}

void frmAddmain::showGroup(QTreeWidgetItem *node)
{
    // A group view takes the list: the rest of the book is not wanted now.
    if (m_slices)
        m_slices->stop();
    if (!node->parent() || node->childCount() > 0) {
        refill();
        return;
    }
    rowlane::ListViewCtrl *list = lstvwMailAddress();
    list->ListItems().Clear();
    m_groupView = true;
    m_groupId = node->data(0, Qt::UserRole).toString().chopped(1).toInt();
    m_book.groupId = m_groupId;
    if (auto members = m_book.GetGroupCustId(m_groupId)) {
        platform::db::Row member;
        while (members->next(member)) {
            const qint32 id = member.toInt(QStringLiteral("nCustId"));
            if (list->ListItems().contains(contactKey(id)))
                continue; // one row a member, however often it was written
            auto contact = m_book.GetCustomdetails(id);
            platform::db::Row row;
            if (!contact || !contact->next(row))
                continue;
            const ContactRow c = ContactRowReader().read(row);
            rowlane::ListItem item =
                list->ListItems().Add(contactKey(id), shownName(c.name), ContactPicture);
            item.setSubItems(1, cellOr(c.email));
            item.setSubItems(2, cellOr(c.officephone));
            item.setSubItems(3, cellOr(c.homephone));
            item.setToolTipText(c.email.isEmpty() ? c.name
                                                  : c.name + QStringLiteral(" \\ ") + c.email);
        }
    }
    showCount(true);
}

void frmAddmain::search(const QString &text)
{
    finishFill();
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return;
    rowlane::ListViewCtrl *list = lstvwMailAddress();
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        rowlane::ListItem item = list->ListItems().Item(i);
        if (item.Text().startsWith(wanted, Qt::CaseInsensitive)) {
            list->setSelectedItem(item);
            item.EnsureVisible();
            return;
        }
    }
}

void frmAddmain::newContact()
{
    m_book.createtype = ContactTexts::Contact;
    m_book.Entrytypeshow();
    refill();
}

void frmAddmain::newGroup()
{
    if (lstvwMailAddress()->ListItems().Count() == 0)
        return;
    m_book.createtype = ContactTexts::Group;
    m_book.Entrytypeshow();
    refill();
}

void frmAddmain::merge()
{
    if (lstvwMailAddress()->ListItems().Count() == 0)
        return;
    m_book.Mergecustomer();
    refill();
}

void frmAddmain::exportContacts()
{
    if (lstvwMailAddress()->ListItems().Count() == 0)
        return;
    if (m_book.Export())
        pickwell::dialogs().showdialog(ContactTexts::Completed, ContactTexts::Caption,
                                       pickwell::PendrelOkOnly, pickwell::Pendrelinformation3);
}

void frmAddmain::properties()
{
    finishFill();
    const rowlane::ListItem item = lstvwMailAddress()->SelectedItem();
    if (item.isNull())
        return;
    const EntryRef entry = entryOfKey(item.Key());
    m_book.DisplayName = item.Text();
    if (entry.groupId)
        m_book.openGroup(entry.groupId);
    else if (entry.custId)
        m_book.openContact(entry.custId);
    refill();
}

void frmAddmain::viewmerge()
{
    finishFill();
    const rowlane::ListItem item = lstvwMailAddress()->SelectedItem();
    if (item.isNull())
        return;
    m_book.DisplayName = item.Text();
    m_book.viewmerge();
}

void frmAddmain::deleteEntry()
{
    finishFill();
    rowlane::ListViewCtrl *list = lstvwMailAddress();
    const rowlane::ListItem item = list->SelectedItem();
    if (item.isNull())
        return;
    const QString name = item.Text();
    const QString key = item.Key();
    if (pickwell::dialogs().showdialog(ContactTexts::ConfirmDelete + QLatin1Char(' ') + name +
                                           QLatin1Char('?'),
                                       ContactTexts::Caption, pickwell::PendrelYesNo,
                                       pickwell::Pendrelinformation3) != pickwell::AnswerYes)
        return;
    const auto removeRow = [&] {
        if (list->ListItems().contains(key))
            list->ListItems().Remove(key);
        showCount(m_groupView);
    };
    const EntryRef entry = entryOfKey(key);
    if (entry.groupId) {
        m_book.groupId = entry.groupId;
        if (m_book.funDelUserGroup(ContactTexts::Group))
            removeRow();
    } else if (entry.custId) {
        m_book.customerid = entry.custId;
        m_book.DisplayName = name;
        if (m_groupView) {
            const qint32 answer = m_book.fundelfromgroup(m_book.customerid, m_groupId);
            if (answer == 1)
                removeRow();
            else if (answer == 2)
                refill();
        } else if (m_book.funDelUserGroup(ContactTexts::Contact)) {
            removeRow();
        }
    }
    if (list->ListItems().Count() == 0)
        setEntryToolsEnabled(false);
}

void frmAddmain::groupRemoved(qint32 groupId)
{
    finishFill();
    const QString node = QString::number(groupId) + QLatin1Char('T');
    if (QTreeWidgetItem *root = m_tree->topLevelItem(0))
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->data(0, Qt::UserRole).toString() == node) {
                delete root->takeChild(i);
                break;
            }
    const QString line = QString::number(groupId) + QLatin1Char('G');
    if (lstvwMailAddress()->ListItems().contains(line))
        lstvwMailAddress()->ListItems().Remove(line);
}

void frmAddmain::afterLabelEdit(bool *cancel, QString *newText)
{
    finishFill();
    const rowlane::ListItem item = lstvwMailAddress()->SelectedItem();
    if (item.isNull() || item.Text() == *newText)
        return;
    if (!m_book.renameEntry(entryOfKey(item.Key()), *newText))
        *cancel = true;
    else
        *newText = newText->trimmed(); // as stored
}

bool frmAddmain::preparePopup()
{
    finishFill();
    const rowlane::ListItem item = lstvwMailAddress()->SelectedItem();
    const bool merged = !item.isNull() && item.SmallIcon() == MergeDefaultPicture;
    m_bar->tool(QStringLiteral("popview"))->setVisible(merged);
    return merged;
}

bool frmAddmain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstvwMailAddress() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool plain =
            !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            (key->key() == Qt::Key_F4 && plain)) {
            properties();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            deleteEntry();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace contavos
