#include "contacts/windows/frmgroup.h"

#include "contacts/contactmessage.h"
#include "contacts/contacttexts.h"
#include "contacts/contavo.h"
#include "contacts/windows/contactlists.h"
#include "contacts/windows/rowpopup.h"
#include "controls/commandbar/commandbar.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "dialogs/cdlg.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/windowkeys.h"
#include "platform/db/rowcursor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace contavos {

namespace {

QString keyOf(qint32 id)
{
    return QString::number(id) + QLatin1Char('X');
}

qint32 idOf(const QString &key)
{
    return key.left(key.size() - 1).toInt();
}

} // namespace

// ---- frmGroup --------------------------------------------------------------

frmGroup::frmGroup(Contavo &book, const QString &sEditMode, const GroupDraft &group,
                   const QList<ContactLine> &candidates, QWidget *parent)
    : ContactDialog(book, QStringLiteral("Group Properties"), QSize(6360, 4125), parent),
      m_mode(sEditMode), m_entryType(book.Entrytype), m_groupId(group.groupId)
{
    auto *nameLabel = new QLabel(QStringLiteral("Group &Name"));
    m_frame.place(nameLabel, {120, 330, 1005, 255});
    m_txtGroupname = new QLineEdit;
    m_txtGroupname->setMaxLength(50);
    m_frame.place(m_txtGroupname, {1350, 300, 4905, 300});
    nameLabel->setBuddy(m_txtGroupname);
    m_block.sethWnd(m_txtGroupname);
    m_frame.place(new QLabel(QStringLiteral("Select Members")), {120, 660, 2000, 255});
    m_frame.place(new QLabel(ContactTexts::GroupMembers), {3540, 660, 1500, 255});
    m_candidates = addList({120, 930, 2715, 2595},
                           {{QStringLiteral(" Name"), 1300}, {ContactTexts::EmailAddress, 2300}})
                       ->ListViewCtrl();
    m_members =
        addList({3540, 930, 2715, 2595}, {{QString(), 2715 - 20 - 300}}, false)->ListViewCtrl();

    addButton(Cmdforward, QStringLiteral(">>"), {2940, 960, 495, 345});
    addButton(CmdBackward, QStringLiteral("<<"), {2940, 1380, 495, 345});
    addButton(CmdNew, QStringLiteral("Create . . ."), {120, 3690, 1245, 345});
    addButton(CmdOK, QStringLiteral("&OK"), {3690, 3690, 1245, 345});
    addButton(CmdCancel, QStringLiteral("&Cancel"), {5010, 3690, 1245, 345});
    connect(button(Cmdforward), &pressel::FlatButton::Click, this, &frmGroup::addMember);
    connect(button(CmdBackward), &pressel::FlatButton::Click, this, &frmGroup::removeMember);
    popup()->addBand(QStringLiteral("tbflatlistView"),
                     {{"popselect", QStringLiteral("Select"), [this] { addMember(); }}});
    popup()->addBand(QStringLiteral("tbTreeView"),
                     {{"popremove", QStringLiteral("Remove"), [this] { removeMember(); }}});
    popup()->addBand(QStringLiteral("tbNew"),
                     {{"popcontact", QStringLiteral("&New Contact"), [this] { newContact(); }}});
    popup()->attach(m_candidates, QStringLiteral("tbflatlistView"));
    popup()->attach(m_members, QStringLiteral("tbTreeView"));
    connect(button(CmdNew), &pressel::FlatButton::Click, this, [this] {
        pressel::FlatButton *opener = button(CmdNew);
        popup()
            ->bar()
            ->band(QStringLiteral("tbNew"))
            ->popupMenu(opener->mapToGlobal(opener->rect().bottomLeft()));
    });
    connect(button(CmdOK), &pressel::FlatButton::Click, this, &frmGroup::ok);
    connect(button(CmdCancel), &pressel::FlatButton::Click, this, &QDialog::reject);
    connect(m_candidates, &QAbstractItemView::doubleClicked, this, &frmGroup::addMember);
    connect(m_members, &QAbstractItemView::doubleClicked, this, &frmGroup::removeMember);
    m_members->installEventFilter(this);
    useKeys(CmdOK);
    chainTabs({m_txtGroupname, m_candidates, button(Cmdforward), button(CmdBackward), m_members,
               button(CmdNew), button(CmdOK), button(CmdCancel)});

    m_txtGroupname->setText(group.name);
    button(CmdNew)->setVisible(m_mode != QLatin1String("ADD"));
    fill(group, candidates);
}

