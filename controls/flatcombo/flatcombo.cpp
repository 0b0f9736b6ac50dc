#include "controls/flatcombo/flatcombo.h"

#include "controls/flatcombo/droparrow.h"
#include "controls/flatcombo/flatdropdown.h"
#include "controls/flatcombo/flatitems.h"
#include "controls/windowhook/windowhook.h"
#include "platform/style/colours.h"
#include "platform/style/flatstyle.h"
#include "platform/style/suitelook.h"
#include "platform/style/twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace dropkin {

namespace {

using platform::style::toPixels;
using platform::style::toTwips;

constexpr int ButtonWidth = 255;  // twips
constexpr int Overlap = 10;       // the button overlaps the edit part by this much
constexpr int MinimumWidth = 490; // narrower snaps to SnapWidth
constexpr int SnapWidth = 500;
constexpr int DefaultDropDownHeight = 2000;
constexpr quint32 ButtonBgr = 0xCDD9DD;

// Paints the flat frame around the edit part and the button.
class ComboFrame : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        platform::style::FlatStyle::drawFrame(&painter, rect(), false);
    }
};

} // namespace

FlatCombo::FlatCombo(QWidget *parent)
    : QWidget(parent), m_items(new dropkin::FlatItems(this)), m_container(new ComboFrame(this)),
      m_edit(new QLineEdit(m_container)), m_button(new QLabel(m_container))
{
    m_container->setObjectName(QStringLiteral("picContainer"));
    m_edit->setObjectName(QStringLiteral("txtComboEdit"));
    m_button->setObjectName(QStringLiteral("picDropDown"));
    m_edit->setFrame(false);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Active, QPalette::Base, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, platform::style::fromBgr(ButtonBgr));
    m_edit->setPalette(palette);
    setFocusProxy(m_edit);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *button = static_cast<QLabel *>(m_button);
    button->setPixmap(dropArrowPicture());
    button->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::style::setBackground(button, platform::style::fromBgr(ButtonBgr));

    connect(m_edit, &QLineEdit::textChanged, this, &FlatCombo::Change);
    m_editHook = std::make_unique<controls::WindowHook>();
    m_editHook->addMessage(QEvent::KeyRelease);
    connect(m_editHook.get(), &controls::WindowHook::WndMessage, this, &FlatCombo::onEditMessage);
    m_editHook->setWindow(m_edit);
    m_buttonHook = std::make_unique<controls::WindowHook>();
    m_buttonHook->addMessage(QEvent::MouseButtonPress);
    connect(m_buttonHook.get(), &controls::WindowHook::WndMessage, this,
            &FlatCombo::onButtonMessage);
    m_buttonHook->setWindow(m_button);

    resize(toPixels(QSize(DesignWidth, DesignHeight)));
    m_dropDown = std::make_unique<FlatDropDown>(this, m_items);
    m_dropDown->resize(qMax(1, toPixels(toTwips(width()) - 300)), m_dropDown->height());
    m_items->SetOwnerCombo(this);
}

FlatCombo::~FlatCombo()
{
    m_dropDown.reset();
}

QSize FlatCombo::sizeHint() const
{
    return toPixels(QSize(DesignWidth, DesignHeight));
}

void FlatCombo::setImageList(controls::ImageList *list)
{
    m_imageList = list;
    m_dropDown->setImageList1(list);
}

void FlatCombo::setStyle(qint32 style)
{
    m_style = style;
    if (style == fcscSimple)
        m_edit->setReadOnly(false);
    else if (style == fcscDropDown)
        m_edit->setReadOnly(true);
}

int FlatCombo::DropDownHeight() const
{
    const int pixels = m_dropDown->height();
    return pixels == toPixels(m_dropDownTwips.height()) ? m_dropDownTwips.height()
                                                        : toTwips(pixels);
}

void FlatCombo::setDropDownHeight(int twips)
{
    m_dropDown->resize(m_dropDown->width(), qMax(1, toPixels(twips)));
    m_dropDownTwips.setHeight(twips);
    m_heightSet = true;
}

