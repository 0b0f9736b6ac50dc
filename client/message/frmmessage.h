#pragma once

#include "client/core/addressbook.h"
#include "client/core/message.h"
#include "client/core/messagewindow.h"
#include "client/message/addressfields.h"
#include "client/message/recipientsend.h"
#include "controls/windowpainters/windowpainters.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextEdit;
class QFrame;

namespace commandbar {
class Band;
class CommandBar;
class Tool;
} // namespace commandbar
namespace lexaro {
class engine;
class TextControl;
} // namespace lexaro
namespace lorekeep {
class cKB;
}
namespace pendrel {
class BrowserPane;
}
namespace dropkin {
class FlatCombo;
}
namespace pressel {
class FlatButton;
}

namespace scrivo {
class uctlMailEdit;
}

namespace message {

class frmMessage;
class Steps;

// The top-level window itself; the message window below drives it.
class MessageForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit MessageForm(frmMessage &owner);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A right click on the bars opens the window's own customise pop-up.
    QMenu *createPopupMenu() override;

private:
    frmMessage &m_owner;
};

// The message window: reads one mail or composes a new one, a reply, a
// forward or an escalation, and sends it one mail per To recipient.
class frmMessage : public pendrel::MessageWindow, private SendingWindow
{
    Q_OBJECT

public:
    frmMessage();
    ~frmMessage() override;

    // pendrel::MessageWindow
    bool holdsUnsavedText() const override;
    void open(pendrel::Message &message) override;
    void hideWindow() override;
    void closeWindow() override;
    void sendFailed() override;
    void sendTakenOver() override;
    QString bodyText() const override;
    void setBodyText(const QString &text) override;
    void setEditorView(EditorView view) override;
    void setEditorFont(const QString &fontName) override;
    void setAddress(Field field, const QString &text) override;
    void setSubject(const QString &text) override;
    QString caption() const override;
    void setCaption(const QString &text) override;
    void setReadOnly(const QString &firstButtonText) override;
    void setMultiReply(const QString &toText) override;
    void setAttachmentListVisible(bool visible) override;
    QString AddFile(const QString &FileName) override;
    void DeleteFile(const QString &FileName) override;

    // The field read into recipient entries; throws ComError 10022 for a name
    // that is neither in the book nor an address, and selects it in the field.
    contavos::Recipients ToCcBcc(int Index);
    void Send();
    // Writes the message with the window's fields as they stand; a blank name writes nothing.
    void SaveToFile(const QString &FileName);
    void EditText(int Value);
    void QueueResize();
    void ResizeMe();
    // The picker over the fields, as the address buttons open it.
    void pickRecipients(int Index);

    // The command bars' commands (a click on any tool), and their pop-up adjustment.
    void OnToolClick(commandbar::Tool *tool);
    void OnCustomize(commandbar::Band *band, bool *cancel);
    // The colour palette of the Format menu's Background entry.
    void CreatePopupBand();
    void fontCommand(Steps &step);
    void backgroundCommand(int n);
    void formatCommand(const QString &toolName);
    void toolbarStep(commandbar::Tool &tool);
    void checkSpelling();
    void checkAsYouType(commandbar::Tool &clicked);
    // The selected text of the window's control that has the focus.
    QString activeSelection() const;
    void focusBody();
    // The window's own spell check, made on first use.
    lexaro::engine &spellEngine();
    // The knowledge base's article, taken by the window that asked for it.
    void ArticleFetched(QObject *requester, const QString &Article, bool *CloseKB);
    void editorMenuClicked(const QString &MenuName, long MenuId);
    // A message this window keeps alive (one it opened itself).
    void keepMessage(std::shared_ptr<pendrel::Message> message) { m_kept = std::move(message); }
    // The browser window of the client's main window, when one is open.
    static pendrel::BrowserPane *browserWindow();

    // The window's parts, for the command bars and tests.
    MessageForm *form() const { return m_form; }
    commandbar::CommandBar &ab() const { return *m_ab; }
    QTextEdit *rtfToCcBcc(int index) const { return m_recipients->field(index); }
    pressel::FlatButton *fbToCcBcc(int index) const { return m_recipients->button(index); }
    QLineEdit *rtfSubject() const { return m_subject; }
    QLabel *lblSubject() const { return m_subjectLabel; }
    scrivo::uctlMailEdit *UctlMailEdit1() const { return m_editor; }
    QListWidget *LvAttachments() const { return m_attachments; }
    dropkin::FlatCombo *fcFont() const { return m_fontBox; }
    dropkin::FlatCombo *fcFontSize() const { return m_sizeBox; }
    pendrel::Message *message() const { return m_message; }
    bool isSending() const { return m_send.isSending(); }
    int layoutCount() const { return m_layouts; }
    bool layoutPending() const { return m_resizeTimer.isActive(); }

    // The body editor's view switch and format echo.
    void ControlChanged(int Control);
    void StyleChanged(const QString &Style, bool Enabled, const QVariant &Value);

    // The closing sequence; false keeps the window (a change the user keeps).
    bool queryClose();

private:
    void buildControls();
    void buildBars();
    void AttachFontCombos();
    void fillFontBoxes();
    void showBodyFont();
    void hookUpAids();
    void releaseAids();
    bool takesArticlesFrom(QObject *requester) const;
    void setSendToolsEnabled(bool on);
    void markChanged();
    void attachmentActivated();
    void attachmentKey(int key);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // One of the right-click bands, at that place on the screen.
    void popupBand(const QString &band, const QPoint &at);
    void plainViewMenu(const QPoint &globalPos);
    // Cancels a full spell check under way and closes the window once it has
    // unwound; false when none runs.
    bool endSpellCheck();

    // SendingWindow
    pendrel::Message *sentMessage() const override;
    Recipients recipients() override;
    QString subjectText() const override;
    QString mailText() const override;
    void setSendToolsOn(bool on) override;
    void keepInTo(const QString &names) override;
    void closeSent() override;
    void refreshOutbox() override;

    MessageForm *m_form = nullptr;
    commandbar::CommandBar *m_ab = nullptr;
    QFrame *m_header = nullptr;
    std::unique_ptr<AddressFields> m_recipients;
    RecipientSend m_send{*this};
    QLabel *m_subjectLabel = nullptr;
    QLineEdit *m_subject = nullptr;
    scrivo::uctlMailEdit *m_editor = nullptr;
    QListWidget *m_attachments = nullptr;
    dropkin::FlatCombo *m_fontBox = nullptr;
    dropkin::FlatCombo *m_sizeBox = nullptr;
    QTimer m_resizeTimer;

    QPointer<pendrel::Message> m_message;
    std::shared_ptr<pendrel::Message> m_kept;
    std::unique_ptr<lexaro::engine> m_engine;
    std::unique_ptr<lexaro::TextControl> m_spellText;
    QPointer<lorekeep::cKB> m_kb;
    controls::WindowPainters m_painters; // the gradient title bar and the icon menus
    bool m_readOnly = false;
    bool m_programmatic = false;
    bool m_changed = false;
    bool m_closeAfterCheck = false;
    bool m_closing = false;
    bool m_closeWithoutAsking = false;
    int m_layouts = 0;
    bool m_layingOut = false;
};

} // namespace message
