#include "contacts/windows/frmnewcontact.h"

#include "contacts/contactmessage.h"
#include "contacts/contacttexts.h"
#include "contacts/contavo.h"
#include "contacts/windows/contactlists.h"
#include "contacts/windows/rowpopup.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "dialogs/dialogbutton.h"
#include "dialogs/windowkeys.h"
#include "platform/mail/addresschecks.h"
#include "platform/style/colours.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTimer>

namespace contavos {

namespace {

const QString TabCaptions[4] = {QStringLiteral("Summary"), QStringLiteral(" Name"),
                                QStringLiteral("Home"), QStringLiteral("Business")};
constexpr QSize ClientTwips(7320, 5580);
constexpr QRect FrameTwips(60, 420, 7200, 4440);
constexpr int MaxText = 50;
constexpr int MaxAddress = 250;

// Two columns of a page: label and box left, label and box right.
constexpr int LeftLabel = 120, LeftBox = 1560, RightLabel = 3720, RightBox = 4980;
constexpr int BoxWidth = 2040, RowHeight = 405;

QRect labelAt(int x, int row)
{
    return {x, 480 + row * RowHeight + 45, 1420, 255};
}
QRect boxAt(int x, int row, int rows = 1)
{
    return {x, 480 + row * RowHeight, BoxWidth, 300 + (rows - 1) * RowHeight};
}

QString textOf(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    return static_cast<QPlainTextEdit *>(box)->toPlainText();
}

void setTextOf(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else
        static_cast<QPlainTextEdit *>(box)->setPlainText(text);
}

QLabel *heading(QWidget *page, const QString &text)
{
    auto *label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return pickwell::DialogFrame::placeIn(page, label, {LeftLabel, 90, 5000, 285});
}

} // namespace

frmNewContact::frmNewContact(Contavo &book, const QString &sEditMode, const ContactDraft &draft,
                             QWidget *parent)
    : ContactDialog(book, QStringLiteral("Contact Properties"), ClientTwips, parent),
      m_mode(sEditMode)
{
    m_tabs = new QTabBar;
    m_frame.place(m_tabs, {60, 60, 7200, 360});
    for (int i = 0; i < 4; ++i) {
        m_frames[i] = new QWidget;
        m_frames[i]->setAutoFillBackground(true);
        m_frame.place(m_frames[i], FrameTwips);
        m_frames[i]->hide();
    }
    buildSummaryPage();
    buildNamePage();
    buildHomePage();
    buildBusinessPage();

    addButton(cmdOk, QStringLiteral("&OK"), {4620, 5040, 1245, 345});
    addButton(cmdcancel, QStringLiteral("&Cancel"), {5955, 5040, 1245, 345});
    connect(button(cmdOk), &pressel::FlatButton::Click, this, &frmNewContact::ok);
    connect(button(cmdcancel), &pressel::FlatButton::Click, this, &QDialog::reject);
    m_keys = useKeys(cmdOk);

    const bool adding = m_mode == QLatin1String("ADD");
    for (int i = adding ? 1 : 0; i < 4; ++i)
        m_tabs->addTab(TabCaptions[i]);
    connect(m_tabs, &QTabBar::currentChanged, this, &frmNewContact::showPage);

    for (const Field &f : m_fields)
        setTextOf(f.box, draft.fields.*f.field);
    for (const DraftAddress &a : draft.addresses) {
        rowlane::ListItem row = lstVwMailid()->ListItems().Add(QString(), a.text, GroupPicture);
        if (a.isDefault)
            row.setSubItems(1, DefaultMark);
    }
    const QString summary[9] = {
        draft.fields.DisplayName, funFIndDefaultAddress(), draft.fields.homephone,
        draft.fields.CompanyName, draft.fields.JobTitle,   draft.fields.homemobile,
        draft.fields.Pager,       draft.fields.Department, draft.fields.Office};
    for (int i = 0; i < 9; ++i)
        m_summary[i]->setText(summary[i]);
    button(CmdAdd)->setEnabled(false);
    showPage(0);

    QList<QWidget *> order{m_tabs};
    for (const Field &f : m_fields)
        order << f.box;
    order.insert(7, m_txtMailaddress);
    order.insert(8, button(CmdAdd));
    order.insert(9, m_list);
    order << button(cmdOk) << button(cmdcancel);
    chainTabs(order);
}

frmNewContact::~frmNewContact() = default;

QWidget *frmNewContact::addField(int page, const QString &caption, QString ContactFields::*field,
                                 const QRect &labelTwips, const QRect &boxTwips, bool multiline)
{
    auto *label = new QLabel(caption);
    pickwell::DialogFrame::placeIn(m_frames[page], label, labelTwips);
    QWidget *box;
    if (multiline) {
        auto *edit = new QPlainTextEdit;
        edit->setTabChangesFocus(true);
        // The box keeps at most its designed length.
        connect(edit, &QPlainTextEdit::textChanged, edit, [edit] {
            if (edit->toPlainText().size() > MaxAddress) {
                QTextCursor c = edit->textCursor();
                edit->setPlainText(edit->toPlainText().left(MaxAddress));
                c.movePosition(QTextCursor::End);
                edit->setTextCursor(c);
            }
        });
        box = edit;
    } else {
        auto *line = new QLineEdit;
        line->setMaxLength(MaxText);
        line->installEventFilter(this);
        box = line;
    }
    pickwell::DialogFrame::placeIn(m_frames[page], box, boxTwips);
    label->setBuddy(box);
    m_fields.push_back({field, box});
    m_blocks.push_back(std::make_unique<hushpoint::Block>());
    m_blocks.back()->sethWnd(box);
    return box;
}

void frmNewContact::buildSummaryPage()
{
    QWidget *page = m_frames[0];
    heading(page, QStringLiteral("Summary of details about this contact"));
    const QString captions[9] = {QStringLiteral("Name:"),       QStringLiteral("EMail Address:"),
                                 QStringLiteral("Home Phone:"), QStringLiteral("Company Name:"),
                                 QStringLiteral("Job Title:"),  QStringLiteral("Mobile:"),
                                 QStringLiteral("Pager:"),      QStringLiteral("Department:"),
                                 QStringLiteral("Office:")};
    for (int i = 0; i < 9; ++i) {
        pickwell::DialogFrame::placeIn(page, new QLabel(captions[i]), labelAt(LeftLabel, i));
        m_summary[i] = new QLineEdit;
        m_summary[i]->setMaxLength(MaxText);
        m_summary[i]->setReadOnly(true);
        QPalette p = m_summary[i]->palette();
        p.setColor(QPalette::Base, platform::style::suiteColour());
        m_summary[i]->setPalette(p);
        pickwell::DialogFrame::placeIn(page, m_summary[i],
                                       {LeftBox, 480 + i * RowHeight, 5640, 300});
    }
}

void frmNewContact::buildNamePage()
{
    QWidget *page = m_frames[1];
    heading(page, QStringLiteral("General Information"));
    addField(1, QStringLiteral("&First Name "), &ContactFields::firstname, labelAt(LeftLabel, 0),
             boxAt(LeftBox, 0));
    addField(1, QStringLiteral("&Middle Name "), &ContactFields::middlename, labelAt(RightLabel, 0),
             boxAt(RightBox, 0));
    addField(1, QStringLiteral("&Last Name"), &ContactFields::lastname, labelAt(LeftLabel, 1),
             boxAt(LeftBox, 1));
    addField(1, QStringLiteral("&Suffix"), &ContactFields::suffix, labelAt(RightLabel, 1),
             boxAt(RightBox, 1));
    addField(1, QStringLiteral("&Title"), &ContactFields::title, labelAt(LeftLabel, 2),
             boxAt(LeftBox, 2));
    addField(1, QStringLiteral("&Display Name"), &ContactFields::DisplayName,
             labelAt(RightLabel, 2), boxAt(RightBox, 2));

    auto *mailLabel = new QLabel(QStringLiteral("&Email Address"));
    pickwell::DialogFrame::placeIn(page, mailLabel, labelAt(LeftLabel, 3));
    m_txtMailaddress = new QLineEdit;
    pickwell::DialogFrame::placeIn(page, m_txtMailaddress,
                                   {LeftBox, 480 + 3 * RowHeight, 4260, 300});
    mailLabel->setBuddy(m_txtMailaddress);
    m_blocks.push_back(std::make_unique<hushpoint::Block>());
    m_blocks.back()->sethWnd(m_txtMailaddress);
    connect(m_txtMailaddress, &QLineEdit::textChanged, this,
            [this] { button(CmdAdd)->setEnabled(true); });

    const int listTop = 480 + 4 * RowHeight;
    const auto pageButton = [&](Button which, const QString &caption, int top) {
        addButton(which, caption, {5940, top, 1140, 345}, page);
    };
    pageButton(CmdAdd, QStringLiteral("&Add"), 480 + 3 * RowHeight - 20);
    pageButton(Cmdremove, QStringLiteral("&Remove"), listTop);
    pageButton(CmdDefault, QStringLiteral("Ma&ke Default"), listTop + 420);
    pageButton(CmdEdit, QStringLiteral("&Edit"), listTop + 840);
    connect(button(CmdAdd), &pressel::FlatButton::Click, this, [this] {
        addAddress();
        button(CmdAdd)->setEnabled(false);
        button(Cmdremove)->setEnabled(true);
        button(CmdDefault)->setEnabled(true);
    });
    connect(button(Cmdremove), &pressel::FlatButton::Click, this, &frmNewContact::removeAddress);
    connect(button(CmdDefault), &pressel::FlatButton::Click, this, &frmNewContact::makeDefault);
    connect(button(CmdEdit), &pressel::FlatButton::Click, this, &frmNewContact::editAddress);

    m_list =
        addList({LeftLabel, listTop, 5700, 4320 - listTop},
                {{QStringLiteral(" Name"), 2500}, {ContactTexts::EmailAddress, 2500}}, true, page)
            ->ListViewCtrl();
    lstVwMailid()->setLabelEdit(true);
    connect(lstVwMailid(), &rowlane::ListViewCtrl::AfterLabelEdit, this,
            &frmNewContact::afterLabelEdit);
    connect(lstVwMailid(), &QAbstractItemView::doubleClicked, this, &frmNewContact::makeDefault);
    popup()->addBand(QStringLiteral("mnurightclick"),
                     {{"popremove", QStringLiteral("&Remove"), [this] { removeAddress(); }},
                      {"popdefault", QStringLiteral("Ma&ke Default"), [this] { makeDefault(); }}});
    popup()->attach(m_list, QStringLiteral("mnurightclick"));
}

void frmNewContact::buildHomePage()
{
    heading(m_frames[2], QStringLiteral("Home Address"));
    addField(2, QStringLiteral("Home &Address:"), &ContactFields::homeaddress,
             labelAt(LeftLabel, 0), boxAt(LeftBox, 0, 3), true);
    addField(2, QStringLiteral("&Phone:"), &ContactFields::homephone, labelAt(RightLabel, 0),
             boxAt(RightBox, 0));
    addField(2, QStringLiteral("&Fax:"), &ContactFields::homefax, labelAt(RightLabel, 1),
             boxAt(RightBox, 1));
    addField(2, QStringLiteral("&Mobile:"), &ContactFields::homemobile, labelAt(RightLabel, 2),
             boxAt(RightBox, 2));
    addField(2, QStringLiteral("C&ity:"), &ContactFields::homecity, labelAt(LeftLabel, 3),
             boxAt(LeftBox, 3));
    addField(2, QStringLiteral("&State:"), &ContactFields::homestate, labelAt(RightLabel, 3),
             boxAt(RightBox, 3));
    addField(2, QStringLiteral("&Zip Code:"), &ContactFields::homezipcode, labelAt(LeftLabel, 4),
             boxAt(LeftBox, 4));
    addField(2, QStringLiteral("C&ountry:"), &ContactFields::homecountry, labelAt(RightLabel, 4),
             boxAt(RightBox, 4));
}

void frmNewContact::buildBusinessPage()
{
    heading(m_frames[3], QStringLiteral("Business Address"));
    addField(3, QStringLiteral("Company &Name:"), &ContactFields::CompanyName,
             labelAt(LeftLabel, 0), boxAt(LeftBox, 0));
    addField(3, QStringLiteral("Office &Address:"), &ContactFields::officeaddress,
             labelAt(LeftLabel, 1), boxAt(LeftBox, 1, 3), true);
    addField(3, QStringLiteral("&Phone:"), &ContactFields::officephone, labelAt(RightLabel, 0),
             boxAt(RightBox, 0));
    addField(3, QStringLiteral("&Fax:"), &ContactFields::officefax, labelAt(RightLabel, 1),
             boxAt(RightBox, 1));
    addField(3, QStringLiteral("Pa&ger:"), &ContactFields::Pager, labelAt(RightLabel, 2),
             boxAt(RightBox, 2));
    addField(3, QStringLiteral("&Job Title:"), &ContactFields::JobTitle, labelAt(RightLabel, 3),
             boxAt(RightBox, 3));
    addField(3, QStringLiteral("&Department:"), &ContactFields::Department, labelAt(LeftLabel, 4),
             boxAt(LeftBox, 4));
    addField(3, QStringLiteral("Offi&ce:"), &ContactFields::Office, labelAt(RightLabel, 4),
             boxAt(RightBox, 4));
    addField(3, QStringLiteral("C&ity:"), &ContactFields::officecity, labelAt(LeftLabel, 5),
             boxAt(LeftBox, 5));
    addField(3, QStringLiteral("&State:"), &ContactFields::officestate, labelAt(RightLabel, 5),
             boxAt(RightBox, 5));
    addField(3, QStringLiteral("&Zip Code:"), &ContactFields::officezipcode, labelAt(LeftLabel, 6),
             boxAt(LeftBox, 6));
    addField(3, QStringLiteral("C&ountry:"), &ContactFields::officecountry, labelAt(RightLabel, 6),
             boxAt(RightBox, 6));
}

QWidget *frmNewContact::box(QString ContactFields::*field) const
{
    for (const Field &f : m_fields)
        if (f.field == field)
            return f.box;
    return nullptr;
}

QLineEdit *frmNewContact::txtDisplayname() const
{
    return static_cast<QLineEdit *>(box(&ContactFields::DisplayName));
}

QLineEdit *frmNewContact::txtfirstname() const
{
    return static_cast<QLineEdit *>(box(&ContactFields::firstname));
}

void frmNewContact::showPage(int tab)
{
    const QString caption = m_tabs->tabText(tab);
    for (int i = 0; i < 4; ++i)
        m_frames[i]->setVisible(TabCaptions[i] == caption);
    if (caption == TabCaptions[1])
        txtfirstname()->setFocus();
    else if (caption == TabCaptions[2])
        box(&ContactFields::homeaddress)->setFocus();
    else if (caption == TabCaptions[3])
        box(&ContactFields::CompanyName)->setFocus();
}

void frmNewContact::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mode == QLatin1String("ADD"))
        txtfirstname()->setFocus(Qt::ActiveWindowFocusReason);
    else
        m_tabs->setFocus(Qt::ActiveWindowFocusReason);
}

