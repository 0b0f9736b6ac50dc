#pragma once

#include <QLabel>

namespace browser {

// A one-line label whose text, when it is wider than the label, is drawn shortened
// with "…" where `mode` says, and given whole in the tool tip; text() stays whole.
// Text and tip are plain text, whatever they hold.
class ElidedLabel : public QLabel
{
public:
    explicit ElidedLabel(Qt::TextElideMode mode, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::TextElideMode m_mode;
};

} // namespace browser
