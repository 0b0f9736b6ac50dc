#include "dialogs/fontwindow.h"

#include "controls/flatlist/flistview.h"
#include "controls/flatlist/listviewctrl.h"
#include "dialogs/dialogstate.h"
#include "dialogs/fontsizes.h"
#include "platform/style/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace pickwell {

namespace {

enum List
{
    Faces = 0,
    Styles = 1,
    Sizes = 2
};

const QStringList StyleWords{QStringLiteral("Regular"), QStringLiteral("Italic"),
                             QStringLiteral("Bold"), QStringLiteral("Bold Italic")};

QStringList sizeTexts(const QList<int> &sizes)
{
    QStringList texts;
    for (int s : sizes)
        texts.append(QString::number(s));
    return texts;
}

} // namespace

FontWindow::FontWindow(const QStringList &families)
{
    m_frame = std::make_unique<DialogFrame>(this, QSize(4485, 3720));
    setWindowTitle(QStringLiteral("Quorvel Font Dialog"));
    const QStringList captions{QStringLiteral("&Font"), QStringLiteral("Font St&yle"),
                               QStringLiteral("&Size")};
    const int lefts[3] = {60, 2130, 3750};
    const int widths[3] = {2025, 1575, 645};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(captions.at(i));
        m_frame->place(label, {lefts[i], 90, widths[i], 255});
        m_boxes[i] = new QLineEdit;
        m_frame->place(m_boxes[i], {lefts[i], 360, widths[i], 300});
        label->setBuddy(m_boxes[i]);
        m_views[i] = new rowlane::FListView;
        m_frame->place(m_views[i], {lefts[i], 660, widths[i], 1455});
        m_lists[i] = m_views[i]->ListViewCtrl();
        m_lists[i]->ColumnHeaders().Add(QString(), QString(), float(widths[i] - 300));
        m_lists[i]->setHideColumnHeaders(true);
        m_views[i]->Refresh();
        m_views[i]->setView(3);
        m_lists[i]->setSelectionMode(QAbstractItemView::SingleSelection);
        m_lists[i]->installEventFilter(this);
        connect(m_lists[i], &rowlane::ListViewCtrl::ItemClick, this, [this, i] { chosen(i); });
        connect(m_boxes[i], &QLineEdit::textEdited, this, [this, i] { typed(i); });
    }
    m_lists[Faces]->setSmallIcons(
        {QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView)});

    auto *effects = new QGroupBox(QStringLiteral("Effects"));
    m_frame->place(effects, {60, 2130, 2025, 1065});
    m_underline = new QCheckBox(QStringLiteral("&Underline"), effects);
    m_underline->setGeometry(platform::style::toPixels(QRect(240, 300, 1500, 255)));
    m_strike = new QCheckBox(QStringLiteral("Stri&kethrough"), effects);
    m_strike->setGeometry(platform::style::toPixels(QRect(240, 600, 1500, 255)));
    auto *sampleFrame = new QGroupBox(QStringLiteral("Sample"));
    m_frame->place(sampleFrame, {2130, 2130, 2265, 1065});
    m_sample = new QLabel(QStringLiteral(" "), sampleFrame);
    m_sample->setGeometry(platform::style::toPixels(QRect(150, 300, 1935, 615)));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameShape(QFrame::Box);
    m_sample->setAutoFillBackground(true);
    QPalette p = m_sample->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    p.setColor(QPalette::WindowText, p.color(QPalette::Text));
    m_sample->setPalette(p);
    connect(m_underline, &QCheckBox::toggled, this, [this](bool on) {
        QFont f = m_sample->font();
        f.setUnderline(on);
        m_sample->setFont(f);
    });
    connect(m_strike, &QCheckBox::toggled, this, [this](bool on) {
        QFont f = m_sample->font();
        f.setStrikeOut(on);
        m_sample->setFont(f);
    });

    m_ok = new QPushButton(QStringLiteral("&OK"));
    m_frame->place(m_ok, {2130, 3270, 1095, 345});
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));
    m_frame->place(m_cancel, {3300, 3270, 1095, 345});
    connect(m_ok, &QPushButton::clicked, this, &FontWindow::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &FontWindow::reject);

    setTabOrder(m_boxes[Faces], m_lists[Faces]);
    setTabOrder(m_lists[Faces], m_boxes[Styles]);
    setTabOrder(m_boxes[Styles], m_lists[Styles]);
    setTabOrder(m_lists[Styles], m_boxes[Sizes]);
    setTabOrder(m_boxes[Sizes], m_lists[Sizes]);
    setTabOrder(m_lists[Sizes], m_underline);
    setTabOrder(m_underline, m_strike);
    setTabOrder(m_strike, m_ok);
    setTabOrder(m_ok, m_cancel);

    fill(Faces, families);
    fill(Styles, StyleWords);
    m_sizes = FontSizes::standard();
    fill(Sizes, sizeTexts(m_sizes));
}