bool frmNewContact::eventFilter(QObject *watched, QEvent *event)
{
    // A box taken by the keyboard or the mouse has its whole text selected.
    if (event->type() == QEvent::FocusIn)
        if (auto *line = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, line, [line] { line->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

QString frmNewContact::funFIndDefaultAddress() const
{
    rowlane::ListViewCtrl *list = lstVwMailid();
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        if (isDefaultRow(list->ListItems().Item(i)))
            return list->ListItems().Item(i).Text();
    return QString();
}

ContactDraft frmNewContact::draft() const
{
    ContactDraft d;
    for (const Field &f : m_fields)
        d.fields.*f.field = textOf(f.box);
    rowlane::ListViewCtrl *list = lstVwMailid();
    for (int i = 1; i <= list->ListItems().Count(); ++i) {
        const rowlane::ListItem row = list->ListItems().Item(i);
        d.addresses.append({row.Text(), isDefaultRow(row)});
    }
    return d;
}

void frmNewContact::addAddress()
{
    const QString t = m_txtMailaddress->text().trimmed();
    if (t.isEmpty())
        return;
    rowlane::ListViewCtrl *list = lstVwMailid();
    const auto clearEntry = [this] {
        m_txtMailaddress->clear();
        m_txtMailaddress->setFocus();
    };
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        if (list->ListItems().Item(i).Text().trimmed() == t)
            return clearEntry();
    if (!platform::mail::isMailAddress(t)) {
        ShowContactMessage(InvalidMode, ContactTexts::EMailId);
        return clearEntry();
    }
    list->ListItems().Add(QString(), t, GroupPicture);
    if (list->ListItems().Count() == 1)
        markDefaultRow(list, 1);
    clearEntry();
}

void frmNewContact::makeDefault()
{
    const rowlane::ListItem row = lstVwMailid()->SelectedItem();
    if (!row.isNull())
        markDefaultRow(lstVwMailid(), row.Index());
}

void frmNewContact::removeAddress()
{
    rowlane::ListViewCtrl *list = lstVwMailid();
    const rowlane::ListItem row = list->SelectedItem();
    if (row.isNull())
        return;
    removeKeepingDefault(list, row.Index());
}

void frmNewContact::editAddress()
{
    rowlane::ListViewCtrl *list = lstVwMailid();
    const rowlane::ListItem row = list->SelectedItem();
    if (row.isNull())
        return;
    list->setFocus();
    list->QAbstractItemView::edit(list->viewIndexOfRow(row.row()));
}

void frmNewContact::afterLabelEdit(bool *cancel, QString *newText)
{
    rowlane::ListViewCtrl *list = lstVwMailid();
    const rowlane::ListItem edited = list->SelectedItem();
    const QString n = newText->trimmed();
    if (n.isEmpty()) {
        ShowContactMessage(CannotBeEmptyMode, ContactTexts::EMailId);
        *cancel = true;
        return;
    }
    // An edit that leaves the address as it was is no clash with itself.
    if (!edited.isNull() && edited.Text().trimmed() == n) {
        *newText = n;
        return;
    }
    for (int i = 1; i <= list->ListItems().Count(); ++i)
        if (list->ListItems().Item(i).Text().trimmed() == n) {
            ShowContactMessage(AlreadyExistsMode, ContactTexts::EMailId);
            *cancel = true;
            return;
        }
    if (!platform::mail::isMailAddress(n)) {
        ShowContactMessage(InvalidMode, ContactTexts::EMailId);
        *cancel = true;
        return;
    }
    // Stored as it was checked.
    *newText = n;
}

void frmNewContact::goTo(FocusTarget focus)
{
    QWidget *target = focus == FocusTarget::DisplayName   ? txtDisplayname()
                      : focus == FocusTarget::MailAddress ? m_txtMailaddress
                                                          : nullptr;
    if (!target)
        return;
    for (int t = 0; t < m_tabs->count(); ++t)
        if (m_tabs->tabText(t) == TabCaptions[1])
            m_tabs->setCurrentIndex(t);
    target->setFocus();
}

void frmNewContact::ok()
{
    if (!m_txtMailaddress->text().trimmed().isEmpty())
        addAddress();
    const SaveResult saved = m_book.ContactSave(m_mode, draft());
    if (saved) {
        accept();
        return;
    }
    goTo(saved.focus);
}

} // namespace contavos
