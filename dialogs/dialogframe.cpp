#include "dialogs/dialogframe.h"

#include "dialogs/messageicons.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"

#include <QDialog>
#include <QLayout>
#include <QVBoxLayout>

namespace pickwell {

namespace style = platform::style;

DialogFrame::DialogFrame(QDialog *window, const QSize &clientTwips)
    : m_window(window), m_client(new QWidget(window))
{
    window->setWindowFlags(windowFlags());
    // The designed sizes assume the small dialog font (8.25 points).
    QFont small = window->font();
    small.setPointSizeF(8.25);
    window->setFont(small);
    window->setWindowIcon(MessageIcons::windowIcon());
    style::setBackground(window, style::suiteColour());
    style::setBackground(m_client, style::suiteColour());
    m_client->setFixedSize(style::toPixels(clientTwips));
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_client);
    // The painter draws a fixed window's thinner border and keeps room for the
    // border it finds at attaching: the size is fixed first.
    layout->activate();
    m_painters.attach(window);
}

DialogFrame::~DialogFrame()
{
    detach();
}

Qt::WindowFlags DialogFrame::windowFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

void DialogFrame::place(QWidget *control, const QRect &twips) const
{
    placeWidget(m_client, control, twips);
}

void DialogFrame::placeWidget(QWidget *container, QWidget *control, const QRect &twips)
{
    control->setParent(container);
    control->setGeometry(style::toPixels(twips));
}

void DialogFrame::resizeClient(const QSize &clientTwips)
{
    m_client->setFixedSize(style::toPixels(clientTwips));
    // The window takes its new size now, not when the layout next runs.
    m_window->layout()->activate();
}

void DialogFrame::detach()
{
    m_painters.detach();
}

} // namespace pickwell