frmGroup::~frmGroup() = default;

void frmGroup::fill(const GroupDraft &group, const QList<ContactLine> &candidates)
{
    lstvwMembers()->ListItems().Clear();
    lstvwgroupmembers()->ListItems().Clear();
    for (const ContactLine &m : group.members)
        lstvwgroupmembers()->ListItems().Insert(1, keyOf(m.custId), m.name, ContactPicture);
    QList<QStringList> rows;
    for (auto it = candidates.crbegin(); it != candidates.crend(); ++it)
        rows.append({it->name, it->email});
    lstvwMembers()->ListItems().AddRows(rows);
    for (int i = 1; i <= lstvwMembers()->ListItems().Count(); ++i) {
        rowlane::ListItem item = lstvwMembers()->ListItems().Item(i);
        item.setKey(keyOf(candidates[candidates.size() - i].custId));
        item.setSmallIcon(ContactPicture);
    }
}

void frmGroup::GroupRefresh()
{
    if (m_book.Entrytype != m_entryType)
        return;
    m_mode = QStringLiteral("MOD");
    m_book.Groupname = m_txtGroupname->text();
    auto [group, candidates] = m_book.groupEditorLines(m_groupId);
    fill(group, candidates);
}

void frmGroup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_txtGroupname->setFocus(Qt::ActiveWindowFocusReason);
}

bool frmGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstvwgroupmembers() && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        removeMember();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmGroup::addMember()
{
    const rowlane::ListItem picked = lstvwMembers()->SelectedItem();
    if (picked.isNull())
        return;
    const QString key = picked.Key();
    const QString text = picked.Text();
    lstvwMembers()->ListItems().Remove(picked.Index());
    lstvwgroupmembers()->ListItems().Add(key, text, ContactPicture);
}

void frmGroup::removeMember()
{
    const rowlane::ListItem picked = lstvwgroupmembers()->SelectedItem();
    if (picked.isNull())
        return;
    const QString key = picked.Key();
    const QString text = picked.Text();
    m_book.customerid = idOf(key);
    m_book.Refresh();
    lstvwgroupmembers()->ListItems().Remove(picked.Index());
    rowlane::ListItem back = lstvwMembers()->ListItems().Insert(1, key, text, ContactPicture);
    back.setSubItems(1, m_book.Email);
}

void frmGroup::newContact()
{
    m_book.createtype = ContactTexts::Contact;
    m_book.Entrytypeshow();
    try {
        GroupRefresh();
    } catch (const std::exception &e) {
        ShowContactMessage(PlainMode, QString::fromLocal8Bit(e.what()));
    }
}

void frmGroup::ok()
{
    GroupDraft draft;
    draft.name = m_txtGroupname->text();
    for (int i = 1; i <= lstvwgroupmembers()->ListItems().Count(); ++i) {
        const rowlane::ListItem item = lstvwgroupmembers()->ListItems().Item(i);
        draft.members.append({idOf(item.Key()), item.Text(), QString(), false});
    }
    // The windows opened from here may have left another group current.
    if (m_groupId)
        m_book.groupId = m_groupId;
    const SaveResult saved = m_book.GroupSave(m_mode, draft);
    if (saved) {
        accept();
        return;
    }
    if (saved.focus == FocusTarget::AddMember)
        button(Cmdforward)->setFocus();
    else if (saved.focus == FocusTarget::GroupName)
        m_txtGroupname->setFocus();
}

// ---- frmMerge --------------------------------------------------------------

