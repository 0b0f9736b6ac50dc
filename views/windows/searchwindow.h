#pragma once

#include "views/find/finddialog.h"

#include <QPointer>

namespace viewwindows {

class frmFind;

// The thread's one search window: made at the first Show, brought forward at
// a later one, gone when it closes or its search object does.
class SearchWindow : public find::FindDialog
{
public:
    ~SearchWindow() override;
    void showModeless(find::FindObject &search, QWidget *owner) override;
    void unload() override;

    frmFind *window() const { return m_window; }

private:
    QPointer<frmFind> m_window;
};

} // namespace viewwindows
