#include "reports/launcher/launcherbands.h"

#include "controls/commandbar/band.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "controls/commandbar/toolrows.h"

#include <QMainWindow>
#include <QMenu>
#include <QPointer>

namespace lofrano {

using commandbar::Band;
using commandbar::BandKind;
using commandbar::Tool;

namespace {

// The bars that can be hidden and shown again, by their captions.
void offerBarToggles(commandbar::CommandBar *ab, const QList<Band *> &bars)
{
    for (Band *owner : bars) {
        QWidget *w = owner->widget();
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(w, &QWidget::customContextMenuRequested, w, [ab, bars, w](QPoint at) {
            auto *menu = new QMenu(ab->host());
            menu->setObjectName(QStringLiteral("barToggles"));
            menu->setAttribute(Qt::WA_DeleteOnClose);
            for (Band *b : bars) {
                QAction *a = menu->addAction(b->caption());
                a->setCheckable(true);
                a->setChecked(b->visible());
                QPointer<Band> band(b);
                QObject::connect(a, &QAction::triggered, ab, [ab, band](bool shown) {
                    if (!band)
                        return;
                    band->setVisible(shown);
                    ab->recalcLayout();
                });
            }
            menu->popup(w->mapToGlobal(at));
        });
    }
}

} // namespace

void buildLauncherBands(commandbar::CommandBar *ab, const char *popup, const char *toolbar,
                        const LauncherCommand (&commands)[3])
{
    Band *menuBar =
        commandbar::addNamedTools(ab, QStringLiteral("menu"), BandKind::MenuBar, {"mnufile"});
    menuBar->setCaption(QStringLiteral("Menu bar"));
    commandbar::addNamedTools(ab, QString::fromLatin1(popup), BandKind::Popup,
                              {commands[0].menu, commands[1].menu, commands[2].menu});
    Band *toolBar =
        commandbar::addNamedTools(ab, QString::fromLatin1(toolbar), BandKind::Toolbar,
                                  {commands[0].button, commands[1].button, commands[2].button});
    toolBar->setCaption(QStringLiteral("Tool bar"));
    Tool *file = ab->tool(QStringLiteral("mnufile"));
    file->setCaption(QStringLiteral("&File"));
    file->setSubBand(QString::fromLatin1(popup));
    QStyle *style = ab->host()->style();
    for (const LauncherCommand &c : commands) {
        const QImage picture = style->standardIcon(c.picture).pixmap(16, 16).toImage();
        Tool *menu = ab->tool(QString::fromLatin1(c.menu));
        menu->setCaption(QString::fromLatin1(c.menuText));
        menu->setPicture(picture);
        Tool *button = ab->tool(QString::fromLatin1(c.button));
        button->setCaption(QString::fromLatin1(c.buttonText));
        button->setTipText(QString::fromLatin1(c.buttonText));
        button->setPicture(picture);
    }
    offerBarToggles(ab, {menuBar, toolBar});
}

} // namespace lofrano
