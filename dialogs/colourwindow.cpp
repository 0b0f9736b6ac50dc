#include "dialogs/colourwindow.h"

#include "controls/flatbutton/flatbutton.h"
#include "dialogs/cdlg.h"
#include "dialogs/customcolours.h"
#include "dialogs/dialogstate.h"
#include "dialogs/logging.h"
#include "platform/core/comerror.h"
#include "platform/style/colours.h"
#include "platform/style/suitelook.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace pickwell {

namespace style = platform::style;

namespace {

constexpr int Height = 4350;
constexpr int NarrowWidth = 3120;
constexpr int WideWidth = 6920;
constexpr quint32 EmptySlot = 0xE0E0E0;

// Six rows of eight, "&HBBGGRR"; the last column is the string table's.
constexpr quint32 Basic[ColourWindow::BasicCount] = {
    0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF, 32896,
    0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF, 4227200,
    0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 1671955,
    0x0000C0, 0x0040C0, 0x00C0C0, 0x00C000, 0xC0C000, 0xC00000, 0xC000C0, 8421504,
    0x000080, 0x004080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080, 8421440,
    0x000040, 0x404080, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040, 12632256};

void paint(pressel::FlatButton *button, quint32 colour)
{
    button->setBackColor(style::fromBgr(colour));
    button->setProperty("colour", colour);
    button->update();
}

} // namespace

quint32 ColourWindow::basicColour(int index)
{
    return Basic[index];
}

ColourWindow::ColourWindow()
{
    m_frame = std::make_unique<DialogFrame>(this, QSize(NarrowWidth, Height));
    setWindowTitle(QStringLiteral("Quorvel Color Dialog"));

    auto frameBox = [this](const QRect &twips) {
        auto *box = new QFrame;
        box->setFrameShape(QFrame::Box);
        m_frame->place(box, twips);
        box->lower();
    };
    frameBox({75, 60, 2940, 2235});
    frameBox({60, 2580, 2940, 765});

    for (int i = 0; i < SlotCount; ++i) {
        auto *b = new pressel::FlatButton;
        b->setText(QStringLiteral(" "));
        b->setHighlight(true);
        const int column = i % 8;
        const int top = i < BasicCount ? 135 + 360 * (i / 8) : (i < 56 ? 2640 : 3000);
        m_frame->place(b, {120 + 360 * column, top, 300, 300});
        paint(b, i < BasicCount ? Basic[i] : EmptySlot);
        connect(b, &pressel::FlatButton::Click, this, [this, i] { colourClicked(i); });
        m_colours.append(b);
    }
    auto *customLabel = new QLabel(QStringLiteral("Custom"));
    m_frame->place(customLabel, {60, 2330, 735, 255});
    m_custom = new QPushButton(QStringLiteral("C&ustom Colors"));
    m_frame->place(m_custom, {60, 3390, 2940, 375});
    m_ok = new QPushButton(QStringLiteral("&OK"));
    m_frame->place(m_ok, {60, 3870, 1095, 345});
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));
    m_frame->place(m_cancel, {1905, 3870, 1095, 345});
    connect(m_custom, &QPushButton::clicked, this, &ColourWindow::widen);
    connect(m_ok, &QPushButton::clicked, this, &ColourWindow::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &ColourWindow::reject);

    frameBox({3240, 60, 3615, 3705});
    m_sample = new QLabel(QStringLiteral(" Quorvel"));
    m_frame->place(m_sample, {3360, 120, 3405, 2175});
    m_sample->setAlignment(Qt::AlignCenter);
    QFont big = m_sample->font();
    big.setPointSizeF(13.5);
    big.setBold(true);
    m_sample->setFont(big);
    m_sample->setAutoFillBackground(true);
    const QStringList names{QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(names.at(i));
        m_frame->place(label, {3360, 2640 + 360 * i, 800, 255});
        auto *bar = new QScrollBar(Qt::Horizontal);
        m_frame->place(bar, {4200, 2640 + 360 * i, 2535, 255});
        bar->setRange(1, 255);
        bar->setValue(1);
        bar->setSingleStep(1);
        bar->setPageStep(3);
        connect(bar, &QScrollBar::valueChanged, this, &ColourWindow::mixed);
        m_mixers.append(bar);
    }
    m_add = new QPushButton(QStringLiteral("&Add to Custom Colors"));
    m_frame->place(m_add, {3390, 3870, 3315, 345});
    m_add->setEnabled(false);
    connect(m_add, &QPushButton::clicked, this, &ColourWindow::addCustom);
    // OK without a pick gives back the colour the dialog was opened with.
    setPreview(quint32(dialogState().chosenColour));
    readCustomColours();
}

ColourWindow::~ColourWindow() = default;

void ColourWindow::readCustomColours()
{
    const std::shared_ptr<platform::db::Database> db = dialogState().connection;
    if (!db)
        return;
    try {
        const QMap<int, quint32> colours = CustomColours(*db).read();
        for (auto it = colours.begin(); it != colours.end(); ++it) {
            if (it.key() >= 0 && it.key() < SlotCount)
                paint(m_colours.at(it.key()), it.value());
        }
    } catch (const platform::ComError &e) {
        // The dialog still picks and mixes; the custom slots stay empty.
        qCWarning(lcDialogs).noquote()
            << "The custom colours could not be read:" << e.description();
    }
}

void ColourWindow::colourClicked(int index)
{
    if (index >= BasicCount)
        m_slot = index;
    setPreview(m_colours.at(index)->property("colour").toUInt());
}

void ColourWindow::setPreview(quint32 colour)
{
    m_preview = colour;
    QPalette p = m_sample->palette();
    p.setColor(QPalette::Window, style::fromBgr(colour));
    p.setColor(QPalette::WindowText, Qt::black);
    m_sample->setPalette(p);
}

void ColourWindow::mixed()
{
    setPreview(quint32(m_mixers.at(0)->value()) + 256u * quint32(m_mixers.at(1)->value()) +
               65536u * quint32(m_mixers.at(2)->value()));
}

void ColourWindow::widen()
{
    m_custom->setEnabled(false);
    m_widened = true;
    m_frame->resizeClient(QSize(WideWidth, Height));
    m_add->setEnabled(true);
}

void ColourWindow::addCustom()
{
    const std::shared_ptr<platform::db::Database> db = dialogState().connection;
    if (m_slot >= BasicCount && db) {
        try {
            CustomColours(*db).store(m_slot, m_preview);
            paint(m_colours.at(m_slot), m_preview);
        } catch (const platform::ComError &e) {
            qCWarning(lcDialogs).noquote() << "The custom colour of slot" << m_slot
                                           << "could not be saved:" << e.description();
            dialogs().showdialog(QStringLiteral("The custom colour could not be saved: ") +
                                     e.description(),
                                 QString(), PendrelOkOnly, 0);
            return;
        }
    }
    m_add->setEnabled(false);
    m_custom->setEnabled(true);
}

void ColourWindow::confirm()
{
    dialogState().chosenColour = long(m_preview);
    accept();
}

} // namespace pickwell
