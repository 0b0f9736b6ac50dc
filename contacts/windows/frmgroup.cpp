#include "contacts/windows/frmgroup.h"

#include "contacts/contactmessage.h"
#include "contacts/contacttexts.h"
#include "contacts/contavo.h"
#include "contacts/windows/listparts.h"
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
    : QDialog(parent), m_book(book), m_mode(sEditMode), m_entryType(book.Entrytype),
      m_frame(this, QSize(6360, 4125))
{
    setModal(true);
    setWindowTitle(QStringLiteral("Group Properties"));
    auto *nameLabel = new QLabel(QStringLiteral("Group &Name"));
    m_frame.place(nameLabel, {120, 330, 1005, 255});
    m_txtGroupname = new QLineEdit;
    m_txtGroupname->setMaxLength(50);
    m_frame.place(m_txtGroupname, {1350, 300, 4905, 300});
    nameLabel->setBuddy(m_txtGroupname);
    m_block.sethWnd(m_txtGroupname);
    m_frame.place(new QLabel(QStringLiteral("Select Members")), {120, 660, 2000, 255});
    m_frame.place(new QLabel(ContactTexts::GroupMembers), {3540, 660, 1500, 255});
    m_candidates = new rowlane::FListView;
    m_frame.place(m_candidates, {120, 930, 2715, 2595});
    setUpList(m_candidates, {{QStringLiteral(" Name"), 1300}, {ContactTexts::EmailAddress, 2300}});
    m_members = new rowlane::FListView;
    m_frame.place(m_members, {3540, 930, 2715, 2595});
    setUpList(m_members, {{QString(), 2715 - 20 - 300}}, false);

    m_cmdForward = pickwell::addDialogButton(m_frame, QStringLiteral(">>"), {2940, 960, 495, 345});
    m_cmdBackward =
        pickwell::addDialogButton(m_frame, QStringLiteral("<<"), {2940, 1380, 495, 345});
    m_cmdNew =
        pickwell::addDialogButton(m_frame, QStringLiteral("Create . . ."), {120, 3690, 1245, 345});
    m_cmdOk = pickwell::addDialogButton(m_frame, QStringLiteral("&OK"), {3690, 3690, 1245, 345});
    m_cmdCancel =
        pickwell::addDialogButton(m_frame, QStringLiteral("&Cancel"), {5010, 3690, 1245, 345});
    connect(m_cmdForward, &pressel::FlatButton::Click, this, &frmGroup::addMember);
    connect(m_cmdBackward, &pressel::FlatButton::Click, this, &frmGroup::removeMember);
    m_popup = new RowPopup(this);
    m_popup->addBand(QStringLiteral("tbflatlistView"), {{"popselect", QStringLiteral("Select")}});
    m_popup->addBand(QStringLiteral("tbTreeView"), {{"popremove", QStringLiteral("Remove")}});
    m_popup->addBand(QStringLiteral("tbNew"), {{"popcontact", QStringLiteral("&New Contact")}});
    m_popup->attach(lstvwMembers(), QStringLiteral("tbflatlistView"));
    m_popup->attach(lstvwgroupmembers(), QStringLiteral("tbTreeView"));
    connect(m_popup, &RowPopup::toolClick, this, &frmGroup::runTool);
    connect(m_cmdNew, &pressel::FlatButton::Click, this, [this] {
        m_popup->bar()
            ->band(QStringLiteral("tbNew"))
            ->popupMenu(m_cmdNew->mapToGlobal(m_cmdNew->rect().bottomLeft()));
    });
    connect(m_cmdOk, &pressel::FlatButton::Click, this, &frmGroup::ok);
    connect(m_cmdCancel, &pressel::FlatButton::Click, this, &QDialog::reject);
    connect(lstvwMembers(), &QAbstractItemView::doubleClicked, this, &frmGroup::addMember);
    connect(lstvwgroupmembers(), &QAbstractItemView::doubleClicked, this, &frmGroup::removeMember);
    lstvwgroupmembers()->installEventFilter(this);
    new pickwell::WindowKeys(this, m_cmdOk,
                             {m_cmdForward, m_cmdBackward, m_cmdNew, m_cmdOk, m_cmdCancel});
    QWidget *order[] = {m_txtGroupname,      lstvwMembers(), m_cmdForward, m_cmdBackward,
                        lstvwgroupmembers(), m_cmdNew,       m_cmdOk,      m_cmdCancel};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    m_txtGroupname->setText(group.name);
    m_cmdNew->setVisible(m_mode != QLatin1String("ADD"));
    fill(group, candidates);
}

