#pragma once

#include "reports/formula/parametercontrol.h"

namespace reports {

// The record-selection formula and the title of a report, as its parameter
// control answers GetSequel and getParams. The texts are kept to the byte,
// blanks included: the report viewer shows them and the statement builder
// reads the formula.
class FormulaBuilder
{
public:
    // Empty for a file the control does not serve, except on the three
    // controls whose formula is one for every file. Throws ComError when a
    // choice the formula cannot do without is missing (no state ticked), and
    // ComError(kFormulaRefused) for a date text that readBoxDate does not read.
    static QString GetSequel(ParameterControl control, const QString &rptName,
                             const ParameterChoice &choice);
    // Empty for a file the control does not serve.
    static QString getParams(ParameterControl control, const QString &rptName,
                             const ParameterChoice &choice);

    // The joined item texts, cut as the controls cut them. Exposed for the tests.
    static QString standardCut(const QString &items);
    static QString shortCut(const QString &items);
};

// The number of the error the builder raises for a missing choice.
inline constexpr long kChoiceMissing = 8201;

} // namespace reports
