#include "dialogs/cdlg.h"

#include "dialogs/browsewindow.h"
#include "dialogs/colourwindow.h"
#include "dialogs/dialogstate.h"
#include "dialogs/filterlist.h"
#include "dialogs/fontwindow.h"
#include "dialogs/logging.h"
#include "dialogs/opensavewindow.h"
#include "dialogs/printwindow.h"
#include "dialogs/scriptedanswers.h"
#include "platform/core/comerror.h"

#include <QPrinter>

Q_LOGGING_CATEGORY(lcDialogs, "quorvel.dialogs")

namespace pickwell {

namespace {
MessageBoxPresenter *g_presenter = nullptr;

const QString Italic = QStringLiteral("Italic");
const QString Bold = QStringLiteral("Bold");
const QString BoldItalic = QStringLiteral("Bold Italic");
} // namespace

const QString cdlg::StandardCaption = QLatin1Char(' ') + SaysCaption;

MessageBoxRequest cdlg::normalise(const QString &txt, const QString &capt, int btn, int ico)
{
    MessageBoxRequest r;
    r.text = txt;
    r.caption = capt.isEmpty() ? StandardCaption : capt;
    r.buttons = (btn >= PendrelOkCancel && btn <= PendrelAbortRetryIgnore) ? btn : PendrelOkOnly;
    r.icon = (ico >= Pendrelsave && ico <= PendrelCritical) ? ico : PendrelExclamation;
    return r;
}

long cdlg::showdialog(const QString &txt, const QString &capt, int btn, int ico)
{
    MessageBoxRequest r;
    r.text = txt;
    r.caption = capt;
    r.buttons = btn;
    r.icon = ico;
    return showdialog(r);
}

long cdlg::showdialog(const MessageBoxRequest &request)
{
    MessageBoxState &state = dialogState().messageBox;
    MessageBoxRequest r = normalise(request.text, request.caption, request.buttons, request.icon);
    r.sameAs = request.sameAs;
    r.focus = state.focusChoice;
    state.request = r;
    state.result = 0;
    const long answer = ask(r);
    // A box closed without a button has no answer of its own.
    state.result = answer == 0 ? long(AnswerCancel) : answer;
    return state.result;
}

long cdlg::ask(const MessageBoxRequest &r)
{
    if (ScriptedAnswers *script = ScriptedAnswers::active())
        return script->answer(r);
    if (g_presenter) {
        try {
            return g_presenter->present(r);
        } catch (const std::exception &e) {
            qCWarning(lcDialogs).noquote()
                << "The message box could not be shown:" << e.what() << "-" << r.text;
            return AnswerCancel;
        }
    }
    // No way to ask anyone: standard error and the log, where an operator will see it.
    qCWarning(lcDialogs).noquote() << r.caption.trimmed() << ":" << r.text;
    return AnswerCancel;
}

void cdlg::buttonfocus(int choice)
{
    if (choice >= 1 && choice <= 3)
        dialogState().messageBox.focusChoice = choice;
}

void cdlg::showopen(const QString &x)
{
    OpenSaveWindow window(OpenSaveWindow::OpenMode,
                          x.isEmpty() ? QStringLiteral("Quorvel Open Dialog") : x);
    window.exec();
}

void cdlg::showsave(const QString &x)
{
    OpenSaveWindow window(OpenSaveWindow::SaveMode,
                          x.isEmpty() ? QStringLiteral("Quorvel Save Dialog") : x);
    window.exec();
}

void cdlg::showbrowse()
{
    try {
        BrowseWindow window;
        window.exec();
    } catch (const std::exception &e) {
        qCWarning(lcDialogs).noquote() << "The folder browser could not be shown:" << e.what();
    }
}

bool cdlg::showcolor()
{
    ColourWindow window;
    return window.exec() == QDialog::Accepted;
}

void cdlg::setfont()
{
    m_fontWindow = std::make_shared<FontWindow>();
}

void cdlg::showfont()
{
    if (!m_fontWindow)
        throw platform::ComError(91, QStringLiteral("Pickwell"),
                                 QStringLiteral("Object variable or With block variable not set"));
    const std::shared_ptr<FontWindow> window = std::move(m_fontWindow);
    window->load();
    window->exec();
}

QPrinter *cdlg::showprinter()
{
    try {
        DialogState &s = dialogState();
        if (!s.printer)
            s.printer = std::make_shared<QPrinter>();
        PrintWindow window(*s.printer);
        window.exec();
        return s.printer.get();
    } catch (const std::exception &e) {
        qCWarning(lcDialogs).noquote() << "The print dialog could not be shown:" << e.what();
        return nullptr;
    }
}

void cdlg::setpendrelfilter(const QString &x)
{
    if (x.isEmpty())
        return;
    DialogState &s = dialogState();
    s.filterList = parseFilterList(x);
    s.filterListSet = true;
}

KeptFilterList::KeptFilterList()
    : m_list(dialogState().filterList), m_set(dialogState().filterListSet)
{
}

KeptFilterList::~KeptFilterList()
{
    DialogState &s = dialogState();
    s.filterList = m_list;
    s.filterListSet = m_set;
}

QString cdlg::pendrelpath() const
{
    QString path = dialogState().chosenFolder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString cdlg::pendrelfile() const
{
    return dialogState().chosenFile;
}

long cdlg::filterindex() const
{
    const DialogState &s = dialogState();
    return s.filterListSet ? s.chosenFilterIndex : 0;
}

long cdlg::color() const
{
    return dialogState().chosenColour;
}

QString cdlg::browsepath() const
{
    return dialogState().browsedFolder;
}

long cdlg::print_btnclick() const
{
    return dialogState().printOutcome;
}

long cdlg::pagesfrom() const
{
    return dialogState().firstPage;
}

long cdlg::pagesto() const
{
    return dialogState().lastPage;
}

void cdlg::Connection(std::shared_ptr<platform::db::Database> obj)
{
    dialogState().connection = std::move(obj);
}

void cdlg::DisConnect()
{
    dialogState().connection.reset();
}

QString cdlg::fonttype() const
{
    return dialogState().fontFace;
}

void cdlg::fonttype(const QString &face)
{
    if (!face.isEmpty())
        dialogState().fontFace = face;
}

short cdlg::fontsize() const
{
    return dialogState().fontSize;
}

void cdlg::fontsize(int size)
{
    if (size >= 1 && size <= 78)
        dialogState().fontSize = short(size);
}

QString cdlg::fontstyle() const
{
    return dialogState().fontStyle;
}

void cdlg::fontstyle(const QString &style)
{
    dialogState().fontStyle = style;
}

bool cdlg::italic() const
{
    return dialogState().fontStyle == Italic;
}

void cdlg::italic(bool on)
{
    dialogState().fontStyle = on ? Italic : QString();
}

bool cdlg::bold() const
{
    return dialogState().fontStyle == Bold;
}

void cdlg::bold(bool on)
{
    dialogState().fontStyle = on ? Bold : QString();
}

bool cdlg::bolditalic() const
{
    return dialogState().fontStyle == BoldItalic;
}

void cdlg::bolditalic(bool on)
{
    dialogState().fontStyle = on ? BoldItalic : QString();
}

void cdlg::setPresenter(MessageBoxPresenter *presenter)
{
    g_presenter = presenter;
}

MessageBoxPresenter *cdlg::presenter()
{
    return g_presenter;
}

cdlg &dialogs()
{
    static cdlg instance;
    return instance;
}

} // namespace pickwell
