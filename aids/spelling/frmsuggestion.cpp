#include "aids/spelling/frmsuggestion.h"

#include "aids/spelling/spellfailure.h"
#include "aids/spelling/spellsession.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/dialogbutton.h"
#include "platform/style/colours.h"
#include "platform/style/twips.h"

#include <QLabel>
#include <QLineEdit>

namespace lexaro {

namespace style = platform::style;

namespace {

const QString NotInDictionary = QStringLiteral("Not in dictionary");
const QString ChangeTo = QStringLiteral("Change to");

// The misspelt word as the label names it; a label with a buddy reads "&" as its mark.
QString quoted(const QString &word)
{
    QString shown = word;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QStringLiteral("\u201c%1\u201d").arg(shown);
}

} // namespace

// The label names the word that was not found as well as what it says of it, so the
// writer still sees which word it is once the box holds the change.
void frmSuggestion::setLabel(bool changing)
{
    const QString word = m_session ? quoted(m_session->word()) : QString();
    QString text;
    if (word.isEmpty())
        text = changing ? ChangeTo : NotInDictionary;
    else if (changing)
        text = QStringLiteral("Change %1 to").arg(word);
    else
        text = NotInDictionary + QStringLiteral(": ") + word;
    m_label->setToolTip(text);
    m_label->setText(m_label->fontMetrics().elidedText(text, Qt::ElideMiddle, m_label->width()));
}

const QString frmSuggestion::NoSuggestions = QStringLiteral("(No Suggestions)");

frmSuggestion::frmSuggestion(QWidget *owner)
    : QDialog(owner), m_frame(this, QSize(4860, 2940)), m_label(new QLabel(NotInDictionary)),
      m_changeTo(new QLineEdit), m_flatList(new rowlane::FListView)
{
    setWindowTitle(QStringLiteral("Suggestions"));
    setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    m_frame.place(m_label, QRect(360, 150, 2640, 255));
    m_frame.place(m_changeTo, QRect(330, 420, 2640, 300));
    m_frame.place(m_flatList, QRect(330, 1020, 2625, 1575));
    m_label->setBuddy(m_changeTo);
    m_list = m_flatList->ListViewCtrl();
    m_list->ColumnHeaders().Add(QStringLiteral("Suggestions"), QStringLiteral("Suggestions"),
                                2625 - 20);
    m_list->setView(rowlane::ListViewCtrl::lvwReport);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_flatList->Refresh();
    m_flatList->setBackColor(style::paneColour());
    m_flatList->setView(rowlane::ListViewCtrl::lvwReport);

    m_ignore =
        pickwell::addDialogButton(m_frame, QStringLiteral("Ignore"), QRect(3450, 300, 1110, 300));
    m_ignoreAll = pickwell::addDialogButton(m_frame, QStringLiteral("Ignore All"),
                                            QRect(3450, 720, 1110, 300));
    m_add = pickwell::addDialogButton(m_frame, QStringLiteral("Add"), QRect(3450, 1080, 1110, 300));
    m_change =
        pickwell::addDialogButton(m_frame, QStringLiteral("Change"), QRect(3450, 1440, 1110, 300));
    m_changeAll = pickwell::addDialogButton(m_frame, QStringLiteral("Change All"),
                                            QRect(3450, 1860, 1110, 300));
    m_cancel =
        pickwell::addDialogButton(m_frame, QStringLiteral("Cancel"), QRect(3450, 2280, 1110, 300));

    connect(m_list, &rowlane::ListViewCtrl::ItemClick, this, &frmSuggestion::suggestionClicked);
    connect(m_changeTo, &QLineEdit::textChanged, this, &frmSuggestion::updateChangeButtons);
    connect(m_changeTo, &QLineEdit::returnPressed, this, [this] {
        if (m_change->isEnabled())
            emit m_change->Click();
    });
    connect(m_ignore, &pressel::FlatButton::Click, this,
            [this] { answer([](SpellSession &s) { s.ignore(); }); });
    connect(m_ignoreAll, &pressel::FlatButton::Click, this,
            [this] { answer([](SpellSession &s) { s.ignoreAll(); }); });
    connect(m_add, &pressel::FlatButton::Click, this,
            [this] { answer([](SpellSession &s) { s.add(); }); });
    connect(m_change, &pressel::FlatButton::Click, this, [this] {
        const QString text = m_changeTo->text();
        answer([text](SpellSession &s) { s.change(text); });
    });
    connect(m_changeAll, &pressel::FlatButton::Click, this, [this] {
        const QString text = m_changeTo->text();
        answer([text](SpellSession &s) { s.changeAll(text); });
    });
    connect(m_cancel, &pressel::FlatButton::Click, this, &frmSuggestion::reject);

    setTabOrder(m_changeTo, m_list);
    setTabOrder(m_list, m_ignore);
    setTabOrder(m_ignore, m_ignoreAll);
    setTabOrder(m_ignoreAll, m_add);
    setTabOrder(m_add, m_change);
    setTabOrder(m_change, m_changeAll);
    setTabOrder(m_changeAll, m_cancel);
}

frmSuggestion::~frmSuggestion()
{
    m_flatList->CloseMe();
}

void frmSuggestion::present(SpellSession *session)
{
    m_session = session;
    connect(session, &SpellSession::wordFound, this, &frmSuggestion::showWord,
            Qt::UniqueConnection);
    connect(session, &SpellSession::finished, this, &QWidget::hide, Qt::UniqueConnection);
    showWord();
}

void frmSuggestion::showWord()
{
    SpellSession *session = m_session;
    if (!session)
        return;
    trapped(QStringLiteral("Showing the spelling suggestions"), [&] {
        setLabel(false);
        m_list->ListItems().Clear();
        // The word shows at once; its suggestions follow when they are made.
        m_changeTo->setText(session->word());
        updateChangeButtons();
        show();
        raise();
        activateWindow();
        m_changeTo->setFocus();
        m_changeTo->selectAll();
        session->requestSuggestions(
            this, [this](const QStringList &suggestions) { showSuggestions(suggestions); });
    });
}

void frmSuggestion::showSuggestions(const QStringList &suggestions)
{
    trapped(QStringLiteral("Showing the spelling suggestions"), [&] {
        if (!m_session)
            return;
        m_list->ListItems().Clear();
        for (const QString &suggestion : suggestions)
            m_list->ListItems().Add(QString(), suggestion.trimmed());
        if (suggestions.isEmpty())
            m_list->ListItems().Add(QString(), NoSuggestions);
        // The proposal is the first suggestion, unless the writer typed one already.
        if (!suggestions.isEmpty() && m_changeTo->text() == m_session->word()) {
            m_changeTo->setText(suggestions.first().trimmed());
            m_changeTo->selectAll();
        }
        updateChangeButtons();
        emit suggestionsShown();
    });
}

void frmSuggestion::suggestionClicked(const rowlane::ListItem &item)
{
    if (item.isNull())
        return;
    const QString text = item.Text().trimmed();
    if (text.toUpper() == NoSuggestions.toUpper()) {
        updateChangeButtons();
        return;
    }
    setLabel(true);
    m_changeTo->setText(text);
}

void frmSuggestion::updateChangeButtons()
{
    // A typed replacement counts as much as a picked one.
    const QString text = m_changeTo->text();
    const bool differs = !text.trimmed().isEmpty() && m_session && text != m_session->word();
    m_change->setEnabled(differs);
    m_changeAll->setEnabled(differs);
}

template <typename F> void frmSuggestion::answer(F &&step)
{
    trapped(QStringLiteral("Answering the spelling check"), [&] {
        // One answer a word: the next is being looked for.
        if (!m_session || m_session->finding())
            return;
        step(*m_session);
        // The next word shows here when it is found; the end hides the window.
        if (m_session && !m_session->ended())
            m_session->findNext();
    });
}

void frmSuggestion::reject()
{
    if (m_session)
        m_session->cancel();
    QDialog::reject();
}

} // namespace lexaro
