// The spell check on replies of 50 KB and 1 MB of which 1 % of the words are
// misspelt, with the packaged en_US dictionary, in paragraphs of about 500
// characters and as one paragraph:
// - the full check from the start to the end, Ignore All pressed a turn of
//   the event loop after each word is shown (as a writer would): its time,
//   and the longest turn of the event loop meanwhile (target: none over
//   50 ms);
// - switching checking as one types on over the whole reply: the time until
//   every paragraph is checked, and the longest turn meanwhile;
// - one keystroke while checking as one types: the check's own time (the
//   highlighter's work for the keystroke, target under 5 ms), beside the
//   keystroke as a whole and the same keystroke with no checking;
// - the `hunspell` command itself listing the misspelt words of the same
//   text (`hunspell -l`), as the baseline, and on an empty file (its start
//   and dictionary load).
// Loading the dictionary is a one-time cost of a process (engines share it)
// and is printed apart; every other figure has it loaded (warm) and is the
// median of three runs.
//
// BENCH_QUICK=1: 10 KB and 100 KB.
#include "aids/spelling/engine.h"
#include "aids/spelling/frmsuggestion.h"
#include "aids/spelling/spelldictionary.h"
#include "aids/spelling/spellsession.h"
#include "aids/spelling/textcontrol.h"
#include "aids/spelling/typingchecker.h"
#include "bench/benchmedian.h"
#include "bench/loadaverage.h"
#include "controls/flatbutton/flatbutton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <random>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QString ms(double value, int decimals = 1)
{
    return QString::number(value, 'f', decimals);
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

// About `bytes` of text in paragraphs of about `paragraph` characters (0: one
// paragraph), one word in a hundred misspelt (two letters swapped, checked to
// be wrong).
QString reply(const QStringList &words, int bytes, int paragraph,
              lexaro::SpellDictionary &dictionary, int *misspelt)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> pick(0, int(qMin<qsizetype>(words.size(), 3000)) - 1);
    QString text;
    text.reserve(bytes + 16);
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

// The longest turn of the event loop while it runs: the longest gap between
// two calls of a timer that asks to be called on every turn.
class TurnWatch : public QObject
{
public:
    TurnWatch()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = qMax(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    // The longest turn, the one running now included.
    double stopMs()
    {
        m_timer.stop();
        m_longest = qMax(m_longest, m_clock.nsecsElapsed() - m_last);
        return double(m_longest) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

struct FullCheck
{
    double wholeMs = 0;
    double longestTurnMs = 0;
    int shown = 0;
};

// The check as a writer answers it: each word shown is ignored for good a turn later.
FullCheck fullCheck(const QString &text)
{
    QPlainTextEdit editor;
    editor.resize(700, 500);
    editor.show();
    editor.setPlainText(text);
    QCoreApplication::processEvents();
    lexaro::EditorControl control(&editor);
    lexaro::engine e;
    FullCheck figures;
    lexaro::frmSuggestion *window = e.ShowSuggestion();
    QObject context;
    const auto answerLater = [&] {
        ++figures.shown;
        QTimer::singleShot(0, &context, [&] { emit window->fbIgnoreAll()->Click(); });
    };
    QObject::connect(
        &e, &lexaro::engine::sessionStarted, &context, [&](lexaro::SpellSession *session) {
            answerLater();
            QObject::connect(session, &lexaro::SpellSession::wordFound, &context, answerLater);
        });
    TurnWatch turns;
    QElapsedTimer timer;
    turns.start();
    timer.start();
    e.checkspelling(&control);
    figures.wholeMs = double(timer.nsecsElapsed()) / 1e6;
    figures.longestTurnMs = turns.stopMs();
    return figures;
}

struct Switching
{
    double wholeMs = 0;
    double longestTurnMs = 0;
};

// Checking as one types switched on over the reply, until every paragraph is checked.
Switching switchOn(const QString &text)
{
    QPlainTextEdit editor;
    editor.resize(700, 500);
    editor.show();
    editor.setPlainText(text);
    QCoreApplication::processEvents();
    lexaro::EditorControl control(&editor);
    lexaro::engine e;
    TurnWatch turns;
    QElapsedTimer timer;
    turns.start();
    timer.start();
    e.checkfortypeerrors(&control, true, true);
    while (e.typingChecker() && e.typingChecker()->checking())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    Switching figures;
    figures.wholeMs = double(timer.nsecsElapsed()) / 1e6;
    // The turns after it that the highlighter's own work may take.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 20)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    figures.longestTurnMs = turns.stopMs();
    return figures;
}

// The checker with the time of its work on blocks summed up.
class TimedChecker : public lexaro::TypingChecker
{
public:
    using TypingChecker::TypingChecker;
    qint64 spentNs = 0;

protected:
    void highlightBlock(const QString &text) override
    {
        QElapsedTimer timer;
        timer.start();
        TypingChecker::highlightBlock(text);
        spentNs += timer.nsecsElapsed();
    }
};

struct Keystroke
{
    double checkMs = 0;
    double wholeMs = 0;
};

// A letter typed into a word halfway through the reply, as a correction is typed.
Keystroke keystrokes(const QString &text, bool checking, int count,
                     const std::shared_ptr<lexaro::SpellDictionary> &dictionary)
{
    QPlainTextEdit editor;
    editor.resize(700, 500);
    editor.show();
    editor.setPlainText(text);
    std::unique_ptr<TimedChecker> checker;
    if (checking) {
        checker = std::make_unique<TimedChecker>(dictionary, &editor);
        while (checker->checking())
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(int(text.size() / 2));
    cursor.movePosition(QTextCursor::StartOfWord);
    cursor.movePosition(QTextCursor::Right);
    editor.setTextCursor(cursor);
    std::vector<double> check, whole;
    for (int i = 0; i < count; ++i) {
        if (checker)
            checker->spentNs = 0;
        QElapsedTimer timer;
        timer.start();
        editor.textCursor().insertText(QStringLiteral("e"));
        QCoreApplication::processEvents();
        whole.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (checker)
            check.push_back(double(checker->spentNs) / 1e6);
    }
    return {bench::median(check), bench::median(whole)};
}

// `hunspell -l` over the file: the misspelt words listed, the time it took.
double hunspellMs(const QString &program, const QString &file, int *listed)
{
    QProcess p;
    QElapsedTimer timer;
    timer.start();
    p.start(program, {QStringLiteral("-d"), Dictionary, QStringLiteral("-l"), file});
    p.waitForFinished(-1);
    const double took = double(timer.nsecsElapsed()) / 1e6;
    if (listed)
        *listed = int(p.readAllStandardOutput().count('\n'));
    return took;
}

template <typename F> double medianOf3(F &&run)
{
    std::vector<double> v;
    for (int i = 0; i < 3; ++i)
        v.push_back(run());
    return bench::median(v);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    qputenv("QUORVEL_REGISTRY_DIR", settings.path().toUtf8());
    const bool quick = qEnvironmentVariableIsSet("BENCH_QUICK");
    const QList<int> sizes =
        quick ? QList<int>{10 * 1024, 100 * 1024} : QList<int>{50 * 1024, 1024 * 1024};
    out() << "load_average_at_start: " << bench::loadAverage() << "\n";
    const QStringList words = vocabulary();
    if (words.isEmpty()) {
        QTextStream(stderr) << "bench_spelling: " << Dictionary << ".dic cannot be read\n";
        return 1;
    }
    const QString hunspell = QStandardPaths::findExecutable(QStringLiteral("hunspell"));
    QElapsedTimer load;
    load.start();
    auto dictionary = lexaro::SpellDictionary::shared(Dictionary + QStringLiteral(".aff"),
                                                      Dictionary + QStringLiteral(".dic"),
                                                      lexaro::engine::personalWordsPath());
    out() << "dictionary_load_ms: " << load.elapsed() << " (once a process)\n";
    QTemporaryDir files;
    if (!hunspell.isEmpty()) {
        const QString empty = files.filePath(QStringLiteral("empty.txt"));
        (void)QFile(empty).open(QIODevice::WriteOnly);
        out() << "hunspell_empty_file_ms: "
              << ms(medianOf3([&] { return hunspellMs(hunspell, empty, nullptr); }))
              << " (the command's start and dictionary load)\n";
    } else {
        out() << "hunspell: not installed, no baseline\n";
    }
    out().flush();

    for (const int bytes : sizes) {
        const QString size = bytes >= 1024 * 1024 ? QStringLiteral("%1mb").arg(bytes >> 20)
                                                  : QStringLiteral("%1kb").arg(bytes >> 10);
        int misspelt = 0;
        const QString paragraphs = reply(words, bytes, 500, *dictionary, &misspelt);
        out() << size << "_reply_chars: " << paragraphs.size() << ", misspelt words: " << misspelt
              << "\n";
        if (!hunspell.isEmpty()) {
            const QString file = files.filePath(size + QStringLiteral(".txt"));
            QFile f(file);
            (void)f.open(QIODevice::WriteOnly);
            f.write(paragraphs.toUtf8());
            f.close();
            int listed = 0;
            const double took = medianOf3([&] { return hunspellMs(hunspell, file, &listed); });
            out() << size << "_hunspell_list_ms: " << ms(took) << " (" << listed
                  << " misspelt words listed; the baseline)\n";
        }
        out().flush();

        fullCheck(paragraphs); // warm
        std::vector<double> whole, turn;
        int shown = 0;
        for (int i = 0; i < 3; ++i) {
            const FullCheck f = fullCheck(paragraphs);
            whole.push_back(f.wholeMs);
            turn.push_back(f.longestTurnMs);
            shown = f.shown;
        }
        out() << size << "_full_check_to_end_ms: " << ms(bench::median(whole)) << " (" << shown
              << " words shown and ignored)\n";
        out() << size << "_full_check_longest_turn_ms: " << ms(bench::median(turn))
              << " (target <= 50)\n";
        out().flush();

        const QString onePara = QString(paragraphs).replace(QLatin1Char('\n'), QLatin1Char(' '));
        for (const auto &[shape, text] : {std::pair{QStringLiteral("paragraphs"), paragraphs},
                                          std::pair{QStringLiteral("one_paragraph"), onePara}}) {
            const QString name = size + QLatin1Char('_') + shape;
            std::vector<double> on, onTurn;
            for (int i = 0; i < 3; ++i) {
                const Switching s = switchOn(text);
                on.push_back(s.wholeMs);
                onTurn.push_back(s.longestTurnMs);
            }
            out() << name << "_switch_on_ms: " << ms(bench::median(on))
                  << " (until every paragraph is checked)\n";
            out() << name << "_switch_on_longest_turn_ms: " << ms(bench::median(onTurn))
                  << " (target <= 50)\n";
            out().flush();

            const int count = bytes > 200 * 1024 ? 9 : 31;
            std::vector<double> check, withChecking, bare;
            for (int i = 0; i < 3; ++i) {
                const Keystroke k = keystrokes(text, true, count, dictionary);
                check.push_back(k.checkMs);
                withChecking.push_back(k.wholeMs);
                bare.push_back(keystrokes(text, false, count, dictionary).wholeMs);
            }
            out() << name << "_keystroke_check_ms: " << ms(bench::median(check), 3)
                  << " (target <= 5; the whole keystroke " << ms(bench::median(withChecking), 2)
                  << ", the editor alone, not checking: " << ms(bench::median(bare), 2) << ")\n";
            out().flush();
        }
    }
    out() << "load_average_at_end: " << bench::loadAverage() << "\n";
    return 0;
}
