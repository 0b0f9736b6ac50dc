#pragma once

#include <QWidget>

namespace wardell {

// The console's splash window, `frmSplash`, shown while the console starts:
// clipped to a rounded rectangle. One at a time.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    SplashWindow();
    ~SplashWindow() override;

    // Shows a new splash window without waiting.
    static void showSplash();
    // Closes and releases the splash window, if one is shown.
    static void unloadSplash();
    static SplashWindow *current();

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace wardell
