#include "client/message/frmmessage.h"

#include "aids/spelling/engine.h"
#include "aids/spelling/frmsuggestion.h"
#include "aids/spelling/spellsession.h"
#include "aids/spelling/textcontrol.h"
#include "aids/spelling/typingchecker.h"
#include "client/core/attachments.h"
#include "client/core/browserpane.h"
#include "client/core/clientconfiguration.h"
#include "client/core/clienterrors.h"
#include "client/core/clientstate.h"
#include "client/core/clienttexts.h"
#include "client/core/mainframe.h"
#include "client/core/message.h"
#include "client/core/pendrelconstants.h"
#include "client/core/savedmessagefile.h"
#include "client/core/showerrortext.h"
#include "client/core/windowyield.h"
#include "client/message/addressfields.h"
#include "client/message/messagetools.h"
#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/flatbutton/flatbutton.h"
#include "controls/flatcombo/flatcombo.h"
#include "controls/flatcombo/flatitems.h"
#include "dialogs/cdlg.h"
#include "mailedit/mailconstants.h"
#include "mailedit/uctlmailedit.h"
#include "platform/core/comerror.h"
#include "platform/core/letgo.h"
#include "platform/style/colours.h"
#include "platform/style/plaintip.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace message {

using Entries = contavos::Recipients;
using pendrel::ClientTexts;
using platform::ComError;

