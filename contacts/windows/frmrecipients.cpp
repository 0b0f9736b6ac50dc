#include "contacts/windows/frmrecipients.h"

#include "contacts/contactfailure.h"
#include "contacts/contacttexts.h"
#include "contacts/contavo.h"
#include "contacts/windows/contactlists.h"
#include "contacts/windows/contactslices.h"
#include "contacts/windows/rowpopup.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/windowkeys.h"
#include "platform/db/rowcursor.h"

#include <QKeyEvent>

namespace contavos {

namespace {

const QString MoveCaptions[3] = {QStringLiteral("&To >>"), QStringLiteral("&Cc >>"),
                                 QStringLiteral("&Bcc >>")};

void fill(rowlane::ListViewCtrl *list, const QList<PickerLine> &lines)
{
    for (const PickerLine &l : lines) {
        rowlane::ListItem item =
            list->ListItems().Add(QString(), l.text, l.group ? GroupPicture : ContactPicture);
        if (!l.group)
            item.setTag(l.skipcheck);
    }
}

QList<PickerLine> linesOf(rowlane::ListViewCtrl *list)
{
    QList<PickerLine> lines;
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        const rowlane::ListItem item = list->ListItems().Item(i);
        lines.append({item.Text(), item.SmallIcon() == GroupPicture, item.Tag().toBool(),
                      entryOfKey(item.Key()).custId});
    }
    return lines;
}

} // namespace

frmRecipients::frmRecipients(Contavo &book, const PickerLists &lists, QWidget *parent)
    : ContactDialog(book, QStringLiteral("Select Recipients"), QSize(6840, 5280), parent)
{
    m_left = addList({90, 210, 2805, 4425},
                     {{QStringLiteral(" Name"), 1300}, {ContactTexts::EmailAddress, 2300}})
                 ->ListViewCtrl();
    const int tops[3] = {210, 1710, 3210};
    for (int f = 0; f < 3; ++f) {
        addButton(cmdRecipentsTo + f, MoveCaptions[f], {2955, tops[f], 885, 315});
        connect(button(cmdRecipentsTo + f), &pressel::FlatButton::Click, this,
                [this, f] { moveTo(f); });
        m_fields[f] = addList({3900, tops[f], 2865, 1425}, {{QString(), 2865 - 20 - 300}}, false)
                          ->ListViewCtrl();
        m_fields[f]->installEventFilter(this);
        connect(m_fields[f], &QAbstractItemView::doubleClicked, this,
                [this, f] { removeFrom(m_fields[f]); });
    }
    fill(lstvwTo(), lists.to);
    fill(LstvwCc(), lists.cc);
    fill(LstvwBcc(), lists.bcc);
    connect(m_left, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_lastMove >= 0)
            moveTo(m_lastMove);
    });
    m_left->installEventFilter(this);
    popup()->addBand(QStringLiteral("tbrecepients"),
                     {{"popto", MoveCaptions[0], [this] { moveTo(0); }},
                      {"popcc", MoveCaptions[1], [this] { moveTo(1); }},
                      {"popbcc", MoveCaptions[2], [this] { moveTo(2); }},
                      {"popbreak"},
                      {"popupproperties", QStringLiteral("Properties"),
                       [this] { propertiesInPlace(focusedList()); }}});
    popup()->addBand(QStringLiteral("tbTreeView"), {{"popremove", QStringLiteral("&Remove"),
                                                     [this] { removeFrom(focusedList()); }}});
    popup()->attach(m_left, QStringLiteral("tbrecepients"));
    for (rowlane::ListViewCtrl *f : m_fields)
        popup()->attach(f, QStringLiteral("tbTreeView"));

    addButton(cmdNewcontact, QStringLiteral("&New Contact"), {1920, 4860, 1155, 345});
    addButton(cmdProperties, QStringLiteral("&Properties"), {3150, 4860, 1155, 345});
    addButton(cmdRecipientsOk, QStringLiteral("&OK"), {4380, 4860, 1155, 345});
    addButton(Cmdrecepientscancel, QStringLiteral("C&ancel"), {5610, 4860, 1155, 345});
    connect(button(cmdNewcontact), &pressel::FlatButton::Click, this, &frmRecipients::newContact);
    connect(button(cmdProperties), &pressel::FlatButton::Click, this, &frmRecipients::properties);
    connect(button(cmdRecipientsOk), &pressel::FlatButton::Click, this, &frmRecipients::ok);
    connect(button(Cmdrecepientscancel), &pressel::FlatButton::Click, this, &QDialog::reject);
    useKeys(cmdRecipientsOk);
    chainTabs({m_left, button(cmdRecipentsTo), button(cmdRecipentsCC), button(cmdRecipentsBcc),
               lstvwTo(), LstvwCc(), LstvwBcc(), button(cmdNewcontact), button(cmdProperties),
               button(cmdRecipientsOk), button(Cmdrecepientscancel)});
    Populate();
    m_left->setFocus();
}

frmRecipients::~frmRecipients() = default;

