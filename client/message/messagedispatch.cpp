// The message window's commands: every tool of its bars leads here.
#include "client/message/messagedispatch.h"

#include "client/core/addressbook.h"
#include "client/core/attachments.h"
#include "client/core/browserpane.h"
#include "client/core/clientstate.h"
#include "client/core/message.h"
#include "client/core/showerrortext.h"
#include "client/core/windowyield.h"
#include "client/mainwindow/resourcestrings.h"
#include "client/message/frmmessage.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "dialogs/cdlg.h"
#include "mailedit/mailconstants.h"
#include "mailedit/selectionstyles.h"
#include "mailedit/uctlmailedit.h"
#include "platform/core/comerror.h"
#include "platform/style/colours.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

namespace message {

using commandbar::Tool;
using platform::ComError;

namespace {

constexpr long InvalidArgument = 5;
constexpr long NoObject = 91;
constexpr long DialogCancelled = 32755;

ComError noObject(const QString &what)
{
    return ComError(NoObject, QStringLiteral("Quorvel Client"), what);
}

using Action = void (*)(frmMessage &, Tool &, Steps &);

struct DispatchRow
{
    std::initializer_list<const char *> names;
    Action action;
};

void editText(frmMessage &w, int command, Steps &step)
{
    step([&] { w.EditText(command); });
}

void addAttachment(frmMessage &w, Tool &, Steps &step)
{
    step([&] {
        if (!w.message() || !w.message()->Attachments())
            throw noObject(QStringLiteral("The window holds no message"));
        w.message()->Attachments()->Add(QString(), QString());
    });
}

// The commands by tool name, tried in this order; the first row that holds the name wins.
const DispatchRow Rows[] = {
    {{"miFMailMessage"},
     [](frmMessage &w, Tool &, Steps &step) {
         std::shared_ptr<pendrel::Message> fresh;
         step([&] {
             pendrel::BrowserPane *browser = frmMessage::browserWindow();
             if (!browser)
                 throw noObject(QStringLiteral("The browser window is not open"));
             fresh = browser->NewMessage();
         });
         step([&] {
             if (!fresh)
                 throw noObject(QStringLiteral("No new message was made"));
             fresh->setShow(true);
             if (auto *opened = qobject_cast<frmMessage *>(fresh->window()))
                 opened->keepMessage(fresh);
         });
         Q_UNUSED(w);
     }},
    {{"miFContact"},
     [](frmMessage &, Tool &, Steps &step) {
         step([] { pendrel::AddressBook::current().setcreatetype(QStringLiteral("Contact")); });
         step([] { pendrel::AddressBook::current().Entrytypeshow(); });
     }},
    {{"miFFolder"},
     [](frmMessage &, Tool &, Steps &step) {
         step([] {
             pendrel::BrowserPane *browser = frmMessage::browserWindow();
             if (!browser)
                 throw noObject(QStringLiteral("The browser window is not open"));
             browser->AddView();
         });
     }},
    {{"miFSave", "tbriSave"},
     [](frmMessage &w, Tool &, Steps &step) {
         pickwell::cdlg &dialog = pickwell::dialogs();
         step([&] { dialog.showsave(QString()); });
         step([&] {
             if (!dialog.pendrelfile().isEmpty())
                 w.SaveToFile(dialog.pendrelpath() + QLatin1Char('/') + dialog.pendrelfile());
         });
     }},
    {{"miIFile", "tbriAttach"}, addAttachment},
    {{"miIObject"},
     [](frmMessage &w, Tool &, Steps &step) {
         step([&] { w.UctlMailEdit1()->InsertObjects(scrivo::icObject); });
     }},
    {{"miFNormaltxt"},
     [](frmMessage &w, Tool &, Steps &step) {
         step([&] { w.setEditorView(frmMessage::cNormalTextView); });
         step([&] { w.focusBody(); });
     }},
    {{"miFRichtxt"},
     [](frmMessage &w, Tool &, Steps &step) {
         scrivo::uctlMailEdit *body = w.UctlMailEdit1();
         step([&] { w.setEditorView(frmMessage::cRichTextView); });
         step([&] { w.focusBody(); });
         step([&] { body->setSelStart(0); });
         step([&] { body->setSelLength(2); });
         step([&] { body->setSelStart(0); });
         step([] { pendrel::yieldToWindows(); });
     }},
    {{"miFSend", "tbriSend"}, [](frmMessage &w, Tool &, Steps &step) { step([&] { w.Send(); }); }},
    {{"miFClose"},
     [](frmMessage &w, Tool &, Steps &step) {
         step([&] {
             if (w.form())
                 w.form()->close();
         });
     }},
    {{"tbriCut", "miECut"},
     [](frmMessage &w, Tool &, Steps &step) { editText(w, scrivo::eccut, step); }},
    {{"tbriCopy", "miECopy"},
     [](frmMessage &w, Tool &, Steps &step) { editText(w, scrivo::ecCopy, step); }},
    {{"tbriPaste", "miEPaste"},
     [](frmMessage &w, Tool &, Steps &step) { editText(w, scrivo::ecPaste, step); }},
    {{"tbriUndo", "miEUndo"},
     [](frmMessage &w, Tool &, Steps &step) { editText(w, scrivo::ecUndo, step); }},
    {{"tbriRedo", "miERedo"},
     [](frmMessage &w, Tool &, Steps &step) { editText(w, scrivo::ecredo, step); }},
    {{"tbriFind", "miEMsgTxt"},
     [](frmMessage &w, Tool &, Steps &step) { editText(w, scrivo::ecFind, step); }},
    {{"tbriClear", "miEClear"},
     [](frmMessage &w, Tool &, Steps &step) { editText(w, scrivo::ecClear, step); }},
    {{"tbriSelectall", "miESelectall", "RtclkSelectAll"},
     [](frmMessage &w, Tool &, Steps &step) { editText(w, scrivo::ecSelectAll, step); }},
    {{"RtclkProperties"},
     [](frmMessage &w, Tool &, Steps &step) {
         QString name;
         contavos::Recipients entries;
         step([&] { name = w.activeSelection().trimmed(); });
         step([&] { entries = pendrel::AddressBook::current().DispProperties(name); });
         step([&] {
             if (!entries.isEmpty())
                 pendrel::AddressBook::current().ShowProperties(name);
         });
     }},
    {{"tbriAddress", "miTAddBook"},
     [](frmMessage &, Tool &, Steps &step) {
         step([] { pendrel::AddressBook::current().Contavo(); });
     }},
    {{"RtclkAdd"}, addAttachment},
    {{"miFFont"}, [](frmMessage &w, Tool &, Steps &step) { w.fontCommand(step); }},
    {{"miTSpelling"}, [](frmMessage &w, Tool &, Steps &step) { step([&] { w.checkSpelling(); }); }},
    {{"tbriCheck", "tbriCheckMenu"},
     [](frmMessage &w, Tool &tool, Steps &step) { step([&] { w.checkAsYouType(tool); }); }},
    {{"tbriCheckNoMenu"},
     [](frmMessage &w, Tool &tool, Steps &step) { step([&] { w.checkAsYouType(tool); }); }},
    {{"RtclkDeletefile"},
     [](frmMessage &w, Tool &, Steps &step) {
         step([&] {
             QListWidgetItem *row = w.LvAttachments()->currentItem();
             if (!row || !row->isSelected())
                 return;
             if (pickwell::dialogs().showdialog(QStringLiteral("Are you sure to delete attachment"),
                                                QString(), pickwell::PendrelYesNo,
                                                0) != pickwell::AnswerYes)
                 return;
             if (!w.message() || !w.message()->Attachments())
                 throw noObject(QStringLiteral("The window holds no message"));
             w.message()->Attachments()->Remove(row->text());
         });
     }},
};

} // namespace

void Steps::operator()(const std::function<void()> &step)
{
    if (m_ended)
        return;
    try {
        step();
    } catch (const ComError &e) {
        if (e.number() == InvalidArgument || e.number() == NoObject)
            return;
        m_ended = true;
        if (e.number() != DialogCancelled)
            pendrel::ShowErrorText(e.description());
    } catch (const std::exception &e) {
        m_ended = true;
        pendrel::ShowErrorText(QString::fromUtf8(e.what()));
    }
}

int leadingNumber(const QString &name)
{
    const QString t = name.trimmed();
    qsizetype digits = 0;
    while (digits < t.size() && digits < 9 && t[digits].isDigit())
        ++digits;
    return digits == 0 ? 0 : t.left(digits).toInt();
}

void frmMessage::OnToolClick(Tool *tool)
{
    if (!tool)
        return;
    QPointer<frmMessage> self = this;
    Steps step;
    const QString name = tool->name();
    bool matched = false;
    for (const DispatchRow &row : Rows) {
        for (const char *n : row.names)
            if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                matched = true;
        if (matched) {
            row.action(*this, *tool, step);
            break;
        }
    }
    if (!self)
        return;
    if (!matched) {
        const int n = leadingNumber(name);
        if (!name.contains(QLatin1String("tbrs")) && n >= 1 && n <= 40)
            step([&] { backgroundCommand(n); });
        else if (name.contains(QLatin1String("tbrs")))
            step([&] { formatCommand(name); });
        step([&] { focusBody(); });
    }
    if (!step.ended() && self)
        step([&] { toolbarStep(*tool); });
}

void frmMessage::focusBody()
{
    if (m_editor->isVisible())
        m_editor->setFocus();
}

QString frmMessage::activeSelection() const
{
    QWidget *active = QApplication::focusWidget();
    if (auto *edit = qobject_cast<QTextEdit *>(active))
        return edit->textCursor().selectedText();
    if (auto *line = qobject_cast<QLineEdit *>(active))
        return line->selectedText();
    if (active && (active == m_editor || m_editor->isAncestorOf(active)))
        return m_editor->SelText();
    return QString();
}

void frmMessage::fontCommand(Steps &step)
{
    pickwell::cdlg &dialog = pickwell::dialogs();
    step([&] { dialog.setfont(); });
    step([&] { dialog.showfont(); });
    step([&] {
        if (!dialog.fonttype().trimmed().isEmpty())
            m_editor->FormatText(QStringLiteral("FONTNAME"), dialog.fonttype());
    });
    step([&] {
        // The editor turns BOLD and ITALIC over whatever value they carry, so each goes
        // only where the selection differs from the chosen style.
        const bool bold = dialog.bold() || dialog.bolditalic();
        const bool italic = dialog.italic() || dialog.bolditalic();
        QTextEdit *rich = m_editor->rtbRichTextCtrl();
        const scrivo::SelectionStyles now =
            scrivo::SelectionStyles::read(rich->textCursor(), rich->document()->defaultFont());
        if (now.bold() != bold)
            m_editor->FormatText(QStringLiteral("BOLD"), bold);
        if (now.italic() != italic)
            m_editor->FormatText(QStringLiteral("ITALIC"), italic);
    });
    step([&] {
        if (dialog.fontsize() > 0)
            m_editor->FormatText(QStringLiteral("FONTSIZE"), qint16(dialog.fontsize()));
    });
    step([&] { focusBody(); });
}

void frmMessage::backgroundCommand(int n)
{
    const auto &table = pendrel::client().ColourPalette;
    m_editor->FormatText(QStringLiteral("BACKCOLOR"), qint32(table[size_t(n - 1)]));
}

void frmMessage::formatCommand(const QString &toolName)
{
    const QString keyword = toolName.mid(4).toUpper();
    if (keyword == QLatin1String("FORECOLOR")) {
        pickwell::cdlg &dialog = pickwell::dialogs();
        if (!dialog.showcolor())
            return;
        m_editor->FormatText(keyword, qint32(dialog.color()));
    } else {
        m_editor->FormatText(keyword);
    }
}

void frmMessage::toolbarStep(Tool &tool)
{
    if (tool.id() != 1501 && tool.id() != 1502)
        return;
    commandbar::Band *band =
        m_ab->band(tool.id() == 1501 ? QStringLiteral("tbrFile") : QStringLiteral("tbrsFile"));
    band->setVisible(!band->visible());
    tool.setChecked(band->visible());
    m_ab->recalcLayout();
    m_ab->refresh();
}

void frmMessage::OnCustomize(commandbar::Band *band, bool *)
{
    if (!band)
        return;
    const QString name = band->name().toUpper();
    if (name == QLatin1String("SYSCUSTOMIZE")) {
        band->clear();
        band->insertTool(band->count(), m_ab->tool(mainwindow::LoadResString(273)));
        band->insertTool(band->count(), m_ab->tool(mainwindow::LoadResString(276)));
    } else if (name == QLatin1String("DDPOPUPALLTOOLSDD")) {
        const int count = band->count();
        for (int p = count - 1; p >= count - 3 && p >= 0; --p)
            band->removeAt(p);
    }
}

} // namespace message