namespace {

const QColor WindowBack(0xDD, 0xD9, 0xCD); // &HCDD9DD
const QString DesignCaption = QStringLiteral("Messages");

QString fileNameOf(const QString &path)
{
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace

MessageForm::MessageForm(frmMessage &owner) : m_owner(owner)
{
    setObjectName(QStringLiteral("frmMessage"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void MessageForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MessageForm::closeEvent(QCloseEvent *event)
{
    if (!m_owner.queryClose())
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

QMenu *MessageForm::createPopupMenu()
{
    try {
        m_owner.ab().band(QStringLiteral("SysCustomize"))->popupMenu(QCursor::pos());
    } catch (const std::exception &e) {
        pendrel::ShowErrorText(QString::fromUtf8(e.what()));
    }
    return nullptr;
}

void MessageForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_owner.QueueResize();
}

frmMessage::frmMessage()
{
    m_form = new MessageForm(*this);
    // The window owns this object: it ends when the window does.
    connect(m_form, &QObject::destroyed, this, [this](QObject *form) {
        // The controls go with the form, right after this: nothing may reach them from now
        // on, nor their events and signals this.
        platform::letGoOfChildren(form, this);
        m_form = nullptr;
        m_resizeTimer.stop();
        deleteLater();
    });
    m_resizeTimer.setSingleShot(true);
    m_resizeTimer.setInterval(50);
    connect(&m_resizeTimer, &QTimer::timeout, this, &frmMessage::ResizeMe);
    buildControls();
    buildBars();
    fillFontBoxes();
    hookUpAids();
    try {
        m_painters.attach(m_form);
    } catch (const std::exception &e) {
        pendrel::ShowErrorText(QString::fromUtf8(e.what()));
    }
}

pendrel::BrowserPane *frmMessage::browserWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *main = dynamic_cast<pendrel::MainFrame *>(w); main && !main->unloaded())
            return &main->frmBody();
    return nullptr;
}

frmMessage::~frmMessage()
{
    if (m_form) {
        m_form->disconnect(this);
        platform::letGoOfChildren(m_form, this);
        delete m_form;
    }
}

void frmMessage::buildControls()
{
    m_form->setWindowTitle(DesignCaption);
    m_form->setWindowIcon(m_form->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_ab = new commandbar::CommandBar(m_form);
    connect(m_ab, &commandbar::CommandBar::toolClick, this, &frmMessage::OnToolClick);
    connect(m_ab, &commandbar::CommandBar::beforeBandOpen, this, &frmMessage::OnCustomize);
    connect(m_ab, &commandbar::CommandBar::layoutChanged, this, [this] {
        if (!m_layingOut)
            QueueResize();
    });

    auto *central = new QWidget;
    central->setAutoFillBackground(true);
    QPalette back = central->palette();
    back.setColor(QPalette::Window, WindowBack);
    central->setPalette(back);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(1, 0, 1, 1);
    column->setSpacing(1);

    m_header = new QFrame;
    m_header->setObjectName(QStringLiteral("fraHeader"));
    auto *grid = new QGridLayout(m_header);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    m_recipients = std::make_unique<AddressFields>(*m_form, *grid, WindowBack);
    connect(m_recipients.get(), &AddressFields::edited, this, &frmMessage::markChanged);
    connect(m_recipients.get(), &AddressFields::pickAsked, this, &frmMessage::pickRecipients);
    connect(m_recipients.get(), &AddressFields::menuAsked, this,
            [this](const QPoint &at) { popupBand(QStringLiteral("RtclkToccbcc"), at); });
    m_subjectLabel = new QLabel(QStringLiteral("Subject"));
    m_subjectLabel->setObjectName(QStringLiteral("lblSubject"));
    m_subjectLabel->setContentsMargins(6, 0, 0, 0);
    m_subject = new QLineEdit;
    m_subject->setObjectName(QStringLiteral("rtfSubject"));
    m_subject->setFixedHeight(22);
    connect(m_subject, &QLineEdit::textChanged, this, &frmMessage::markChanged);
    grid->addWidget(m_subjectLabel, 3, 0);
    grid->addWidget(m_subject, 3, 1);
    column->addWidget(m_header);

    m_editor = new scrivo::uctlMailEdit;
    m_editor->setObjectName(QStringLiteral("UctlMailEdit1"));
    m_editor->setContextMenu(true);
    connect(m_editor->txtNormalTextCtrl(), &QPlainTextEdit::textChanged, this,
            &frmMessage::markChanged);
    connect(m_editor->rtbRichTextCtrl(), &QTextEdit::textChanged, this, &frmMessage::markChanged);
    column->addWidget(m_editor, 1);

    m_attachments = new QListWidget;
    m_attachments->setObjectName(QStringLiteral("FLvAttachments"));
    m_attachments->setViewMode(QListView::IconMode);
    m_attachments->setIconSize(QSize(32, 32));
    m_attachments->setFlow(QListView::LeftToRight);
    m_attachments->setResizeMode(QListView::Adjust);
    m_attachments->setSelectionMode(QAbstractItemView::SingleSelection);
    m_attachments->setMovement(QListView::Static);
    m_attachments->setFixedHeight(67); // 1000 twips
    m_attachments->setToolTip(QStringLiteral("Attachments"));
    m_attachments->installEventFilter(this);
    m_attachments->viewport()->installEventFilter(this);
    connect(m_attachments, &QListWidget::itemDoubleClicked, this, &frmMessage::attachmentActivated);
    m_attachments->hide();
    column->addWidget(m_attachments);

    m_form->setCentralWidget(central);
    QWidget::setTabOrder(rtfToCcBcc(1), rtfToCcBcc(2));
    QWidget::setTabOrder(rtfToCcBcc(2), rtfToCcBcc(3));
    QWidget::setTabOrder(rtfToCcBcc(3), m_subject);
    QWidget::setTabOrder(m_subject, m_editor);
    for (int i = 1; i <= 3; ++i)
        fbToCcBcc(i)->setFocusPolicy(Qt::NoFocus);

    m_fontBox = new dropkin::FlatCombo;
    m_fontBox->setObjectName(QStringLiteral("fcFont"));
    m_sizeBox = new dropkin::FlatCombo;
    m_sizeBox->setObjectName(QStringLiteral("fcFontSize"));
    connect(m_fontBox, &dropkin::FlatCombo::Click, this, [this] {
        m_editor->FormatText(QStringLiteral("FONTNAME"), m_fontBox->Text());
        m_editor->setFocus();
    });
    connect(m_sizeBox, &dropkin::FlatCombo::Click, this, [this] {
        m_editor->FormatText(QStringLiteral("FONTSIZE"), m_sizeBox->Text());
        m_editor->setFocus();
    });
    connect(m_editor, &scrivo::uctlMailEdit::StyleChanged, this, &frmMessage::StyleChanged);
    connect(m_editor, &scrivo::uctlMailEdit::ControlChanged, this, &frmMessage::ControlChanged);

    // Design client area 9345 by 5625 twips, centred on the screen.
    m_form->resize(623, 375 + 50);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_form->move(screen->availableGeometry().center() - m_form->rect().center());
}

void frmMessage::buildBars()
{
    // Each step shows its first failure and the window goes on loading with
    // whatever the steps made.
    const auto trap = [](const std::function<void()> &step) {
        try {
            step();
        } catch (const ComError &e) {
            pendrel::ShowErrorText(e.description());
        } catch (const std::exception &e) {
            pendrel::ShowErrorText(QString::fromUtf8(e.what()));
        }
    };
    trap([this] { CreateDesignBands(*m_ab); });
    trap([this] { BuildContextBands(*m_ab); });
    trap([this] { BuildMessageBands(*m_ab, [this] { CreatePopupBand(); }); });
    trap([this] { RefreshMessageBands(*m_ab); });
    trap([this] { AttachFontCombos(); });
}

void frmMessage::CreatePopupBand()
{
    message::CreatePopupBand(*m_ab);
}

void frmMessage::AttachFontCombos()
{
    commandbar::Band *format = m_ab->band(QStringLiteral("tbrsFile"));
    commandbar::Tool *name = format->tool(QStringLiteral("tbrsfontname"));
    name->setHostedControl(m_fontBox);
    name->setWidth(2500);
    commandbar::Tool *size = format->tool(QStringLiteral("tbrsfontsize1"));
    size->setHostedControl(m_sizeBox);
    size->setWidth(800);
    m_ab->recalcLayout();
}

void frmMessage::fillFontBoxes()
{
    // The system's font list is read once per process.
    static const QStringList families = QFontDatabase::families();
    m_fontBox->setDropDownHeight(2500);
    m_fontBox->setDropDownWidth(3500);
    for (const QString &family : families)
        m_fontBox->FlatItems()->Add(QString(), family);
    m_sizeBox->setDropDownHeight(2000);
    m_sizeBox->setDropDownWidth(1500);
    for (const char *size : {" 8", " 9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26",
                             "28", "36", "48", "72"})
        m_sizeBox->FlatItems()->Add(QString(), QString::fromLatin1(size));
    showBodyFont();
}

// The boxes start from the body's own font, so they are never blank.
void frmMessage::showBodyFont()
{
    const QFont font = m_editor->setCurrentView() == scrivo::cRichTextView
                           ? m_editor->rtbRichTextCtrl()->currentFont()
                           : m_editor->txtNormalTextCtrl()->font();
    m_fontBox->setText(font.family());
    const int points = font.pointSize() > 0 ? font.pointSize() : 10;
    m_sizeBox->setText(QStringLiteral("%1").arg(points, 2));
}

// --- the interface Message.Show drives ---

bool frmMessage::holdsUnsavedText() const
{
    return m_changed && !m_readOnly;
}

void frmMessage::open(pendrel::Message &message)
{
    m_message = &message;
    m_programmatic = true;
    pendrel::LoadClientConfiguration();
    const bool read = message.Action() == pendrel::atcRead;
    if (read)
        m_recipients->captionForReading();
    m_editor->setLocked(read);
    m_programmatic = false;
    m_form->show();
    m_changed = false;
}

void frmMessage::hideWindow()
{
    if (m_form)
        m_form->hide();
}

void frmMessage::closeWindow()
{
    // A send under way ends after the mail in hand, and then closes the window.
    if (m_send.isSending()) {
        m_send.endSession();
        return;
    }
    m_closeWithoutAsking = true;
    // A spell check under way ends first; the window closes as it unwinds.
    if (endSpellCheck())
        return;
    if (m_form)
        m_form->close();
}

void frmMessage::sendFailed()
{
    // The send reads the queue's result; the window keeps the mail.
}

void frmMessage::sendTakenOver()
{
    m_send.takenOver();
}

QString frmMessage::bodyText() const
{
    return m_editor->Text();
}

void frmMessage::setBodyText(const QString &text)
{
    m_programmatic = true;
    m_editor->setText(text);
    m_programmatic = false;
    m_changed = false;
}

void frmMessage::setEditorView(EditorView view)
{
    m_programmatic = true;
    m_editor->setCurrentView(view);
    m_programmatic = false;
}

void frmMessage::setEditorFont(const QString &fontName)
{
    m_programmatic = true;
    m_editor->FormatText(QStringLiteral("FONTNAME"), fontName);
    m_programmatic = false;
    showBodyFont();
}

void frmMessage::setAddress(Field field, const QString &text)
{
    m_recipients->setPlainField(field, text);
    m_changed = false;
}

void frmMessage::setSubject(const QString &text)
{
    m_programmatic = true;
    m_subject->setText(text);
    m_subject->setCursorPosition(0);
    m_programmatic = false;
    m_changed = false;
}

QString frmMessage::caption() const
{
    return m_form ? m_form->windowTitle() : QString();
}

void frmMessage::setCaption(const QString &text)
{
    if (m_form)
        m_form->setWindowTitle(text);
}

void frmMessage::setSendToolsEnabled(bool on)
{
    for (const char *name : {"miFSend", "miFSendclose", "tbriSend"})
        if (commandbar::Tool *t = m_ab->tool(QString::fromLatin1(name)))
            t->setEnabled(on);
    m_ab->recalcLayout();
}

void frmMessage::setReadOnly(const QString &firstButtonText)
{
    m_readOnly = true;
    m_recipients->setReadOnly(firstButtonText);
    m_subject->setReadOnly(true);
    m_editor->setLocked(true);
    setSendToolsEnabled(false);
}

void frmMessage::setMultiReply(const QString &toText)
{
    m_recipients->setMultiReply(toText);
    setSubject(QString());
    m_subject->setEnabled(false);
    m_changed = false;
}

void frmMessage::setAttachmentListVisible(bool visible)
{
    m_attachments->setVisible(visible);
    QueueResize();
}

QString frmMessage::AddFile(const QString &FileName)
{
    try {
        QString path = FileName;
        if (FileName.trimmed().isEmpty()) {
            pickwell::cdlg &dialog = pickwell::dialogs();
            dialog.showopen(QString());
            if (dialog.pendrelfile().trimmed().isEmpty())
                return QString();
            path = dialog.pendrelpath() + QLatin1Char('/') + dialog.pendrelfile();
            m_changed = true;
        }
        const QString name = fileNameOf(path);
        for (int row = 0; row < m_attachments->count(); ++row)
            if (m_attachments->item(row)->data(Qt::UserRole + 1).toString() == name)
                throw pendrel::errors::make(pendrel::errors::KeyInUse,
                                            ClientTexts::FileAlreadyAttached);
        m_attachments->show();
        QueueResize();
        static QFileIconProvider icons;
        auto *row = new QListWidgetItem(icons.icon(QFileInfo(path)), name);
        row->setData(Qt::UserRole, path);     // the row's tag: the full path
        row->setData(Qt::UserRole + 1, name); // its key
        row->setToolTip(platform::style::plainTip(path));
        m_attachments->addItem(row);
        return path;
    } catch (const std::exception &e) {
        pendrel::ShowErrorText(QString::fromUtf8(e.what()));
        return QString();
    }
}

void frmMessage::DeleteFile(const QString &FileName)
{
    for (int row = 0; row < m_attachments->count(); ++row) {
        if (m_attachments->item(row)->data(Qt::UserRole + 1).toString() != FileName)
            continue;
        delete m_attachments->takeItem(row);
        m_changed = true;
        if (m_attachments->count() == 0) {
            m_attachments->hide();
            QueueResize();
            if (m_editor->isVisible())
                m_editor->setFocus();
        } else if (m_attachments->isVisible()) {
            m_attachments->setFocus();
        }
        return;
    }
    pendrel::ShowErrorText(QStringLiteral("No attachment is listed as \"%1\"").arg(FileName));
}

void frmMessage::attachmentActivated()
{
    QListWidgetItem *row = m_attachments->currentItem();
    if (row && m_message && m_message->Attachments())
        m_message->Attachments()->Execute(row->data(Qt::UserRole + 1).toString());
}

void frmMessage::attachmentKey(int key)
{
    if (!m_message || !m_message->Attachments())
        return;
    QListWidgetItem *row = m_attachments->currentItem();
    if (key == Qt::Key_Delete && row && !m_readOnly)
        m_message->Attachments()->Remove(row->data(Qt::UserRole + 1).toString());
    else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && row)
        attachmentActivated();
    else if (key == Qt::Key_Insert && !m_readOnly)
        m_message->Attachments()->Add(QString(), QString());
}

void frmMessage::markChanged()
{
    if (!m_programmatic)
        m_changed = true;
}

// --- recipients ---

Entries frmMessage::ToCcBcc(int Index)
{
    return m_recipients->ToCcBcc(Index);
}

void frmMessage::pickRecipients(int Index)
{
    m_recipients->pickRecipients(Index, m_message ? m_message->Action() : 0);
}

void frmMessage::popupBand(const QString &band, const QPoint &at)
{
    try {
        m_ab->band(band)->popupMenu(at);
    } catch (const std::exception &e) {
        pendrel::ShowErrorText(QString::fromUtf8(e.what()));
    }
}

bool frmMessage::eventFilter(QObject *watched, QEvent *event)
{
    // The attachments' right-click band; the address fields ask for theirs.
    if (watched == m_attachments->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        popupBand(QStringLiteral("RtclkAttachments"),
                  static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    if (watched == m_attachments && event->type() == QEvent::KeyRelease) {
        attachmentKey(static_cast<QKeyEvent *>(event)->key());
        return false;
    }
    return QObject::eventFilter(watched, event);
}

// --- sending ---

void frmMessage::Send()
{
    if (m_readOnly || !m_message)
        return;
    m_send.run();
}

pendrel::Message *frmMessage::sentMessage() const
{
    return m_message.data();
}

Recipients frmMessage::recipients()
{
    return m_recipients->forSend(m_message->Too());
}

QString frmMessage::subjectText() const
{
    return m_subject->text();
}

QString frmMessage::mailText() const
{
    return m_editor->Text();
}

void frmMessage::setSendToolsOn(bool on)
{
    if (m_form)
        setSendToolsEnabled(on);
}

void frmMessage::keepInTo(const QString &names)
{
    m_recipients->setPlainField(1, names);
}

void frmMessage::closeSent()
{
    m_closeWithoutAsking = true;
    if (m_form)
        m_form->close();
}

void frmMessage::refreshOutbox()
{
    if (pendrel::BrowserPane *browser = browserWindow())
        browser->RefreshOutbox();
}

void frmMessage::SaveToFile(const QString &FileName)
{
    if (FileName.trimmed().isEmpty() || !m_message)
        return;
    QString path = FileName;
    if (!path.contains(QStringLiteral(".vqm"), Qt::CaseInsensitive))
        path += QStringLiteral(".vqm");
    // What the window shows is what is saved.
    if (!m_recipients->multiReply())
        m_message->setToo(rtfToCcBcc(1)->toPlainText());
    m_message->setCc(rtfToCcBcc(2)->toPlainText());
    m_message->setBcc(rtfToCcBcc(3)->toPlainText());
    m_message->setSubject(m_subject->text());
    m_message->setBody(m_editor->Text());
    if (pendrel::SavedMessageFile::save(*m_message, path))
        m_changed = false;
}

// --- editing, layout, closing ---

void frmMessage::EditText(int Value)
{
    QWidget *active = QApplication::focusWidget();
    if (!active || !m_form || !m_form->isAncestorOf(active))
        return;
    if (m_editor->isAncestorOf(active) || active == m_editor) {
        m_editor->EditText(Value);
        m_editor->setFocus();
        return;
    }
    for (int i = 1; i <= 3; ++i) {
        QTextEdit *field = rtfToCcBcc(i);
        if (active != field)
            continue;
        const bool locked = field->isReadOnly();
        if (Value == scrivo::eccut && !locked)
            field->cut();
        else if (Value == scrivo::ecCopy)
            field->copy();
        else if (Value == scrivo::ecPaste && !locked)
            field->insertPlainText(QApplication::clipboard()->text());
        else if (Value == scrivo::ecSelectAll)
            field->selectAll();
        return;
    }
    if (active == m_subject) {
        const bool locked = m_subject->isReadOnly();
        if (Value == scrivo::eccut && !locked)
            m_subject->cut();
        else if (Value == scrivo::ecCopy)
            m_subject->copy();
        else if (Value == scrivo::ecPaste && !locked)
            m_subject->paste();
        else if (Value == scrivo::ecSelectAll)
            m_subject->selectAll();
    }
}

void frmMessage::QueueResize()
{
    if (m_form)
        m_resizeTimer.start();
}

void frmMessage::ResizeMe()
{
    if (!m_form)
        return;
    ++m_layouts;
    // The bars' own notice of this layout asks for no further one.
    m_layingOut = true;
    const auto done = qScopeGuard([this] { m_layingOut = false; });
    m_ab->recalcLayout();
}

bool frmMessage::queryClose()
{
    if (m_closing)
        return true;
    // The send ends after the mail in hand and closes the window then.
    if (m_send.isSending()) {
        m_send.stopAfterMail();
        return false;
    }
    if (m_engine && m_engine->session()) {
        endSpellCheck();
        return false;
    }
    if (!m_closeWithoutAsking && holdsUnsavedText() &&
        pickwell::dialogs().showdialog(
            QStringLiteral("This message has changes that are not sent or saved. Close it and "
                           "discard them?"),
            QString(), pickwell::PendrelYesNo, pickwell::Pendrelquestion) != pickwell::AnswerYes)
        return false;
    m_closing = true;
    releaseAids();
    m_painters.detach();
    if (m_message) {
        m_message->ReleaseWindow();
        m_message->setShow(false);
    }
    m_message.clear();
    pendrel::client().MultiReplyMode = false;
    return true;
}

} // namespace message
