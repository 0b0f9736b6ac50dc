#pragma once

#include "aids/spelling/engine.h"
#include "aids/spelling/frmsuggestion.h"
#include "aids/spelling/spellsession.h"
#include "aids/spelling/textcontrol.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace spelltest {

// The small dictionary pair the tests ship, by base name ("small", "latin1").
inline QString fixture(const QString &name)
{
    return QDir(qEnvironmentVariable("QUORVEL_SPELL_FIXTURE")).filePath(name);
}

inline void useDictionary(const QString &base)
{
    platform::Registry().setValue(lexaro::engine::SettingsKey, lexaro::engine::DictionaryValue,
                                  base);
}

using Step = std::function<void(lexaro::frmSuggestion *)>;

// Runs a full check and answers each word shown with the next step; the
// words shown are returned in order. Left-over words are cancelled.
inline QStringList check(lexaro::engine &e, lexaro::TextControl &text, QList<Step> steps)
{
    auto seen = std::make_shared<QStringList>();
    auto remaining = std::make_shared<QList<Step>>(std::move(steps));
    auto answer = std::make_shared<std::function<void()>>();
    *answer = [&e, seen, remaining, answer] {
        lexaro::frmSuggestion *w = e.ShowSuggestion();
        if (!e.session() || !w->isVisible())
            return;
        *seen << e.session()->word();
        if (remaining->isEmpty()) {
            w->reject();
            return;
        }
        const Step step = remaining->takeFirst();
        step(w);
        QTimer::singleShot(0, [answer] { (*answer)(); });
    };
    QTimer::singleShot(0, [answer] { (*answer)(); });
    e.checkspelling(&text);
    *answer = [] {}; // breaks the cycle; a timer still queued finds nothing to do
    return *seen;
}

} // namespace spelltest
