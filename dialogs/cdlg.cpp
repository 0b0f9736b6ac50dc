#include "dialogs/cdlg.h"

#include "dialogs/scriptedanswers.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDialogs, "quorvel.dialogs")

namespace pickwell {

namespace {
MessageBoxPresenter *g_presenter = nullptr;
}

const QString cdlg::StandardCaption = QStringLiteral(" Quorvel Says");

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
    const MessageBoxRequest r = normalise(txt, capt, btn, ico);
    if (ScriptedAnswers *script = ScriptedAnswers::active())
        return script->answer(r);
    if (g_presenter)
        return g_presenter->present(r);
    // No way to ask anyone: standard error and the log, where an operator will see it.
    qCWarning(lcDialogs).noquote() << r.caption.trimmed() << ":" << r.text;
    return AnswerCancel;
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
