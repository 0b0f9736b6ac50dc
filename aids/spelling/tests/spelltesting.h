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

// Runs a full check and answers each word shown, once its suggestions are
// in, with the next step; the words shown are returned in order. Left-over
// words are cancelled.
inline QStringList check(lexaro::engine &e, lexaro::TextControl &text, QList<Step> steps)
{
    QStringList seen;
    lexaro::frmSuggestion *w = e.ShowSuggestion();
    QObject context;
    QObject::connect(w, &lexaro::frmSuggestion::suggestionsShown, &context, [&] {
        QTimer::singleShot(0, &context, [&] {
            if (!e.session() || !w->isVisible())
                return;
            seen << e.session()->word();
            if (steps.isEmpty()) {
                w->reject();
                return;
            }
            steps.takeFirst()(w);
        });
    });
    e.checkspelling(&text);
    return seen;
}

} // namespace spelltest
