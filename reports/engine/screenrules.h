#pragma once

#include <QString>

namespace reports {

// What the parameter screen decides from its control key and report file.
class ScreenRules
{
public:
    // "Sumtrel.<Class>" for a control key (compared exactly); empty for an unknown key.
    static QString controlProgId(const QString &controlKey);
    // The caption over the control, by key and file (any letter case); empty
    // when the file is not listed for the key.
    static QString caption(const QString &controlKey, const QString &rptName);
    // Whether the screen hands the user's login name to the control.
    static bool setsOwner(const QString &rptName);

    // Where the control goes on the screen. Whole numbers round half to even.
    struct Placement
    {
        double top;
        double left;
    };
    static Placement place(double outerHeight, double outerWidth, double captionHeight,
                           double toolbarHeight, double menuHeight, double controlHeight,
                           double controlWidth);
    static double whole(double x);
};

} // namespace reports