int FlatCombo::DropDownWidth() const
{
    const int pixels = m_dropDown->width();
    return pixels == toPixels(m_dropDownTwips.width()) ? m_dropDownTwips.width() : toTwips(pixels);
}

void FlatCombo::setDropDownWidth(int twips)
{
    m_dropDown->resize(qMax(1, toPixels(twips)), m_dropDown->height());
    m_dropDownTwips.setWidth(twips);
    m_widthSet = true;
}

int FlatCombo::ListIndex() const
{
    return m_dropDown->ListIndex();
}

FlatItemRef FlatCombo::SelectedItem()
{
    if (m_dropDown->ListIndex() < 0)
        m_dropDown->setListIndex(0);
    return m_items->at(m_dropDown->ListIndex());
}

void FlatCombo::setSelectedItem(const FlatItemRef &item)
{
    const int row = item ? m_items->rowOf(item.get()) : -1;
    if (row < 0)
        return;
    m_dropDown->setListIndex(row);
    m_edit->setText(item->Text());
}

QString FlatCombo::Text() const
{
    return m_edit->text();
}

void FlatCombo::setText(const QString &text)
{
    m_edit->setText(text);
}

QRect FlatCombo::dropDownPlace(const QPoint &below) const
{
    QRect place(below, m_dropDown->size());
    const QScreen *screen = QGuiApplication::screenAt(below);
    if (!screen)
        screen = this->screen();
    if (!screen)
        return place;
    // Kept on the screen: above the control when there is no room below it.
    const QRect area = screen->availableGeometry();
    if (place.bottom() > area.bottom()) {
        const int above = below.y() - m_edit->height() - place.height();
        place.moveTop(above >= area.top() ? above : area.bottom() - place.height() + 1);
    }
    if (place.right() > area.right())
        place.moveRight(area.right());
    if (place.left() < area.left())
        place.moveLeft(area.left());
    return place;
}

void FlatCombo::ShowDropDown()
{
    if (m_open || !isEnabled())
        return;
    m_open = true;
    const QPoint corner = m_container->mapToGlobal(QPoint(0, 0));
    const QRect place = dropDownPlace(corner + QPoint(0, m_edit->height()));
    QPointer<FlatCombo> self(this);
    emit DropDown();
    if (!self)
        return;
    const bool chosen = m_dropDown->runAt(place.topLeft());
    if (!self)
        return;
    m_open = false;
    if (chosen)
        CommitListSelection();
}

void FlatCombo::CommitListSelection()
{
    if (const FlatItemRef item = m_items->at(m_dropDown->ListIndex()))
        m_edit->setText(item->Text());
    emit Click();
}

void FlatCombo::onEditMessage(QObject *, QEvent *event, bool *)
{
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Down && !key->isAutoRepeat())
        ShowDropDown();
}

void FlatCombo::onButtonMessage(QObject *, QEvent *event, bool *nodef)
{
    if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return;
    *nodef = true;
    ShowDropDown();
}

void FlatCombo::resizeEvent(QResizeEvent *)
{
    const int widthTwips = toTwips(width());
    if (widthTwips < MinimumWidth) {
        resize(toPixels(SnapWidth), height());
        return;
    }
    const int editHeight = toPixels(DesignHeight);
    if (height() != editHeight) {
        resize(width(), editHeight);
        return;
    }
    const int editWidth = widthTwips - ButtonWidth;
    m_container->setGeometry(0, 0, toPixels(widthTwips - 10), editHeight);
    // Inside the container's one-pixel frame.
    m_edit->setGeometry(1, 1, toPixels(editWidth) - 1, editHeight - 2);
    m_button->setGeometry(toPixels(editWidth - Overlap), 1, toPixels(ButtonWidth) - 1,
                          editHeight - 2);
}

void FlatCombo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_heightSet)
        setDropDownHeight(DefaultDropDownHeight);
    if (!m_widthSet)
        setDropDownWidth(int(std::lround(double(toTwips(width())) - 10)));
}

} // namespace dropkin
