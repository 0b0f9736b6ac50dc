#include "controls/commandbar/toolplacement.h"

#include "controls/commandbar/bandmenu.h"
#include "controls/commandbar/commandbar.h"
#include "controls/commandbar/tool.h"
#include "platform/style/plaintip.h"
#include "platform/style/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>

namespace commandbar {

namespace {

// A caption without its access-key marks, for places that show no access key.
QString plainCaption(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption.at(i);
    }
    return out;
}

// Lends the window's control to a bar and takes it back, never deleting it:
// the control belongs to the window.
class HostedControlAction : public QWidgetAction
{
public:
    HostedControlAction(QWidget *control, QWidget *home, QObject *parent)
        : QWidgetAction(parent), m_control(control), m_home(home)
    {
    }

protected:
    QWidget *createWidget(QWidget *parent) override
    {
        if (!m_control)
            return nullptr;
        m_control->setParent(parent);
        m_control->show();
        return m_control;
    }
    void deleteWidget(QWidget *widget) override
    {
        widget->hide();
        widget->setParent(m_home);
    }

private:
    QPointer<QWidget> m_control;
    QPointer<QWidget> m_home;
};

} // namespace

ToolPlacement::ToolPlacement(CommandBar *bar, Tool *tool, QWidget *container)
    : m_bar(bar), m_tool(tool), m_container(container)
{
    m_action = makeAction();
    container->addAction(m_action);
    connect(tool, &Tool::changed, this, &ToolPlacement::apply);
    apply();
}

ToolPlacement::~ToolPlacement()
{
    dropAction();
}

void ToolPlacement::dropAction()
{
    if (m_subMenu)
        m_subMenu->deleteLater();
    m_subMenu = nullptr;
    if (!m_action)
        return;
    if (m_container)
        m_container->removeAction(m_action);
    // The action may be the one whose click is being handled right now.
    m_action->setParent(nullptr);
    m_action->deleteLater();
    m_action = nullptr;
}

void ToolPlacement::replaceAction()
{
    QAction *before = nullptr;
    if (m_container) {
        const QList<QAction *> actions = m_container->actions();
        const qsizetype at = actions.indexOf(m_action);
        if (at >= 0 && at + 1 < actions.size())
            before = actions.at(at + 1);
    }
    dropAction();
    m_action = makeAction();
    if (m_container)
        m_container->insertAction(before, m_action);
}

bool ToolPlacement::inMenu() const
{
    return qobject_cast<QMenu *>(m_container) || qobject_cast<QMenuBar *>(m_container);
}

QAction *ToolPlacement::makeAction()
{
    m_madeKind = int(m_tool->kind());
    m_madeControl = m_tool->hostedControl();
    switch (m_tool->kind()) {
    case ToolKind::Separator: {
        auto *action = new QAction(this);
        action->setSeparator(true);
        return action;
    }
    case ToolKind::HostedControl:
        return new HostedControlAction(m_tool->hostedControl(), m_bar->host(), this);
    case ToolKind::List:
        if (!qobject_cast<QMenuBar *>(m_container)) {
            auto *action = new QWidgetAction(this);
            auto *combo = new QComboBox;
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            action->setDefaultWidget(combo);
            connect(combo, &QComboBox::activated, this, [this](int index) {
                m_tool->setListIndex(index);
                m_bar->notifyListChange(m_tool);
            });
            connect(combo, &QComboBox::editTextChanged, m_tool, &Tool::setText);
            return action;
        }
        break;
    case ToolKind::Text:
        if (!inMenu()) {
            auto *action = new QWidgetAction(this);
            auto *label = new QLabel;
            label->setTextFormat(Qt::PlainText);
            action->setDefaultWidget(label);
            return action;
        }
        break;
    default:
        break;
    }
    auto *action = new QAction(this);
    connect(action, &QAction::triggered, this, &ToolPlacement::clicked);
    return action;
}

void ToolPlacement::clicked()
{
    // A checkable action turns its own check on a click; the check is the tool's.
    m_action->setChecked(m_tool->checked());
    m_bar->notifyToolClick(m_tool);
}

