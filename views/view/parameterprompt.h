#pragma once

#include <QString>

namespace view {

// Asks the user for the value of a placeholder, as the platform's input box
// does: a prompt, a title, no default text; cancelling gives an empty text.
class ParameterPrompt
{
public:
    virtual ~ParameterPrompt() = default;
    virtual QString ask(const QString &prompt, const QString &title) = 0;
};

// The input box on screen; without a screen it answers an empty text and
// logs the question.
class InputBoxPrompt : public ParameterPrompt
{
public:
    QString ask(const QString &prompt, const QString &title) override;
};

} // namespace view
