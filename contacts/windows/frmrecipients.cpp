#include "contacts/windows/frmrecipients.h"

#include "contacts/contacttexts.h"
#include "contacts/contacttrap.h"
#include "contacts/contavo.h"
#include "contacts/windows/listparts.h"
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
        lines.append({item.Text(), item.SmallIcon() == GroupPicture, item.Tag().toBool()});
    }
    return lines;
}

} // namespace

frmRecipients::frmRecipients(Contavo &book, const PickerLists &lists, QWidget *parent)
    : QDialog(parent), m_book(book), m_frame(this, QSize(6840, 5280))
{
    setModal(true);
    setWindowTitle(QStringLiteral("Select Recipients"));
    m_left = new rowlane::FListView;
    m_frame.place(m_left, {90, 210, 2805, 4425});
    setUpList(m_left, {{QStringLiteral(" Name"), 1300}, {ContactTexts::EmailAddress, 2300}});
    const int tops[3] = {210, 1710, 3210};
    for (int f = 0; f < 3; ++f) {
        m_move[f] = pickwell::addDialogButton(m_frame, MoveCaptions[f], {2955, tops[f], 885, 315});
        connect(m_move[f], &pressel::FlatButton::Click, this, [this, f] { moveTo(f); });
        m_fields[f] = new rowlane::FListView;
        m_frame.place(m_fields[f], {3900, tops[f], 2865, 1425});
        setUpList(m_fields[f], {{QString(), 2865 - 20 - 300}}, false);
        m_fields[f]->ListViewCtrl()->installEventFilter(this);
        connect(m_fields[f]->ListViewCtrl(), &QAbstractItemView::doubleClicked, this,
                [this, f] { removeFrom(m_fields[f]->ListViewCtrl()); });
    }
    fill(lstvwTo(), lists.to);
    fill(LstvwCc(), lists.cc);
    fill(LstvwBcc(), lists.bcc);
    connect(lstvwRecipients(), &QAbstractItemView::doubleClicked, this, [this] {
        if (m_lastMove >= 0)
            moveTo(m_lastMove);
    });
    lstvwRecipients()->installEventFilter(this);
    m_popup = new RowPopup(this);
    m_popup->addBand(QStringLiteral("tbrecepients"),
                     {{"popto", MoveCaptions[0]},
                      {"popcc", MoveCaptions[1]},
                      {"popbcc", MoveCaptions[2]},
                      {"popbreak"},
                      {"popupproperties", QStringLiteral("Properties")}});
    m_popup->addBand(QStringLiteral("tbTreeView"), {{"popremove", QStringLiteral("&Remove")}});
    m_popup->attach(lstvwRecipients(), QStringLiteral("tbrecepients"));
    for (rowlane::FListView *f : m_fields)
        m_popup->attach(f->ListViewCtrl(), QStringLiteral("tbTreeView"));
    connect(m_popup, &RowPopup::toolClick, this, &frmRecipients::runTool);

    m_cmdNew =
        pickwell::addDialogButton(m_frame, QStringLiteral("&New Contact"), {1920, 4860, 1155, 345});
    m_cmdProperties =
        pickwell::addDialogButton(m_frame, QStringLiteral("&Properties"), {3150, 4860, 1155, 345});
    m_cmdOk = pickwell::addDialogButton(m_frame, QStringLiteral("&OK"), {4380, 4860, 1155, 345});
    m_cmdCancel =
        pickwell::addDialogButton(m_frame, QStringLiteral("C&ancel"), {5610, 4860, 1155, 345});
    connect(m_cmdNew, &pressel::FlatButton::Click, this, &frmRecipients::newContact);
    connect(m_cmdProperties, &pressel::FlatButton::Click, this, &frmRecipients::properties);
    connect(m_cmdOk, &pressel::FlatButton::Click, this, &frmRecipients::ok);
    connect(m_cmdCancel, &pressel::FlatButton::Click, this, &QDialog::reject);
    new pickwell::WindowKeys(
        this, m_cmdOk,
        {m_move[0], m_move[1], m_move[2], m_cmdNew, m_cmdProperties, m_cmdOk, m_cmdCancel});

    QWidget *order[] = {lstvwRecipients(), m_move[0], m_move[1],  m_move[2],
                        lstvwTo(),         LstvwCc(), LstvwBcc(), m_cmdNew,
                        m_cmdProperties,   m_cmdOk,   m_cmdCancel};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    Populate();
    lstvwRecipients()->setFocus();
}

