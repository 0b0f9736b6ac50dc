// The spell check on a 50 KB reply of which 1 % of the words are misspelt,
// with the packaged en_US dictionary:
// - a full check's way to the first misspelt word (the scan from the start,
//   the word selected and the suggestion window shown), to its suggestions in
//   the window (they are made on the dictionary's own thread), and from there
//   to the end with Ignore All pressed for every word shown (suggestions are
//   asked only for the word shown; an answer that comes after the window has
//   moved on is dropped);
// - one keystroke while checking as one types: a letter typed into a word of
//   the reply, with the stretch of its paragraph it changes checked again,
//   for paragraphs of about 500 characters and for the whole reply as one
//   paragraph, beside the same keystroke with no checking.
// Loading the dictionary is a one-time cost of a process (engines share it)
// and is printed apart; every other figure has it loaded (warm), and is the
// median of three runs.
//
// BENCH_QUICK=1: a 10 KB reply.
#include "aids/spelling/engine.h"
#include "aids/spelling/frmsuggestion.h"
#include "aids/spelling/spelldictionary.h"
#include "aids/spelling/spellsession.h"
#include "aids/spelling/textcontrol.h"
#include "aids/spelling/wordscanner.h"
#include "bench/benchmedian.h"
#include "bench/loadaverage.h"
#include "controls/flatbutton/flatbutton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <random>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

const QString Dictionary = QStringLiteral("/usr/share/hunspell/en_US");

// Plain lower-case words of the dictionary itself, so the reply's other words are right.
QStringList vocabulary()
{
    QFile file(Dictionary + QStringLiteral(".dic"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList words;
    file.readLine();
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QString word = line.section(QLatin1Char('/'), 0, 0);
        if (word.size() >= 3 && word.size() <= 9 && word.at(0).isLower() &&
            std::all_of(word.begin(), word.end(), [](QChar c) { return c >= 'a' && c <= 'z'; }))
            words << word;
    }
    return words;
}

// About `bytes` of text in paragraphs of about `paragraph` characters, one
// word in a hundred misspelt (two letters swapped, checked to be wrong).
QString reply(const QStringList &words, int bytes, int paragraph,
              lexaro::SpellDictionary &dictionary, int *misspelt)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> pick(0, int(qMin<qsizetype>(words.size(), 3000)) - 1);
    QString text;
    int sinceBreak = 0;
    int count = 0;
    *misspelt = 0;
    while (text.size() < bytes) {
        QString word = words.at(pick(random));
        if (++count % 100 == 0) {
            for (int i = 1; i < word.size(); ++i) {
                QString wrong = word;
                std::swap(wrong[i - 1], wrong[i]);
                if (!dictionary.check(wrong)) {
                    word = wrong;
                    ++*misspelt;
                    break;
                }
            }
        }
        text += word;
        sinceBreak += int(word.size()) + 1;
        if (count % 12 == 0)
            text += QLatin1Char('.');
        if (paragraph > 0 && sinceBreak >= paragraph) {
            text += QLatin1Char('\n');
            sinceBreak = 0;
        } else {
            text += QLatin1Char(' ');
        }
    }
    return text;
}

struct FullCheck
{
    double firstMs = 0;
    double suggestionsMs = 0;
    double wholeMs = 0;
    int shown = 0;
};

FullCheck fullCheck(const QString &text)
{
    QPlainTextEdit editor;
    editor.setPlainText(text);
    lexaro::EditorControl control(&editor);
    lexaro::engine e;
    FullCheck figures;
    QElapsedTimer timer;
    lexaro::frmSuggestion *window = e.ShowSuggestion();
    QObject::connect(&e, &lexaro::engine::sessionStarted,
                     [&] { figures.firstMs = double(timer.nsecsElapsed()) / 1e6; });
    // Once the first word's suggestions are in, Ignore All for every word to the end.
    QObject::connect(window, &lexaro::frmSuggestion::suggestionsShown, [&] {
        if (figures.suggestionsMs > 0)
            return;
        figures.suggestionsMs = double(timer.nsecsElapsed()) / 1e6;
        while (e.session() && !e.session()->ended()) {
            ++figures.shown;
            emit window->fbIgnoreAll()->Click();
        }
    });
    timer.start();
    e.checkspelling(&control);
    figures.wholeMs = double(timer.nsecsElapsed()) / 1e6;
    return figures;
}

