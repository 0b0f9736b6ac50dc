#pragma once

#include "dialogs/messageboxrequest.h"

#include <QList>

namespace pickwell {

// Answers message boxes without a window, and records each box asked for.
// While one exists, every box of the process goes to it (the newest one wins).
// Used by tests and by programs that run unattended.
class ScriptedAnswers
{
public:
    ScriptedAnswers();
    ~ScriptedAnswers();
    ScriptedAnswers(const ScriptedAnswers &) = delete;
    ScriptedAnswers &operator=(const ScriptedAnswers &) = delete;

    // Answers in order; when they run out, `fallback` answers (Cancel unless set).
    void enqueue(long answer);
    void setFallback(long answer) { m_fallback = answer; }

    const QList<MessageBoxRequest> &boxes() const { return m_boxes; }
    int count() const { return int(m_boxes.size()); }
    const MessageBoxRequest &last() const { return m_boxes.last(); }
    QStringList texts() const;
    void clear() { m_boxes.clear(); }

    static ScriptedAnswers *active();
    long answer(const MessageBoxRequest &request);

private:
    QList<long> m_queue;
    QList<MessageBoxRequest> m_boxes;
    long m_fallback = AnswerCancel;
    ScriptedAnswers *m_previous = nullptr;
};

} // namespace pickwell