FontWindow::~FontWindow() = default;

void FontWindow::load()
{
    const DialogState &s = dialogState();
    const int style = int(StyleWords.indexOf(s.fontStyle));
    if (style >= 0) {
        select(Styles, style);
        m_boxes[Styles]->setText(StyleWords.at(style));
    }
    m_keep[Styles] = style < 0 && !s.fontStyle.isEmpty();

    const int size = find(Sizes, QString::number(s.fontSize), false);
    if (size >= 0) {
        select(Sizes, size);
        m_boxes[Sizes]->setText(QString::number(s.fontSize));
    }
    m_keep[Sizes] = size < 0 && s.fontSize != 0;

    const int face = find(Faces, s.fontFace, false);
    if (face >= 0) {
        select(Faces, face);
        m_boxes[Faces]->setText(entries(Faces).at(face));
    }
    m_keep[Faces] = face < 0 && !s.fontFace.isEmpty();
}

QStringList FontWindow::entries(int list) const
{
    QStringList texts;
    rowlane::ListItemCollection &items = m_lists[list]->ListItems();
    for (int i = 1; i <= items.Count(); ++i)
        texts.append(items.Item(i).Text());
    return texts;
}

QString FontWindow::selected(int list) const
{
    const rowlane::ListItem item = m_lists[list]->SelectedItem();
    return item.isNull() ? QString() : item.Text();
}

void FontWindow::fill(int list, const QStringList &texts)
{
    rowlane::ListItemCollection &items = m_lists[list]->ListItems();
    items.Clear();
    for (const QString &t : texts)
        items.Add(QString(), t, list == Faces ? 1 : 0);
    if (!texts.isEmpty())
        select(list, 0);
}

int FontWindow::find(int list, const QString &text, bool prefix) const
{
    if (text.isEmpty())
        return -1;
    const QStringList texts = entries(list);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (prefix ? texts.at(i).startsWith(text, Qt::CaseInsensitive)
                   : texts.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void FontWindow::select(int list, int row)
{
    rowlane::ListViewCtrl *l = m_lists[list];
    l->setSelectedItem(l->ListItems().Item(row + 1));
    l->setCurrentIndex(l->viewIndexOfRow(row));
}

bool FontWindow::choose(int list, const QString &text)
{
    const int row = find(list, text, false);
    if (row < 0)
        return false;
    select(list, row);
    chosen(list);
    return true;
}

void FontWindow::chosen(int list)
{
    const QString text = selected(list);
    if (text.isEmpty())
        return;
    m_keep[list] = false;
    m_boxes[list]->setText(text);
    QFont f = m_sample->font();
    switch (list) {
    case Faces: {
        const QList<int> sizes = FontSizes::forFace(text);
        if (sizes != m_sizes) {
            // The size box and the sample keep their size; the list starts on its first entry.
            m_sizes = sizes;
            fill(Sizes, sizeTexts(sizes));
        }
        m_sample->setText(QStringLiteral("AaBbYyZz"));
        f.setFamily(text);
        break;
    }
    case Styles:
        f.setItalic(text.contains(QLatin1String("Italic")));
        f.setBold(text.startsWith(QLatin1String("Bold")));
        break;
    case Sizes:
        f.setPointSize(text.toInt());
        break;
    }
    m_sample->setFont(f);
}

void FontWindow::typed(int list)
{
    // A typed name selects the entry it begins, or names in full for sizes.
    const int row = find(list, m_boxes[list]->text().trimmed(), list != Sizes);
    if (row < 0)
        return;
    m_keep[list] = false;
    select(list, row);
}

void FontWindow::confirm()
{
    DialogState &s = dialogState();
    if (!m_keep[Faces] && !selected(Faces).isEmpty())
        s.fontFace = selected(Faces);
    if (!m_keep[Styles] && !selected(Styles).isEmpty())
        s.fontStyle = selected(Styles);
    if (!m_keep[Sizes] && !selected(Sizes).isEmpty())
        s.fontSize = short(selected(Sizes).toInt());
    accept();
}

bool FontWindow::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != m_lists[i] || event->type() != QEvent::KeyPress)
            continue;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chosen(i);
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
            key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End)
            m_keep[i] = false; // the selected entry is what OK takes
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pickwell
