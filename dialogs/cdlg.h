#pragma once

#include "dialogs/messageboxrequest.h"

#include <QStringList>
#include <memory>

class QPrinter;

namespace pickwell {
class FontWindow;
}

namespace platform::db {
class Database;
}

namespace pickwell {

// The dialog library's public class. Every library and program shows its
// messages through `showdialog`.
//
// Where the answer comes from, first match wins: scripted answers installed by
// a test or an unattended program; the installed message-box window
// (installMessageBoxWindow); and with neither, the text goes to standard error
// and the log and the answer is Cancel (2), as closing the box would answer.
//
// Presets and results are the library's (dialogstate.h), not the object's:
// every `cdlg` of a program sees what another one or a window left there.
class cdlg
{
public:
    static const QString StandardCaption; // " Quorvel Says"

    long showdialog(const QString &txt, const QString &capt = QString(), int btn = PendrelOkOnly,
                    int ico = PendrelExclamation);
    // The same for a box its caller describes; its defaults are applied as above.
    long showdialog(const MessageBoxRequest &request);

    // Focus choice of every later message box: 1 or 2 the second button, 3 the
    // third; other values are ignored.
    void buttonfocus(int choice);

    // The open and save dialogs, shown modally; an empty title takes the
    // standard one. Outcome in pendrelpath, pendrelfile and filterindex.
    void showopen(const QString &x = QString());
    void showsave(const QString &x = QString());

    // The folder browser; outcome in browsepath. Its failures are passed over.
    void showbrowse();
    // The colour dialog; outcome in color. True when it closed with OK, so
    // that a caller can tell a chosen colour (black and white included) from none.
    bool showcolor();
    // Makes the font dialog that showfont shows; the font puts preset it.
    void setfont();
    // Throws ComError 91 without a setfont before it.
    void showfont();
    // The print dialog; returns the library's printer as the dialog left it,
    // null when it could not be shown. Outcome also in print_btnclick,
    // pagesfrom and pagesto.
    QPrinter *showprinter();

    // Replaces the open and save window's filter list ("txt,doc"); an empty
    // list changes nothing.
    void setpendrelfilter(const QString &x);
    // The chosen folder, without a trailing separator unless it is the root,
    // so that a file name can always be joined to it.
    QString pendrelpath() const;
    QString pendrelfile() const;
    // The chosen filter index once a filter list has been set, else 0.
    long filterindex() const;

    long color() const;
    QString browsepath() const;

    long print_btnclick() const;
    long pagesfrom() const;
    long pagesto() const;

    // The connection the colour window keeps its custom colours through.
    void Connection(std::shared_ptr<platform::db::Database> obj);
    void DisConnect();

    QString fonttype() const;
    void fonttype(const QString &face); // empty is ignored
    short fontsize() const;
    void fontsize(int size); // kept only from 1 to 78
    QString fontstyle() const;
    void fontstyle(const QString &style);
    // The three flags share the one style text: the last one set wins.
    bool italic() const;
    void italic(bool on);
    bool bold() const;
    void bold(bool on);
    bool bolditalic() const;
    void bolditalic(bool on);

    // The window registers itself here; null removes it. Not owned.
    static void setPresenter(MessageBoxPresenter *presenter);
    static MessageBoxPresenter *presenter();

    static MessageBoxRequest normalise(const QString &txt, const QString &capt, int btn, int ico);

private:
    std::shared_ptr<FontWindow> m_fontWindow;
    static long ask(const MessageBoxRequest &request);
};

// The process's one dialog object: every box and file window is shown
// through it (`pickwell::dialogs().showdialog(...)`).
cdlg &dialogs();

// Puts the open and save window's filter list back as it was when this was
// made: for a window that sets its own filter for one choice, so that the
// file windows shown later keep the list their callers left.
class KeptFilterList
{
public:
    KeptFilterList();
    ~KeptFilterList();
    KeptFilterList(const KeptFilterList &) = delete;
    KeptFilterList &operator=(const KeptFilterList &) = delete;

private:
    QStringList m_list;
    bool m_set;
};

} // namespace pickwell
