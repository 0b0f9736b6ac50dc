// The mail editor with a 1 MB body: how long loading it, showing it, paging through it
// and selecting all of it take in the plain and the rich view, each beside the bare Qt
// editor it is built on (the baseline), in the same run; each figure is the median of
// four rounds.
// BENCH_QUICK=1 uses 100 KB instead of 1 MB.
#include "bench/benchmedian.h"
#include "mailedit/uctlmailedit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Lines as mail bodies have them, quoted replies among them, to `bytes` characters.
QString makeBody(int bytes)
{
    QString body;
    body.reserve(bytes + 100);
    for (int i = 0; body.size() < bytes; ++i) {
        if (i % 7 == 0)
            body += QStringLiteral("> On %1/03/2024 the customer wrote about order %2:\n")
                        .arg(1 + i % 28)
                        .arg(10000 + i);
        else
            body += QStringLiteral("Line %1 of the reply: the parcel left our store on Monday and "
                                   "should arrive soon.\n")
                        .arg(i);
    }
    body.truncate(bytes);
    return body;
}

struct Figures
{
    double load = 0;
    double pages = 0;
    double msPerPage = 0;
    double selectAll = 0;
};

// Where the editor places its boxes in a control of that size.
QRect edited(const QSize &size)
{
    return QRect(2, 2, size.width() - 3, size.height() - 3);
}

// Pages from top to bottom, painting each page.
void pageThrough(QAbstractScrollArea *area, Figures &f)
{
    QScrollBar *bar = area->verticalScrollBar();
    bar->setValue(0);
    QElapsedTimer t;
    t.start();
    int pages = 0;
    do {
        bar->setValue(bar->value() + bar->pageStep());
        QCoreApplication::processEvents();
        area->viewport()->grab();
        ++pages;
    } while (bar->value() < bar->maximum());
    f.pages = pages;
    f.msPerPage = ms(t) / pages;
}

// Loading is the text set and the first page painted.
template <typename Set> double timeLoad(QWidget *shown, Set set)
{
    QElapsedTimer t;
    t.start();
    set();
    QCoreApplication::processEvents();
    shown->grab();
    return ms(t);
}

void print(QTextStream &out, const char *name, const Figures &f, const Figures &base)
{
    out << name << "_load_ms: " << f.load << "\n";
    out << name << "_baseline_load_ms: " << base.load << "\n";
    out << name << "_load_ratio: " << f.load / base.load << "\n";
    out << name << "_scroll_pages: " << f.pages << "\n";
    out << name << "_scroll_ms_per_page: " << f.msPerPage << "\n";
    out << name << "_baseline_scroll_ms_per_page: " << base.msPerPage << "\n";
    out << name << "_select_all_ms: " << f.selectAll << "\n";
    out << name << "_baseline_select_all_ms: " << base.selectAll << "\n";
}

double timeSelectAll(const std::function<void()> &select)
{
    QElapsedTimer t;
    t.start();
    select();
    QCoreApplication::processEvents();
    return ms(t);
}

// The bare Qt editors set up as the control sets up its boxes, so that only the
// control's own work differs.
// One bare editor in a host of the control's size, where the control puts its box.
template <typename Editor>
Figures measureEditor(const QString &body, const QSize &size,
                      const std::function<void(Editor &)> &setUp)
{
    QWidget host;
    host.resize(size);
    Editor bare(&host);
    setUp(bare);
    bare.setGeometry(edited(size));
    host.show();
    Figures f;
    f.load = timeLoad(&bare, [&] { bare.setPlainText(body); });
    pageThrough(&bare, f);
    f.selectAll = timeSelectAll([&] { bare.selectAll(); });
    return f;
}

void measureBare(const QString &body, const QSize &size, QList<Figures> &plains,
                 QList<Figures> &richs)
{
    plains.append(measureEditor<QPlainTextEdit>(body, size, [](QPlainTextEdit &e) {
        e.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }));
    richs.append(measureEditor<QTextEdit>(body, size, [](QTextEdit &) {}));
}

void measureControl(const QString &body, const QSize &size, QList<Figures> &plains,
                    QList<Figures> &richs)
{
    scrivo::uctlMailEdit edit;
    edit.resize(size);
    edit.show();
    Figures plain, rich;
    plain.load = timeLoad(&edit, [&] { edit.setText(body); });
    pageThrough(edit.txtNormalTextCtrl(), plain);
    plain.selectAll = timeSelectAll([&] { edit.EditText(scrivo::ecSelectAll); });
    // The switch carries the whole body over into the rich box.
    rich.load = timeLoad(&edit, [&] { edit.setCurrentView(scrivo::cRichTextView); });
    pageThrough(edit.rtbRichTextCtrl(), rich);
    // Selecting all makes the editor report the styles of the whole body.
    rich.selectAll = timeSelectAll([&] { edit.EditText(scrivo::ecSelectAll); });
    plains.append(plain);
    richs.append(rich);
}

Figures median(const QList<Figures> &rounds)
{
    auto of = [&](double Figures::*field) {
        QList<double> values;
        for (const Figures &f : rounds)
            values << f.*field;
        return bench::median(values);
    };
    Figures m;
    m.load = of(&Figures::load);
    m.pages = of(&Figures::pages);
    m.msPerPage = of(&Figures::msPerPage);
    m.selectAll = of(&Figures::selectAll);
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int bytes = qEnvironmentVariableIntValue("BENCH_QUICK") ? 100 * 1024 : 1024 * 1024;
    const QString body = makeBody(bytes);
    out << "mailedit_body_chars: " << body.size() << "\n";
    const QSize size(800, 600);

    // One load of each editor first, so that fonts and caches are warm for every figure.
    {
        QPlainTextEdit plainWarm;
        QTextEdit richWarm;
        for (QAbstractScrollArea *area : {static_cast<QAbstractScrollArea *>(&plainWarm),
                                          static_cast<QAbstractScrollArea *>(&richWarm)}) {
            area->resize(size);
            area->show();
        }
        plainWarm.setPlainText(body);
        richWarm.setPlainText(body);
        QCoreApplication::processEvents();
        plainWarm.grab();
        richWarm.grab();
    }

    // Whichever editor loads first in a process pays more, so the bare editors and the
    // control take turns going first, and each figure is the median of the rounds.
    constexpr int Rounds = 4;
    QList<Figures> plainBases, plains, richBases, richs;
    for (int round = 0; round < Rounds; ++round) {
        const bool baseFirst = round % 2 == 0;
        if (baseFirst)
            measureBare(body, size, plainBases, richBases);
        measureControl(body, size, plains, richs);
        if (!baseFirst)
            measureBare(body, size, plainBases, richBases);
    }
    const Figures plain = median(plains), plainBase = median(plainBases);
    const Figures rich = median(richs), richBase = median(richBases);
    print(out, "mailedit_plain", plain, plainBase);
    print(out, "mailedit_rich", rich, richBase);
    return 0;
}