frmRecipients::~frmRecipients()
{
    hide();
    m_left->CloseMe();
    for (rowlane::FListView *f : m_fields)
        f->CloseMe();
}

rowlane::ListViewCtrl *frmRecipients::lstvwRecipients() const
{
    return m_left->ListViewCtrl();
}
rowlane::ListViewCtrl *frmRecipients::lstvwTo() const
{
    return m_fields[0]->ListViewCtrl();
}
rowlane::ListViewCtrl *frmRecipients::LstvwCc() const
{
    return m_fields[1]->ListViewCtrl();
}
rowlane::ListViewCtrl *frmRecipients::LstvwBcc() const
{
    return m_fields[2]->ListViewCtrl();
}

void frmRecipients::Populate()
{
    rowlane::ListViewCtrl *list = lstvwRecipients();
    list->ListItems().Clear();
    QList<QStringList> rows;
    if (auto contacts = m_book.GetDisplaynameType(m_book.Entrytype)) {
        platform::db::Row row;
        try {
            while (contacts->next(row)) {
                const QString email = row.text(QStringLiteral("sEMail"));
                rows.append({shownName(row.text(QStringLiteral("sDisplayname"))),
                             email.isEmpty() ? QStringLiteral(" ") : email});
            }
        } catch (const std::exception &e) {
            qCWarning(lcContacts) << "The picker's list stopped:" << e.what();
        }
    }
    list->ListItems().AddRows(rows);
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        list->ListItems().Item(i).setSmallIcon(ContactPicture);
    if (auto groups = m_book.GetGroupType(m_book.Entrytype)) {
        platform::db::Row row;
        while (groups->next(row)) {
            rowlane::ListItem item = list->ListItems().Add(
                QString(), row.text(QStringLiteral("sGroupName")), GroupPicture);
            item.setBold(true);
        }
    }
}

void frmRecipients::moveTo(int field)
{
    m_lastMove = field;
    const rowlane::ListItem picked = lstvwRecipients()->SelectedItem();
    if (picked.isNull())
        return;
    rowlane::ListViewCtrl *target = m_fields[field]->ListViewCtrl();
    if (rowWithText(target, picked.Text()))
        return;
    const bool group = picked.SmallIcon() == GroupPicture;
    rowlane::ListItem item = target->ListItems().Insert(1, QString(), picked.Text(),
                                                        group ? GroupPicture : ContactPicture);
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
    m_book.ShowProperties(item.Text());
    Populate();
}

rowlane::ListViewCtrl *frmRecipients::focusedList() const
{
    if (m_popup->shownOver())
        return m_popup->shownOver();
    for (rowlane::FListView *f : m_fields)
        if (f->ListViewCtrl()->hasFocus())
            return f->ListViewCtrl();
    return lstvwRecipients();
}

void frmRecipients::propertiesInPlace(rowlane::ListViewCtrl *list)
{
    rowlane::ListItem item = list->SelectedItem();
    if (item.isNull())
        return;
    const QString name = item.Text();
    const bool group = m_book.isGroupName(name);
    m_book.ShowProperties(name);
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

void frmRecipients::runTool(const QString &name)
{
    if (name == QLatin1String("popto"))
        moveTo(0);
    else if (name == QLatin1String("popcc"))
        moveTo(1);
    else if (name == QLatin1String("popbcc"))
        moveTo(2);
    else if (name == QLatin1String("popupproperties"))
        propertiesInPlace(focusedList());
    else if (name == QLatin1String("popremove"))
        removeFrom(focusedList());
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
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const auto modifiers = static_cast<QKeyEvent *>(event)->modifiers();
        for (rowlane::FListView *f : m_fields)
            if (watched == f->ListViewCtrl() && key == Qt::Key_Delete) {
                removeFrom(f->ListViewCtrl());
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