// What checking the whole paragraph again would cost a keystroke: its words
// found and looked up (the cache of checked words warm, as it is while
// typing). The checker checks only the stretch a keystroke changed; the rest
// of a keystroke is the editor's own work, which the figure without checking
// shows.
double blockCheckMs(const QString &block, lexaro::SpellDictionary &dictionary)
{
    std::vector<double> each;
    for (int i = 0; i < 11; ++i) {
        QElapsedTimer timer;
        timer.start();
        for (const lexaro::WordSpan &span : lexaro::WordScanner::words(block))
            dictionary.check(block.mid(span.start, span.length));
        each.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return bench::median(each);
}

double keystrokeMs(const QString &text, bool checking)
{
    QPlainTextEdit editor;
    editor.resize(700, 500);
    editor.show();
    editor.setPlainText(text);
    lexaro::EditorControl control(&editor);
    lexaro::engine e;
    if (checking)
        e.checkfortypeerrors(&control, true, true);
    QCoreApplication::processEvents();
    // Into the middle of a word halfway through, as a correction is typed.
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(int(text.size() / 2));
    cursor.movePosition(QTextCursor::StartOfWord);
    cursor.movePosition(QTextCursor::Right);
    editor.setTextCursor(cursor);
    std::vector<double> each;
    for (int i = 0; i < 60; ++i) {
        QElapsedTimer timer;
        timer.start();
        editor.textCursor().insertText(QStringLiteral("e"));
        QCoreApplication::processEvents();
        each.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return bench::median(each);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    qputenv("QUORVEL_REGISTRY_DIR", settings.path().toUtf8());
    const int bytes = qEnvironmentVariableIsSet("BENCH_QUICK") ? 10 * 1024 : 50 * 1024;
    out() << "load_average_at_start: " << bench::loadAverage() << "\n";
    const QStringList words = vocabulary();
    if (words.isEmpty()) {
        QTextStream(stderr) << "bench_spelling: " << Dictionary << ".dic cannot be read\n";
        return 1;
    }
    QElapsedTimer load;
    load.start();
    auto dictionary = lexaro::SpellDictionary::shared(Dictionary + QStringLiteral(".aff"),
                                                      Dictionary + QStringLiteral(".dic"),
                                                      lexaro::engine::personalWordsPath());
    out() << "dictionary_load_ms: " << load.elapsed() << " (once a process)\n";
    int misspelt = 0;
    const QString paragraphs = reply(words, bytes, 500, *dictionary, &misspelt);
    out() << "reply_bytes: " << paragraphs.size() << ", misspelt words: " << misspelt << "\n";
    out().flush();

    // What Hunspell's suggestions cost by themselves, per misspelt word.
    {
        std::vector<double> each;
        for (const lexaro::WordSpan &span : lexaro::WordScanner::words(paragraphs)) {
            const QString word = paragraphs.mid(span.start, span.length);
            if (dictionary->check(word))
                continue;
            QElapsedTimer timer;
            timer.start();
            dictionary->suggest(word);
            each.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        out() << "suggest_per_word_ms: " << QString::number(bench::median(each), 'f', 1)
              << " (median of " << each.size() << ")\n";
    }
    fullCheck(paragraphs); // warm
    std::vector<double> first, suggested, whole;
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
        const FullCheck f = fullCheck(paragraphs);
        first.push_back(f.firstMs);
        suggested.push_back(f.suggestionsMs);
        whole.push_back(f.wholeMs);
        shown = f.shown;
    }
    out() << "full_check_first_word_ms: " << QString::number(bench::median(first), 'f', 1)
          << " (target <= 100)\n";
    out() << "full_check_first_suggestions_ms: "
          << QString::number(bench::median(suggested), 'f', 1)
          << " (the first word's suggestions in the window)\n";
    out() << "full_check_to_end_ms: " << QString::number(bench::median(whole), 'f', 1) << " ("
          << shown << " words shown; target <= 1000)\n";
    out().flush();

    const QString onePara = QString(paragraphs).replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (const auto &[name, text] :
         {std::pair{QStringLiteral("keystroke_paragraphs_ms"), paragraphs},
          std::pair{QStringLiteral("keystroke_one_paragraph_ms"), onePara}}) {
        keystrokeMs(text, true); // warm
        keystrokeMs(text, false);
        std::vector<double> runs, bare;
        for (int i = 0; i < 3; ++i) {
            runs.push_back(keystrokeMs(text, true));
            bare.push_back(keystrokeMs(text, false));
        }
        out() << name << ": " << QString::number(bench::median(runs), 'f', 2)
              << " (target <= 16; the editor alone, not checking: "
              << QString::number(bench::median(bare), 'f', 2) << ")\n";
        // The block the keystrokes go into: the one holding the middle of the text.
        const qsizetype middle = text.size() / 2;
        const qsizetype from = text.lastIndexOf(QLatin1Char('\n'), middle) + 1;
        const qsizetype to = text.indexOf(QLatin1Char('\n'), middle);
        const QString block = text.mid(from, to < 0 ? -1 : to - from);
        std::vector<double> own;
        for (int i = 0; i < 3; ++i)
            own.push_back(blockCheckMs(block, *dictionary));
        out() << name << "_whole_block_check_ms: " << QString::number(bench::median(own), 'f', 2)
              << " (looking up every word of the paragraph, which a keystroke no longer does)\n";
        out().flush();
    }
    out() << "load_average_at_end: " << bench::loadAverage() << "\n";
    return 0;
}