void ToolPlacement::apply()
{
    if (m_madeKind != int(m_tool->kind()) ||
        (m_tool->kind() == ToolKind::HostedControl && m_madeControl != m_tool->hostedControl()))
        replaceAction();
    QAction *a = m_action;
    if (!a || a->isSeparator()) {
        if (a)
            a->setVisible(m_tool->visible());
        return;
    }
    const QList<QKeySequence> keys = m_tool->keySequences();
    QString text = m_tool->caption();
    // Shown beside the item only; the command bar's own window-wide action owns the key.
    if (inMenu() && !keys.isEmpty())
        text += QLatin1Char('\t') + keys.first().toString(QKeySequence::NativeText);
    a->setText(text);
    // Captions and tips may come from mail or rows (attachments, templates, descriptions):
    // a tip shows them as they stand. A tip has no access letter to show; a tool without
    // a tip of its own has its caption as its tip.
    if (!m_tool->tipText().isEmpty()) {
        a->setToolTip(platform::style::plainTip(plainCaption(m_tool->tipText())));
    } else {
        const QString caption = plainCaption(m_tool->caption());
        const QString tip = platform::style::plainTip(caption);
        a->setToolTip(tip == caption ? QString() : tip);
    }
    a->setIcon(m_tool->picture());
    a->setIconVisibleInMenu(m_tool->displayStyle() != DisplayStyle::CaptionOnly);
    a->setCheckable(m_tool->checked());
    a->setChecked(m_tool->checked());
    a->setEnabled(m_tool->enabled());
    a->setVisible(m_tool->visible());

    const bool opensBand = !m_tool->subBand().isEmpty() && (m_tool->kind() == ToolKind::Button ||
                                                            m_tool->kind() == ToolKind::DropDown);
    if (opensBand && !m_subMenu) {
        m_subMenu = new BandMenu(m_bar, m_tool->subBand(), m_container);
        a->setMenu(m_subMenu.data());
    } else if (opensBand) {
        m_subMenu->setBandName(m_tool->subBand());
    } else if (m_subMenu) {
        a->setMenu(static_cast<QMenu *>(nullptr));
        m_subMenu->deleteLater();
        m_subMenu = nullptr;
    }

    if (auto *widgetAction = qobject_cast<QWidgetAction *>(a)) {
        if (auto *combo = qobject_cast<QComboBox *>(widgetAction->defaultWidget())) {
            const QSignalBlocker blocker(combo);
            QStringList shown;
            for (int i = 0; i < combo->count(); ++i)
                shown << combo->itemText(i);
            if (shown != m_tool->items()) {
                combo->clear();
                combo->addItems(m_tool->items());
            }
            combo->setCurrentIndex(m_tool->listIndex());
            combo->setEditText(m_tool->text());
            combo->setToolTip(a->toolTip());
        } else if (auto *label = qobject_cast<QLabel *>(widgetAction->defaultWidget())) {
            const QIcon picture = m_tool->picture();
            if (!picture.isNull() && m_tool->displayStyle() != DisplayStyle::CaptionOnly)
                label->setPixmap(picture.pixmap(16, 16));
            else
                label->setText(plainCaption(m_tool->caption()));
            label->setToolTip(platform::style::plainTip(plainCaption(m_tool->tipText())));
            label->setEnabled(m_tool->enabled());
        }
    }
    applyBarButton();
}

void ToolPlacement::applyBarButton()
{
    auto *toolbar = qobject_cast<QToolBar *>(m_container);
    if (!toolbar)
        return;
    QWidget *widget = toolbar->widgetForAction(m_action);
    if (!widget)
        return;
    if (auto *button = qobject_cast<QToolButton *>(widget)) {
        const bool hasPicture = !m_tool->picture().isNull();
        Qt::ToolButtonStyle style = hasPicture ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly;
        switch (m_tool->displayStyle()) {
        case DisplayStyle::CaptionOnly:
            style = Qt::ToolButtonTextOnly;
            break;
        case DisplayStyle::PictureAndCaption:
            style =
                (m_tool->captionPosition() == 0 || m_tool->captionPosition() == Tool::CaptionBeside)
                    ? Qt::ToolButtonTextBesideIcon
                    : Qt::ToolButtonTextUnderIcon;
            break;
        default:
            break;
        }
        button->setToolButtonStyle(style);
        if (m_subMenu)
            button->setPopupMode(m_tool->kind() == ToolKind::DropDown ? QToolButton::MenuButtonPopup
                                                                      : QToolButton::InstantPopup);
    }
    if (m_tool->width() > 0) {
        int pixels = platform::style::toPixels(m_tool->width());
        // A caption wider than the designed width is not cut off.
        auto *button = qobject_cast<QToolButton *>(widget);
        if ((button && button->toolButtonStyle() != Qt::ToolButtonIconOnly) ||
            qobject_cast<QLabel *>(widget))
            pixels = std::max(pixels, widget->sizeHint().width());
        widget->setFixedWidth(pixels);
    } else {
        widget->setMinimumWidth(0);
        widget->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // A status panel without a width of its own takes the room the others leave.
    if (qobject_cast<QStatusBar *>(toolbar->parentWidget()) && qobject_cast<QLabel *>(widget)) {
        widget->setSizePolicy(m_tool->width() > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                              QSizePolicy::Preferred);
        static_cast<QLabel *>(widget)->setMargin(2);
    }
}

} // namespace commandbar
