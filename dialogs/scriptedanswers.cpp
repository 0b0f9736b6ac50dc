#include "dialogs/scriptedanswers.h"

#include <QStringList>

namespace pickwell {

namespace {
ScriptedAnswers *g_active = nullptr;
}

ScriptedAnswers::ScriptedAnswers() : m_previous(g_active)
{
    g_active = this;
}

ScriptedAnswers::~ScriptedAnswers()
{
    if (g_active == this)
        g_active = m_previous;
}

ScriptedAnswers *ScriptedAnswers::active()
{
    return g_active;
}

void ScriptedAnswers::enqueue(long answer)
{
    m_queue.append(answer);
}

QStringList ScriptedAnswers::texts() const
{
    QStringList out;
    for (const auto &b : m_boxes)
        out << b.text;
    return out;
}

long ScriptedAnswers::answer(const MessageBoxRequest &request)
{
    m_boxes.append(request);
    return m_queue.isEmpty() ? m_fallback : m_queue.takeFirst();
}

} // namespace pickwell