void frmRecipients::Populate()
{
    m_left->ListItems().Clear();
    if (m_slices) {
        m_slices->stop();
        m_slices->deleteLater();
    }
    m_slices = new ContactSlices(
        m_book, m_book.Entrytype,
        [this](const QList<ContactRow> &rows) {
            QList<QStringList> cells;
            QStringList keys;
            cells.reserve(rows.size());
            keys.reserve(rows.size());
            for (const ContactRow &r : rows) {
                cells.append(
                    {shownName(r.name), r.email.isEmpty() ? QStringLiteral(" ") : r.email});
                keys.append(contactKey(r.id));
            }
            m_left->ListItems().AddRows(cells, keys, ContactPicture);
        },
        [this] {
            // The groups follow the contacts, in bold.
            auto groups = m_book.GetGroupType(m_book.Entrytype);
            if (!groups)
                return;
            QList<QStringList> cells;
            QStringList keys;
            platform::db::Row row;
            while (groups->next(row)) {
                cells.append({row.text(QStringLiteral("sGroupName"))});
                keys.append(groupKey(row.toInt(QStringLiteral("nGroupId"))));
            }
            const int first = m_left->ListItems().Count() + 1;
            m_left->ListItems().AddRows(cells, keys, GroupPicture);
            for (int i = first; i <= m_left->ListItems().Count(); ++i)
                m_left->ListItems().Item(i).setBold(true);
        },
        this);
    m_slices->start();
}

bool frmRecipients::filling() const
{
    return m_slices && m_slices->running();
}

void frmRecipients::moveTo(int field)
{
    m_lastMove = field;
    const rowlane::ListItem picked = lstvwRecipients()->SelectedItem();
    if (picked.isNull())
        return;
    rowlane::ListViewCtrl *target = m_fields[field];
    // A contact is told by its id: two contacts may show the same text ("No Display name").
    const EntryRef entry = entryOfKey(picked.Key());
    const QString key = entry.custId ? contactKey(entry.custId) : QString();
    if (key.isEmpty() ? rowWithText(target, picked.Text()) != 0 : target->ListItems().contains(key))
        return;
    const bool group = picked.SmallIcon() == GroupPicture;
    rowlane::ListItem item =
        target->ListItems().Insert(1, key, picked.Text(), group ? GroupPicture : ContactPicture);
    // A name from the book is looked up on OK, so it goes to the contact's address.
    if (!group)
        item.setTag(false);
}

void frmRecipients::removeFrom(rowlane::ListViewCtrl *list)
{
    const rowlane::ListItem item = list->SelectedItem();
    if (!item.isNull())
        list->ListItems().Remove(item.Index());
}

void frmRecipients::properties()
{
    const rowlane::ListItem item = lstvwRecipients()->SelectedItem();
    if (item.isNull())
        return;
    showProperties(item);
    Populate();
}

rowlane::ListViewCtrl *frmRecipients::focusedList()
{
    if (popup()->shownOver())
        return popup()->shownOver();
    for (rowlane::ListViewCtrl *f : m_fields)
        if (f->hasFocus())
            return f;
    return m_left;
}

void frmRecipients::propertiesInPlace(rowlane::ListViewCtrl *list)
{
    rowlane::ListItem item = list->SelectedItem();
    if (item.isNull())
        return;
    const QString name = item.Text();
    const EntryRef entry = entryOfKey(item.Key());
    const bool group = entry.groupId || (!entry.custId && m_book.isGroupName(name));
    showProperties(item);
    // The sheet or editor may have renamed the entry: its line follows. A
    // group's name is taken only when the old one has gone, as a refused
    // save leaves the refused name behind.
    QString now = name;
    if (!group)
        now = m_book.DisplayName;
    else if (!m_book.isGroupName(name) && m_book.isGroupName(m_book.Groupname))
        now = m_book.Groupname;
    if (!now.trimmed().isEmpty() && list->ListItems().Count() >= item.Index() &&
        list->ListItems().Item(item.Index()).Text() == name)
        list->ListItems().Item(item.Index()).setText(now);
    if (list == lstvwRecipients())
        Populate();
}

void frmRecipients::showProperties(const rowlane::ListItem &item)
{
    const EntryRef entry = entryOfKey(item.Key());
    m_book.DisplayName = item.Text();
    if (entry.custId)
        m_book.openContact(entry.custId);
    else if (entry.groupId)
        m_book.openGroup(entry.groupId);
    else
        m_book.ShowProperties(item.Text());
}

void frmRecipients::newContact()
{
    m_book.ContactNew();
    Populate();
}

void frmRecipients::ok()
{
    m_chosen = PickerLists{linesOf(lstvwTo()), linesOf(LstvwCc()), linesOf(LstvwBcc())};
    accept();
}

bool frmRecipients::eventFilter(QObject *watched, QEvent *event)
{
    // Typing a name's first letters looks through the whole book.
    if (watched == m_left && event->type() == QEvent::KeyPress && m_slices)
        m_slices->finish();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const auto modifiers = static_cast<QKeyEvent *>(event)->modifiers();
        for (rowlane::ListViewCtrl *f : m_fields)
            if (watched == f && key == Qt::Key_Delete) {
                removeFrom(f);
                return true;
            }
        if (watched == lstvwRecipients() && key == Qt::Key_F4 && !modifiers) {
            propertiesInPlace(lstvwRecipients());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace contavos