frmMerge::frmMerge(Contavo &book, QWidget *parent)
    : ContactDialog(book, QStringLiteral("Merge Customers"), QSize(6795, 5370), parent)
{
    m_candidates = addList({60, 210, 2625, 4575}, {{QStringLiteral(" Contact Name"), 2625 - 300}})
                       ->ListViewCtrl();
    m_merge = addList({3330, 210, 3405, 4575},
                      {{QStringLiteral(" Contact Name"), 2000}, {QStringLiteral(" Type"), 1100}})
                  ->ListViewCtrl();
    addButton(cmdforward, QStringLiteral(" >>"), {2760, 210, 495, 345});
    addButton(cmdbackward, QStringLiteral(" <<"), {2760, 660, 495, 345});
    addButton(cmdOk, QStringLiteral("&OK"), {4110, 4920, 1245, 375});
    addButton(cmdcancel, QStringLiteral("&Cancel"), {5430, 4920, 1275, 375});
    connect(button(cmdforward), &pressel::FlatButton::Click, this, &frmMerge::moveIn);
    connect(button(cmdbackward), &pressel::FlatButton::Click, this, &frmMerge::moveBack);
    connect(button(cmdOk), &pressel::FlatButton::Click, this, &frmMerge::ok);
    connect(button(cmdcancel), &pressel::FlatButton::Click, this, &QDialog::reject);
    popup()->addBand(QStringLiteral("popmnuselect"),
                     {{"popselect", QStringLiteral("Select"), [this] { moveIn(); }}});
    popup()->addBand(QStringLiteral("popmnuremove"),
                     {{"popremove", QStringLiteral("Remove"), [this] { moveBack(); }}});
    popup()->attach(m_candidates, QStringLiteral("popmnuselect"));
    popup()->attach(m_merge, QStringLiteral("popmnuremove"));
    connect(m_candidates, &QAbstractItemView::doubleClicked, this, &frmMerge::moveIn);
    connect(m_merge, &QAbstractItemView::doubleClicked, this, &frmMerge::markDefault);
    useKeys(cmdOk);
    chainTabs({m_candidates, button(cmdforward), button(cmdbackward), m_merge, button(cmdOk),
               button(cmdcancel)});
    Populate();
    m_candidates->setFocus();
}

frmMerge::~frmMerge() = default;

void frmMerge::Populate()
{
    lstcustomer()->ListItems().Clear();
    auto rows = m_book.GetMergeCustomdetails(m_book.Entrytype);
    if (!rows)
        return;
    platform::db::Row row;
    while (rows->next(row)) {
        rowlane::ListItem item = lstcustomer()->ListItems().Add(
            QString(), shownName(row.text(QStringLiteral("sDisplayname"))), ContactPicture);
        item.setTag(row.toInt(QStringLiteral("nCustID")));
    }
}

void frmMerge::moveIn()
{
    const rowlane::ListItem picked = lstcustomer()->SelectedItem();
    if (picked.isNull())
        return;
    const QString text = picked.Text();
    const QVariant id = picked.Tag();
    lstcustomer()->ListItems().Remove(picked.Index());
    rowlane::ListItem item = lstmergecustomer()->ListItems().Add(QString(), text, ContactPicture);
    item.setTag(id);
    if (lstmergecustomer()->ListItems().Count() == 1)
        markDefaultRow(lstmergecustomer(), 1);
}

void frmMerge::moveBack()
{
    const rowlane::ListItem picked = lstmergecustomer()->SelectedItem();
    if (picked.isNull())
        return;
    const QString text = picked.Text();
    const QVariant id = picked.Tag();
    removeKeepingDefault(lstmergecustomer(), picked.Index());
    lstcustomer()->ListItems().Add(QString(), text, ContactPicture).setTag(id);
}

void frmMerge::markDefault()
{
    const rowlane::ListItem picked = lstmergecustomer()->SelectedItem();
    if (!picked.isNull())
        markDefaultRow(lstmergecustomer(), picked.Index());
}

void frmMerge::ok()
{
    if (lstmergecustomer()->ListItems().Count() < 2) {
        ShowContactMessage(PlainMode, ContactTexts::SelectTwoToMerge);
        return;
    }
    if (pickwell::dialogs().showdialog(ContactTexts::ConfirmMerge, ContactTexts::Caption,
                                       pickwell::PendrelYesNo,
                                       pickwell::Pendrelinformation3) == pickwell::AnswerNo)
        return;
    QList<ContactLine> lines;
    for (int i = 1; i <= lstmergecustomer()->ListItems().Count(); ++i) {
        const rowlane::ListItem item = lstmergecustomer()->ListItems().Item(i);
        lines.append({item.Tag().toInt(), item.Text(), QString(), isDefaultRow(item)});
    }
    if (m_book.MergeSave(lines))
        accept();
}

} // namespace contavos
