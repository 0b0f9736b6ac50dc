// The message window's answers to its body editor: the view switch sets the
// command bars for the plain or rich view, the format echo shows the
// selection's format on the tools.
#include "aids/spelling/engine.h"
#include "aids/spelling/spellsession.h"
#include "aids/spelling/textcontrol.h"
#include "client/core/showerrortext.h"
#include "client/message/frmmessage.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatcombo/flatcombo.h"
#include "mailedit/mailconstants.h"
#include "mailedit/uctlmailedit.h"

namespace message {

namespace {

commandbar::Tool *toolNamed(const commandbar::CommandBar &ab, const QString &name)
{
    for (commandbar::Tool *t : ab.tools())
        if (t->name().compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

void enable(const commandbar::CommandBar &ab, const char *name, bool on)
{
    if (commandbar::Tool *t = toolNamed(ab, QString::fromLatin1(name)))
        t->setEnabled(on);
}

void check(const commandbar::CommandBar &ab, const char *name, bool on)
{
    if (commandbar::Tool *t = toolNamed(ab, QString::fromLatin1(name)))
        t->setChecked(on);
}

} // namespace

void frmMessage::ControlChanged(int Control)
{
    if (Control != scrivo::cRichTextView && Control != scrivo::cNormalTextView)
        return;
    try {
        const bool rich = Control == scrivo::cRichTextView;
        for (commandbar::Tool *t : m_ab->band(QStringLiteral("tbrsFile"))->tools())
            t->setEnabled(rich);
        m_fontBox->setEnabled(rich);
        m_sizeBox->setEnabled(rich);
        check(*m_ab, "miFNormaltxt", !rich);
        check(*m_ab, "miFRichtxt", rich);
        enable(*m_ab, "miIObject", rich);
        enable(*m_ab, "miIFile", true);
        enable(*m_ab, "miEMsgtxt", rich);
        if (!rich)
            for (const char *name :
                 {"tbriCopy", "tbriCut", "tbriPaste", "miECopy", "miECut", "miEPaste"})
                enable(*m_ab, name, true);
        m_ab->refresh();
        // Checking as one types follows the text to the editor now shown.
        if (m_engine && m_engine->typingChecked())
            m_engine->checkfortypeerrors(m_spellText.get(), true, m_engine->suggestionsOffered());
    } catch (const std::exception &e) {
        pendrel::ShowErrorText(QString::fromUtf8(e.what()));
    }
}

void frmMessage::StyleChanged(const QString &Style, bool Enabled, const QVariant &Value)
{
    try {
        const QString style = Style.toUpper();
        const bool rich = m_editor->setCurrentView() == scrivo::cRichTextView;
        if (style == QLatin1String("FONTNAME")) {
            if (rich)
                m_fontBox->setText(Value.toString());
            return;
        }
        if (style == QLatin1String("FONTSIZE")) {
            if (rich)
                m_sizeBox->setText(Value.toString());
            return;
        }
        // UpdateMenu: the edit tools as the editor can run them now.
        static const struct
        {
            const char *tool;
            const char *menu;
            int command;
        } edits[] = {{"tbriCopy", "miECopy", scrivo::ecCopy},
                     {"tbriCut", "miECut", scrivo::eccut},
                     {"tbriPaste", "miEPaste", scrivo::ecPaste},
                     {"tbriUndo", "miEUndo", scrivo::ecUndo},
                     {"tbriRedo", "miERedo", scrivo::ecredo}};
        for (const auto &e : edits) {
            const bool on = m_editor->UpdateMenu(scrivo::mtEditMenu, e.command);
            enable(*m_ab, e.tool, on);
            enable(*m_ab, e.menu, on);
        }
        if (commandbar::Tool *t = toolNamed(*m_ab, QStringLiteral("tbrs") + Style.toLower())) {
            t->setEnabled(Enabled);
            t->setChecked(Value.toBool());
        }
    } catch (const std::exception &e) {
        pendrel::ShowErrorText(QString::fromUtf8(e.what()));
    }
}

} // namespace message