frmGroup::~frmGroup()
{
    hide();
    m_candidates->CloseMe();
    m_members->CloseMe();
}

rowlane::ListViewCtrl *frmGroup::lstvwMembers() const
{
    return m_candidates->ListViewCtrl();
}

rowlane::ListViewCtrl *frmGroup::lstvwgroupmembers() const
{
    return m_members->ListViewCtrl();
}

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
    auto [group, candidates] = m_book.groupEditorLines(m_txtGroupname->text());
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

void frmGroup::runTool(const QString &name)
{
    if (name == QLatin1String("popselect"))
        addMember();
    else if (name == QLatin1String("popremove"))
        removeMember();
    else if (name == QLatin1String("popcontact"))
        newContact();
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
    const SaveResult saved = m_book.GroupSave(m_mode, draft);
    if (saved) {
        accept();
        return;
    }
    if (saved.focus == FocusTarget::AddMember)
        m_cmdForward->setFocus();
    else if (saved.focus == FocusTarget::GroupName)
        m_txtGroupname->setFocus();
}

// ---- frmMerge --------------------------------------------------------------

frmMerge::frmMerge(Contavo &book, QWidget *parent)
    : QDialog(parent), m_book(book), m_frame(this, QSize(6795, 5370))
{
    setModal(true);
    setWindowTitle(QStringLiteral("Merge Customers"));
    m_candidates = new rowlane::FListView;
    m_frame.place(m_candidates, {60, 210, 2625, 4575});
    setUpList(m_candidates, {{QStringLiteral(" Contact Name"), 2625 - 300}});
    m_merge = new rowlane::FListView;
    m_frame.place(m_merge, {3330, 210, 3405, 4575});
    setUpList(m_merge, {{QStringLiteral(" Contact Name"), 2000}, {QStringLiteral(" Type"), 1100}});
    m_cmdForward = pickwell::addDialogButton(m_frame, QStringLiteral(" >>"), {2760, 210, 495, 345});
    m_cmdBackward =
        pickwell::addDialogButton(m_frame, QStringLiteral(" <<"), {2760, 660, 495, 345});
    m_cmdOk = pickwell::addDialogButton(m_frame, QStringLiteral("&OK"), {4110, 4920, 1245, 375});
    m_cmdCancel =
        pickwell::addDialogButton(m_frame, QStringLiteral("&Cancel"), {5430, 4920, 1275, 375});
    connect(m_cmdForward, &pressel::FlatButton::Click, this, &frmMerge::moveIn);
    connect(m_cmdBackward, &pressel::FlatButton::Click, this, &frmMerge::moveBack);
    connect(m_cmdOk, &pressel::FlatButton::Click, this, &frmMerge::ok);
    connect(m_cmdCancel, &pressel::FlatButton::Click, this, &QDialog::reject);
    m_popup = new RowPopup(this);
    m_popup->addBand(QStringLiteral("popmnuselect"), {{"popselect", QStringLiteral("Select")}});
    m_popup->addBand(QStringLiteral("popmnuremove"), {{"popremove", QStringLiteral("Remove")}});
    m_popup->attach(lstcustomer(), QStringLiteral("popmnuselect"));
    m_popup->attach(lstmergecustomer(), QStringLiteral("popmnuremove"));
    connect(m_popup, &RowPopup::toolClick, this, [this](const QString &name) {
        if (name == QLatin1String("popselect"))
            moveIn();
        else if (name == QLatin1String("popremove"))
            moveBack();
    });
    connect(lstcustomer(), &QAbstractItemView::doubleClicked, this, &frmMerge::moveIn);
    connect(lstmergecustomer(), &QAbstractItemView::doubleClicked, this, &frmMerge::markDefault);
    new pickwell::WindowKeys(this, m_cmdOk, {m_cmdForward, m_cmdBackward, m_cmdOk, m_cmdCancel});
    QWidget *order[] = {lstcustomer(),      m_cmdForward, m_cmdBackward,
                        lstmergecustomer(), m_cmdOk,      m_cmdCancel};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    Populate();
    lstcustomer()->setFocus();
}

frmMerge::~frmMerge()
{
    hide();
    m_candidates->CloseMe();
    m_merge->CloseMe();
}

rowlane::ListViewCtrl *frmMerge::lstcustomer() const
{
    return m_candidates->ListViewCtrl();
}

rowlane::ListViewCtrl *frmMerge::lstmergecustomer() const
{
    return m_merge->ListViewCtrl();
}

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
